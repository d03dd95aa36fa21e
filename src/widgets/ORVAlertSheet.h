#pragma once

#include <QString>

#include <functional>

class QMessageBox;
class QWidget;

// The windows' alert: a warning sheet on the window of `widget` with one "OK"
// button, `title` as its message and `text` as its informative text.
// `dismissed`, if given, runs once the user has closed it. The box deletes
// itself when closed.
QMessageBox *showAlertSheet(QWidget *widget, const QString &title, const QString &text,
                            std::function<void()> dismissed = {});
