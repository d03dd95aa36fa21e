/*
 * A hidden strip that offers a card just inserted, with its state held in one field, the stored
 * mount path. offerCard stores the path and shows the bar unless full screen is on, and
 * setFullScreen hides the bar or shows it again only while a path is stored. dismiss clears the
 * path and hides the bar, and withdrawCard does so only for the card on offer. Open and Settings…
 * copy the path before dismissing and then emit it, so the listener still gets the card after the
 * bar has closed.
 */
#include "desktop/ORVCardArrivalBar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

ORVCardArrivalBar::ORVCardArrivalBar(QWidget *parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("cardArrivalBar"));
    // A blue-grey strip in the window's dark palette, apart from the head
    // above it and the list's warm notices.
    setStyleSheet(QStringLiteral(
        "QFrame#cardArrivalBar { background: #2a3442; border-bottom: 1px solid #3d4b5e; }"
        "QFrame#cardArrivalBar QLabel { color: #e6e9ee; font-size: 12px; }"
        "QFrame#cardArrivalBar QPushButton { color: #e6e9ee; background: #3a4656;"
        " border: 1px solid #52627a; border-radius: 3px; padding: 3px 12px; }"
        "QFrame#cardArrivalBar QPushButton:hover { background: #46556a; }"
        "QFrame#cardArrivalBar QPushButton#cardArrivalClose { background: transparent;"
        " border: none; padding: 3px 6px; }"));
    m_text = new QLabel(this);
    m_text->setTextFormat(Qt::PlainText);
    //% "Open"
    m_open = new QPushButton(qtTrId("card.open"), this);
    //% "Settings…"
    m_settings = new QPushButton(qtTrId("card.settings"), this);
    m_close = new QPushButton(QStringLiteral("✕"), this);
    // The object name lets the style sheet above drop this button's frame and padding; the tooltip
    // and accessible name give the bare cross a word.
    m_close->setObjectName(QStringLiteral("cardArrivalClose"));
    //% "Close"
    m_close->setToolTip(qtTrId("card.close"));
    m_close->setAccessibleName(qtTrId("card.close"));
    // A bar that appears by itself must not take the keys from the list.
    for (QPushButton *button : {m_open, m_settings, m_close}) {
        button->setFocusPolicy(Qt::NoFocus);
        // Without auto-default none of these buttons turns into the default button of a dialog the
        // bar may sit in, so Return stays with the list.
        button->setAutoDefault(false);
    }

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(12, 5, 8, 5);
    row->setSpacing(8);
    row->addWidget(m_text, 1);
    row->addWidget(m_open);
    row->addWidget(m_settings);
    row->addWidget(m_close);
    // Hidden until the first offer.
    hide();

    connect(m_open, &QPushButton::clicked, this, [this] {
        // Copied first because dismiss clears m_mountPath; emitting after it would otherwise send
        // an empty path.
        const QString path = m_mountPath;
        dismiss();
        Q_EMIT openRequested(path);
    });
    connect(m_settings, &QPushButton::clicked, this, [this] {
        const QString path = m_mountPath;
        dismiss();
        Q_EMIT settingsRequested(path);
    });
    connect(m_close, &QPushButton::clicked, this, &ORVCardArrivalBar::dismiss);
}

void ORVCardArrivalBar::offerCard(const QString &label, const QString &mountPath)
{
    m_mountPath = mountPath;
    //% "Recorder card %1 inserted"
    m_text->setText(qtTrId("card.inserted").arg(label));
    m_open->setToolTip(mountPath);
    // A newer card replaces the path and text at once; in full screen the offer is only stored,
    // and setFullScreen(false) brings it up.
    setVisible(!m_fullScreen);
}

void ORVCardArrivalBar::setFullScreen(bool fullScreen)
{
    m_fullScreen = fullScreen;
    // Entering full screen hides the bar but keeps the offer; leaving shows it again only while a
    // path is stored.
    setVisible(!m_fullScreen && !m_mountPath.isEmpty());
}

void ORVCardArrivalBar::withdrawCard(const QString &mountPath)
{
    // An empty stored path means no offer, so an empty mountPath never matches it.
    if (!m_mountPath.isEmpty() && m_mountPath == mountPath)
        dismiss();
}

void ORVCardArrivalBar::dismiss()
{
    m_mountPath.clear();
    hide();
}

#include "moc_ORVCardArrivalBar.cpp"
