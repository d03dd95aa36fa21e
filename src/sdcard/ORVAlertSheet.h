#pragma once

#include <QString>

#include <functional>

class QMessageBox;
class QWidget;

// The card windows' alert: a warning sheet on `window` with one "OK" button,
// `title` as its message and `text` as its informative text. `dismissed`, if
// given, runs once the user has closed it. The box deletes itself.
QMessageBox *showAlertSheet(QWidget *window, const QString &title, const QString &text,
                            std::function<void()> dismissed = {});
