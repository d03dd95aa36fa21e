#pragma once

#include <QFrame>
#include <QString>

class QLabel;
class QPushButton;

// The bar below the window's head that offers a recorder card just
// inserted: "Recorder card NIVO inserted" with Open and Settings…. It never
// takes the focus or blocks the window; it stays until the user answers or
// closes it, or the card goes. In full screen it keeps out of the picture and
// comes back on leaving, if its offer still stands.
class ORVCardArrivalBar : public QFrame
{
    Q_OBJECT
public:
    explicit ORVCardArrivalBar(QWidget *parent = nullptr);

    // Shows the offer for the card at `mountPath`; a newer card replaces an
    // older offer.
    void offerCard(const QString &label, const QString &mountPath);
    // Closes the offer when it is for the card at `mountPath`.
    void withdrawCard(const QString &mountPath);
    // The card offered; empty when the bar is closed.
    QString mountPath() const { return m_mountPath; }
    void setFullScreen(bool fullScreen);

    QLabel *textLabel() const { return m_text; }
    QPushButton *openButton() const { return m_open; }
    QPushButton *settingsButton() const { return m_settings; }
    QPushButton *closeButton() const { return m_close; }

Q_SIGNALS:
    void openRequested(const QString &mountPath);
    void settingsRequested(const QString &mountPath);

private:
    void dismiss();

    QLabel *m_text;
    QPushButton *m_open;
    QPushButton *m_settings;
    QPushButton *m_close;
    QString m_mountPath;
    bool m_fullScreen = false;
};
