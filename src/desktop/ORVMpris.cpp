#include "desktop/ORVMpris.h"

#include "desktop/ORVMprisPlayerAdaptor.h"
#include "desktop/ORVMprisRootAdaptor.h"
#include "library/DirectoryWalker.h"
#include "library/ORVMedia.h"
#include "player/MediaPlayer.h"
#include "player/ORVAppDelegate.h"
#include "player/ORVMediaTableModel.h"
#include "player/ORVPlayInfo.h"
#include "player/ORVPlaybackController.h"
#include "widgets/CustomWindow.h"

#include <QCoreApplication>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QFileInfo>
#include <QUrl>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

const QString kNoTrack = QStringLiteral("/org/mpris/MediaPlayer2/TrackList/NoTrack");
const QString kTrackPrefix = QStringLiteral("/org/orvcompanion/track/");

} // namespace

ORVMpris::ORVMpris(ORVAppDelegate &delegate, QObject *parent)
    : QObject(parent), m_delegate(delegate), m_root(new ORVMprisRootAdaptor(this)),
      m_player(new ORVMprisPlayerAdaptor(this)), m_bus(QString())
{
    // Many changes come together (a start sets the media, the state, the
    // rate); the bus hears them once, after the event that made them.
    m_announceTimer.setSingleShot(true);
    m_announceTimer.setInterval(0);
    connect(&m_announceTimer, &QTimer::timeout, this, &ORVMpris::announceChanges);

    // window -> bus
    ORVPlaybackController *controller = m_delegate.controller();
    connect(m_delegate.player(), &MediaPlayer::stateChanged, this, &ORVMpris::scheduleAnnouncement);
    // The length is known only once the file is open, after the state change.
    connect(m_delegate.player(), &MediaPlayer::timeChanged, this, &ORVMpris::scheduleAnnouncement);
    connect(m_delegate.playInfo(), &ORVPlayInfo::isPlayingChanged, this,
            &ORVMpris::scheduleAnnouncement);
    connect(m_delegate.playInfo(), &ORVPlayInfo::speedChanged, this,
            &ORVMpris::scheduleAnnouncement);
    connect(controller, &ORVPlaybackController::volumeChanged, this,
            &ORVMpris::scheduleAnnouncement);
    connect(controller, &ORVPlaybackController::selectRow, this, &ORVMpris::scheduleAnnouncement);
    connect(controller, &ORVPlaybackController::positionJumped, this, &ORVMpris::announceSeek);
    connect(controller, &ORVPlaybackController::playStarted, this, [this] {
        if (std::exchange(m_pauseWhenStarted, false))
            pause();
    });
    connect(controller, &ORVPlaybackController::playFailed, this,
            [this] { m_pauseWhenStarted = false; });
    // A new list changes what Next, Previous and Play can do.
    connect(m_delegate.tableModel(), &QAbstractItemModel::modelReset, this,
            &ORVMpris::scheduleAnnouncement);
    m_announced = announcedProperties();
}

ORVMpris::~ORVMpris()
{
    if (!m_serviceName.isEmpty()) {
        m_bus.unregisterObject(QString::fromLatin1(kObjectPath));
        m_bus.unregisterService(m_serviceName);
    }
}

bool ORVMpris::registerOn(const QDBusConnection &bus)
{
    if (!bus.isConnected())
        return false;
    m_bus = bus;
    if (!m_bus.registerObject(QString::fromLatin1(kObjectPath), this,
                              QDBusConnection::ExportAdaptors))
        return false;
    // A second copy of the program is a second player: it takes a name of
    // its own, as the desktop expects of players that run more than once.
    const QString name = QString::fromLatin1(kServiceName);
    for (const QString &candidate :
         {name, name + QStringLiteral(".instance%1").arg(QCoreApplication::applicationPid())}) {
        if (m_bus.registerService(candidate)) {
            m_serviceName = candidate;
            return true;
        }
    }
    m_bus.unregisterObject(QString::fromLatin1(kObjectPath));
    return false;
}

void ORVMpris::raise()
{
    CustomWindow *window = m_delegate.window();
    if (window->isMinimized())
        window->showNormal();
    window->show();
    window->raise();
    window->activateWindow();
}

void ORVMpris::quit()
{
    m_delegate.closeWindow();
}

void ORVMpris::next()
{
    ORVPlaybackController *c = m_delegate.controller();
    if (c && canGoNext())
        c->playAtIndex(c->mediaIndex() + 1);
}

void ORVMpris::previous()
{
    ORVPlaybackController *c = m_delegate.controller();
    if (c && canGoPrevious())
        c->playAtIndex(c->mediaIndex() - 1);
}

void ORVMpris::play()
{
    ORVPlaybackController *c = m_delegate.controller();
    m_pauseWhenStarted = false;
    if (!c || c->waitingForPlayStart())
        return;
    if (!c->player()->media()) {
        // After Stop, or before anything played: the recording last played,
        // else the first of the list.
        if (!c->medias().isEmpty())
            c->playAtIndex(std::max<qint64>(c->mediaIndex(), 0));
        return;
    }
    if (!m_delegate.playInfo()->isPlaying())
        c->clickPlayButton(m_delegate.playInfo()->position());
}

void ORVMpris::pause()
{
    ORVPlaybackController *c = m_delegate.controller();
    if (c && c->waitingForPlayStart()) {
        m_pauseWhenStarted = true;
        return;
    }
    if (c && c->player()->media() && m_delegate.playInfo()->isPlaying())
        c->clickPlayButton(m_delegate.playInfo()->position());
}

void ORVMpris::playPause()
{
    ORVPlaybackController *c = m_delegate.controller();
    // A start under way is heard as playing, so the key pauses it.
    if (c &&
        (c->waitingForPlayStart() || (c->player()->media() && m_delegate.playInfo()->isPlaying())))
        pause();
    else
        play();
}

void ORVMpris::stop()
{
    m_pauseWhenStarted = false;
    if (m_delegate.controller() && m_delegate.player()->media())
        m_delegate.closeRecording();
}

void ORVMpris::seek(qint64 offsetUs)
{
    if (!canSeek())
        return;
    const qint64 length = lengthMs() * 1000;
    const qint64 target = std::max<qint64>(0, position() + offsetUs);
    if (target > length) {
        // Past the end is the next recording, as for any desktop player.
        next();
        return;
    }
    m_delegate.controller()->videoPositionSliderMoved(double(target) / double(length));
}

void ORVMpris::setPosition(const QString &trackId, qint64 positionUs)
{
    // A position meant for another recording, or outside this one, is ignored.
    if (!canSeek() || trackId != this->trackId())
        return;
    const qint64 length = lengthMs() * 1000;
    if (positionUs < 0 || positionUs > length)
        return;
    m_delegate.controller()->videoPositionSliderMoved(double(positionUs) / double(length));
}

bool ORVMpris::openUri(const QString &uri)
{
    const QUrl url(uri);
    const QFileInfo target(url.isLocalFile() ? url.toLocalFile() : QString());
    // A file must be one of the recorder's: any other would open its folder,
    // and a remote's stray file in the home folder would walk all of it.
    const bool recording =
        target.isFile() &&
        target.suffix().compare(QLatin1String("avi"), Qt::CaseInsensitive) == 0 &&
        DirectoryWalker::acceptsName(target.fileName());
    if (!m_delegate.controller() || !(recording || target.isDir())) {
        // The adaptors' calls carry their bus context on this object.
        if (calledFromDBus())
            sendErrorReply(QDBusError::InvalidArgs,
                           QStringLiteral("%1 is not a recording or a folder here").arg(uri));
        return false;
    }
    // The same path as a recording named on the command line: its folder
    // opens, and it plays once listed.
    m_delegate.openPathGiven(target.absoluteFilePath());
    raise();
    return true;
}

QString ORVMpris::playbackStatus() const
{
    const ORVPlaybackController *c = m_delegate.controller();
    if (!c || !c->player()->media())
        return QStringLiteral("Stopped");
    // A recording being started is as good as playing to a remote.
    if (c->waitingForPlayStart() || c->player()->isPlaying())
        return QStringLiteral("Playing");
    return QStringLiteral("Paused");
}

double ORVMpris::rate() const
{
    return m_delegate.playInfo()->speed();
}

void ORVMpris::setRate(double rate)
{
    ORVPlaybackController *c = m_delegate.controller();
    if (!c || std::isnan(rate))
        return;
    // Zero is how a remote says pause; other rates go to the nearer of the
    // window's two.
    if (rate <= 0.0) {
        pause();
        return;
    }
    const double wanted = rate >= (kMinimumRate + kMaximumRate) / 2 ? kMaximumRate : kMinimumRate;
    // One step of the window's buttons spans the whole range.
    if (m_delegate.playInfo()->speed() < wanted)
        c->increaseSpeed();
    else if (m_delegate.playInfo()->speed() > wanted)
        c->decreaseSpeed();
}

double ORVMpris::volume() const
{
    const ORVPlaybackController *c = m_delegate.controller();
    // The window's 100 is the recording's own level, which is the bus's 1.0.
    return c ? double(c->volume()) / 100.0 : 0.0;
}

void ORVMpris::setVolume(double volume)
{
    ORVPlaybackController *c = m_delegate.controller();
    if (!c || std::isnan(volume))
        return;
    c->volumeSliderMoved(int(std::lround(std::clamp(volume, 0.0, 2.0) * 100.0)));
}

qint64 ORVMpris::lengthMs() const
{
    const ORVPlaybackController *c = m_delegate.controller();
    const VLCMediaPtr media = c ? c->player()->media() : nullptr;
    return media ? std::max<qint64>(0, media->length().intValue()) : 0;
}

QString ORVMpris::trackId() const
{
    const ORVPlaybackController *c = m_delegate.controller();
    const VLCMediaPtr media = c ? c->player()->media() : nullptr;
    if (!media)
        return kNoTrack;
    if (m_trackMedia.lock() != media) {
        m_trackMedia = media;
        ++m_trackNumber;
    }
    return kTrackPrefix + QString::number(m_trackNumber);
}

QVariantMap ORVMpris::metadata() const
{
    QVariantMap map;
    map.insert(QStringLiteral("mpris:trackid"), QVariant::fromValue(QDBusObjectPath(trackId())));
    const ORVPlaybackController *c = m_delegate.controller();
    const VLCMediaPtr media = c ? c->player()->media() : nullptr;
    if (!media)
        return map;
    if (const qint64 length = lengthMs(); length > 0)
        map.insert(QStringLiteral("mpris:length"), qlonglong(length) * 1000);
    map.insert(QStringLiteral("xesam:url"),
               QUrl::fromLocalFile(media->path()).toString(QUrl::FullyEncoded));

    const ORVMedia recording(media->path());
    QStringList title{ORVMediaTableModel::kindText(recording)};
    if (recording.isFrontMedia())
        //% "Front"
        title << qtTrId("mpris.front");
    else if (recording.isRearMedia())
        //% "Rear"
        title << qtTrId("mpris.rear");
    if (recording.year() >= 1)
        title << QStringLiteral("%1-%2-%3 %4:%5:%6")
                     .arg(recording.year(), 4, 10, QLatin1Char('0'))
                     .arg(recording.month(), 2, 10, QLatin1Char('0'))
                     .arg(recording.day(), 2, 10, QLatin1Char('0'))
                     .arg(recording.hour(), 2, 10, QLatin1Char('0'))
                     .arg(recording.minute(), 2, 10, QLatin1Char('0'))
                     .arg(recording.second(), 2, 10, QLatin1Char('0'));
    else
        title << recording.fileName();
    map.insert(QStringLiteral("xesam:title"), title.join(QStringLiteral(" · ")));
    return map;
}

qint64 ORVMpris::position() const
{
    const ORVPlaybackController *c = m_delegate.controller();
    if (!c || !c->player()->media())
        return 0;
    // While a seek settles the player still reports where it was.
    if (c->moving())
        return qint64(c->movingPosition() * double(lengthMs()) * 1000.0);
    return std::clamp<qint64>(c->player()->time().intValue(), 0, lengthMs()) * 1000;
}

bool ORVMpris::canGoNext() const
{
    const ORVPlaybackController *c = m_delegate.controller();
    return c && c->mediaIndex() + 1 < c->medias().size();
}

bool ORVMpris::canGoPrevious() const
{
    const ORVPlaybackController *c = m_delegate.controller();
    return c && c->mediaIndex() > 0 && c->mediaIndex() - 1 < c->medias().size();
}

bool ORVMpris::canPlay() const
{
    const ORVPlaybackController *c = m_delegate.controller();
    return c && (c->player()->media() || !c->medias().isEmpty());
}

bool ORVMpris::canPause() const
{
    const ORVPlaybackController *c = m_delegate.controller();
    return c && c->player()->media();
}

bool ORVMpris::canSeek() const
{
    return lengthMs() > 0;
}

QStringList ORVMpris::supportedMimeTypes()
{
    // The recorder writes AVI; desktops name it in all three ways.
    return {QStringLiteral("video/x-msvideo"), QStringLiteral("video/avi"),
            QStringLiteral("video/msvideo")};
}

QVariantMap ORVMpris::announcedProperties() const
{
    return {{QStringLiteral("PlaybackStatus"), playbackStatus()},
            {QStringLiteral("Rate"), rate()},
            {QStringLiteral("Volume"), volume()},
            {QStringLiteral("Metadata"), metadata()},
            {QStringLiteral("CanGoNext"), canGoNext()},
            {QStringLiteral("CanGoPrevious"), canGoPrevious()},
            {QStringLiteral("CanPlay"), canPlay()},
            {QStringLiteral("CanPause"), canPause()},
            {QStringLiteral("CanSeek"), canSeek()}};
}

void ORVMpris::scheduleAnnouncement()
{
    m_announceTimer.start();
}

void ORVMpris::announceChanges()
{
    const QVariantMap now = announcedProperties();
    QVariantMap changed;
    for (auto it = now.cbegin(); it != now.cend(); ++it)
        if (m_announced.value(it.key()) != it.value())
            changed.insert(it.key(), it.value());
    m_announced = now;
    if (changed.isEmpty() || m_serviceName.isEmpty())
        return;
    QDBusMessage signal = QDBusMessage::createSignal(
        QString::fromLatin1(kObjectPath), QStringLiteral("org.freedesktop.DBus.Properties"),
        QStringLiteral("PropertiesChanged"));
    signal << QString::fromLatin1(kPlayerInterface) << changed << QStringList();
    m_bus.send(signal);
}

void ORVMpris::announceSeek(double position)
{
    scheduleAnnouncement();
    if (!m_serviceName.isEmpty() && lengthMs() > 0)
        Q_EMIT m_player->Seeked(
            qlonglong(std::clamp(position, 0.0, 1.0) * double(lengthMs()) * 1000.0));
}

#include "moc_ORVMpris.cpp"
