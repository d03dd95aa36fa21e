/*
 * Opens a window-modal warning box on the top-level window of the given widget without blocking,
 * and lets Qt delete it when closed.
 */
#include "widgets/ORVAlertSheet.h"

#include <QMessageBox>
#include <QWidget>

QMessageBox *showAlertSheet(QWidget *widget, const QString &title, const QString &text,
                            std::function<void()> dismissed)
{
    QWidget *window = widget ? widget->window() : nullptr;
    auto *box = new QMessageBox(QMessageBox::Warning, title, title, QMessageBox::Ok, window);
    box->setInformativeText(text);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::WindowModal);
    // finished is emitted however the box is closed, so the callback runs on every dismissal.
    if (dismissed)
        QObject::connect(box, &QMessageBox::finished, box, [dismissed](int) { dismissed(); });
    box->open();
    return box;
}
