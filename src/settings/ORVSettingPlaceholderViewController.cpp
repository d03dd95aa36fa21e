/*
 * Builds a placeholder page that shows its title and a centred, disabled note saying the settings
 * are unavailable.
 */
#include "settings/ORVSettingPlaceholderViewController.h"

#include <QLabel>
#include <QVBoxLayout>

ORVSettingPlaceholderViewController::ORVSettingPlaceholderViewController(const QString &title,
                                                                         QWidget *parent)
    : QWidget(parent)
{
    setWindowTitle(title);
    //% "These settings are not available in this version."
    auto *note = new QLabel(qtTrId("setting.page_unavailable"), this);
    note->setAlignment(Qt::AlignCenter);
    // Disabled so the note is drawn greyed out, like inactive text.
    note->setEnabled(false);
    (new QVBoxLayout(this))->addWidget(note);
}
