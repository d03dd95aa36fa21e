/*
 * Opens a self-deleting, window-modal warning box without blocking, with its title doubling as the
 * main text.
 */
#include "sdcard/ORVAlertSheet.h"

#include <QMessageBox>

QMessageBox *showAlertSheet(QWidget *window, const QString &title, const QString &text,
                            std::function<void()> dismissed)
{
    auto *box = new QMessageBox(QMessageBox::Warning, title, title, QMessageBox::Ok, window);
    box->setInformativeText(text);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::WindowModal);
    if (dismissed)
        QObject::connect(box, &QMessageBox::finished, window, [dismissed](int) { dismissed(); });
    box->open();
    return box;
}
