#pragma once

#include <QDBusConnection>
#include <QDBusContext>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QVariantMap>

#include <memory>

class ORVAppDelegate;
class ORVMprisPlayerAdaptor;
class ORVMprisRootAdaptor;
class VLCMedia;

// The player as a desktop media player on the session bus (MPRIS 2), so that
// media keys, the desktop's sound menu and phone remotes drive it. It works
// the window only through the delegate's public operations, exactly as its
// buttons do, and tells the bus what changed. Without a session bus it does
// nothing and says nothing.
class ORVMpris : public QObject, protected QDBusContext
{
    Q_OBJECT
public:
    static constexpr const char *kServiceName = "org.mpris.MediaPlayer2.orvcompanion";
    static constexpr const char *kObjectPath = "/org/mpris/MediaPlayer2";
    static constexpr const char *kPlayerInterface = "org.mpris.MediaPlayer2.Player";
    // The only rates the window offers.
    static constexpr double kMinimumRate = 1.0;
    static constexpr double kMaximumRate = 2.0;

    explicit ORVMpris(ORVAppDelegate &delegate, QObject *parent = nullptr);
    ~ORVMpris() override;

    // Serves the player on `bus` under the player's name, or under an
    // instance name when another copy of the program holds it. False when
    // the bus is not there or refuses both.
    bool registerOn(const QDBusConnection &bus);
    // The name taken; empty until registered.
    QString serviceName() const { return m_serviceName; }

    // org.mpris.MediaPlayer2
    void raise();
    void quit();
    // org.mpris.MediaPlayer2.Player
    void next();
    void previous();
    void pause();
    void playPause();
    void stop();
    void play();
    void seek(qint64 offsetUs);
    void setPosition(const QString &trackId, qint64 positionUs);
    // A recording opens its folder and plays; a folder opens. False for
    // anything else (another file, a web address), which a remote hears as
    // an error.
    bool openUri(const QString &uri);

    QString playbackStatus() const;
    double rate() const;
    void setRate(double rate);
    double volume() const;
    void setVolume(double volume);
    QVariantMap metadata() const;
    qint64 position() const;
    bool canGoNext() const;
    bool canGoPrevious() const;
    bool canPlay() const;
    bool canPause() const;
    bool canSeek() const;

    static QStringList supportedMimeTypes();

private:
    // The properties that announce their changes, as last told to the bus.
    QVariantMap announcedProperties() const;
    void scheduleAnnouncement();
    void announceChanges();
    void announceSeek(double position);
    qint64 lengthMs() const;
    QString trackId() const;

    ORVAppDelegate &m_delegate;
    ORVMprisRootAdaptor *m_root;
    ORVMprisPlayerAdaptor *m_player;
    QDBusConnection m_bus;
    QString m_serviceName;
    QVariantMap m_announced;
    QTimer m_announceTimer;
    // Each recording loaded gets a track id of its own, so a SetPosition
    // meant for the one before is not applied to the next.
    mutable std::weak_ptr<VLCMedia> m_trackMedia;
    mutable quint64 m_trackNumber = 0;
    // A pause asked for while a start is under way (the remote already
    // hears "Playing"): carried out once the player has started.
    bool m_pauseWhenStarted = false;
};
