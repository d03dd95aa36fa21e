#include "player/VLCMediaPlayer.h"

#include "common/Logging.h"
#include "player/VLCLibrary.h"
#include "player/VLCVideoView.h"
#include "player/VideoFrameBuffer.h"

#include <vlc/vlc.h>

#include <chrono>
#include <cstring>

namespace {

// A picture larger than this is refused rather than allocated.
constexpr unsigned kMaxPictureSide = 8192;

const libvlc_event_type_t kEvents[] = {
    libvlc_MediaPlayerOpening,     libvlc_MediaPlayerPlaying,
    libvlc_MediaPlayerPaused,      libvlc_MediaPlayerStopped,
    libvlc_MediaPlayerEndReached,  libvlc_MediaPlayerEncounteredError,
    libvlc_MediaPlayerTimeChanged, libvlc_MediaPlayerLengthChanged,
};

// The visible size of the first video track, once the file has been opened.
QSize visibleVideoSize(libvlc_media_t *media)
{
    QSize size;
    libvlc_media_track_t **tracks = nullptr;
    const unsigned count = libvlc_media_tracks_get(media, &tracks);
    for (unsigned i = 0; i < count && size.isEmpty(); ++i) {
        if (tracks[i]->i_type == libvlc_track_video && tracks[i]->video)
            size = QSize(int(tracks[i]->video->i_width), int(tracks[i]->video->i_height));
    }
    if (tracks)
        libvlc_media_tracks_release(tracks, count);
    return size;
}

// The decoder's callbacks; opaque is the player's DecoderContext, which lives
// until libVLC has let go of it.
unsigned setupFormat(void **opaque, char *chroma, unsigned *width, unsigned *height,
                     unsigned *pitches, unsigned *lines)
{
    auto *context = static_cast<VLCMediaPlayer::DecoderContext *>(*opaque);
    // libVLC offers the decoder's padded size (240 lines come as 258); asking
    // for the visible size makes it crop instead of showing the padding.
    {
        QMutexLocker locker(&context->mutex);
        const QSize visible = context->media ? visibleVideoSize(context->media) : QSize();
        if (!visible.isEmpty() && unsigned(visible.width()) <= *width &&
            unsigned(visible.height()) <= *height) {
            *width = unsigned(visible.width());
            *height = unsigned(visible.height());
        }
    }
    if (*width == 0 || *height == 0 || *width > kMaxPictureSide || *height > kMaxPictureSide)
        return 0;
    std::memcpy(chroma, "RV32", 4);
    pitches[0] = *width * 4;
    lines[0] = *height;
    context->frames->setup(int(*width), int(*height));
    return 1;
}

void *lockPicture(void *opaque, void **planes)
{
    planes[0] = static_cast<VLCMediaPlayer::DecoderContext *>(opaque)->frames->lockBackBuffer();
    return nullptr;
}

void displayPicture(void *opaque, void *)
{
    auto *context = static_cast<VLCMediaPlayer::DecoderContext *>(opaque);
    context->frames->present();
    // Posted to the player, so a call still queued when it goes is dropped;
    // the player stops libVLC's picture output before it goes.
    if (context->awaitingPicture.load(std::memory_order_relaxed) &&
        context->awaitingPicture.exchange(false)) {
        VLCMediaPlayer *player = context->player;
        QMetaObject::invokeMethod(
            player, [player] { Q_EMIT player->firstPictureShown(); }, Qt::QueuedConnection);
    }
}

} // namespace

VLCMediaPlayer::VLCMediaPlayer(VLCVideoView *videoView, QObject *parent)
    : MediaPlayer(parent), _frames(videoView->frameBuffer())
{
    _decoder.frames = _frames.get();
    _decoder.player = this;
}

bool VLCMediaPlayer::createPlayer()
{
    if (_player)
        return true;
    VLCLibrary *library = VLCLibrary::sharedLibrary();
    libvlc_instance_t *instance = library->instance();
    if (!instance)
        return false;
    _player = libvlc_media_player_new(instance);
    if (!_player)
        return false;
    VLCLibrary::routeSoundLibraryMessages();
    libvlc_video_set_callbacks(_player, lockPicture, nullptr, displayPicture, &_decoder);
    libvlc_video_set_format_callbacks(_player, setupFormat, nullptr);
    libvlc_event_manager_t *events = libvlc_media_player_event_manager(_player);
    for (libvlc_event_type_t type : kEvents)
        libvlc_event_attach(events, type, &VLCMediaPlayer::handleEvent, this);
    checkAudioOutput();
    applyAudio();
    if (_rate != 1.0f)
        libvlc_media_player_set_rate(_player, _rate);
    return true;
}

void VLCMediaPlayer::applyAudio()
{
    if (!_player)
        return;
    if (_volume >= 0)
        libvlc_audio_set_volume(_player, _volume);
    libvlc_audio_set_mute(_player, _mute ? 1 : 0);
}

// A machine without a sound device: libVLC would try to open one for every
// block of sound, for as long as the recording plays. "adummy" takes the
// sound and drops it; the decoder picks it up at its next try.
void VLCMediaPlayer::checkAudioOutput()
{
    if (_withoutSound || !_player || !VLCLibrary::sharedLibrary()->audioOutputFailed())
        return;
    if (libvlc_audio_output_set(_player, "adummy") != 0)
        return;
    _withoutSound = true;
    qCInfo(lcPlayer, "no sound output could be opened; playing without sound");
    applyAudio();
}

VLCMediaPlayer::~VLCMediaPlayer()
{
    if (!_player)
        return;
    libvlc_event_manager_t *events = libvlc_media_player_event_manager(_player);
    for (libvlc_event_type_t type : kEvents)
        libvlc_event_detach(events, type, &VLCMediaPlayer::handleEvent, this);
    libvlc_media_player_stop(_player);
    libvlc_media_player_release(_player);
    setDecoderMedia(nullptr);
}

void VLCMediaPlayer::setDecoderMedia(libvlc_media_t *item)
{
    if (item)
        libvlc_media_retain(item);
    QMutexLocker locker(&_decoder.mutex);
    if (_decoder.media)
        libvlc_media_release(_decoder.media);
    _decoder.media = item;
}

// On one of libVLC's threads: copy what is needed and queue it; no libVLC call here.
void VLCMediaPlayer::handleEvent(const libvlc_event_t *event, void *opaque)
{
    auto *self = static_cast<VLCMediaPlayer *>(opaque);
    switch (event->type) {
    case libvlc_MediaPlayerTimeChanged: {
        const qint64 at = std::chrono::duration_cast<std::chrono::milliseconds>(
                              std::chrono::steady_clock::now().time_since_epoch())
                              .count();
        {
            QMutexLocker locker(&self->_reportMutex);
            self->_reportedTimeMs = event->u.media_player_time_changed.new_time;
            self->_reportedAtMs = at;
        }
        if (self->_timePending.exchange(true))
            return;
        QMetaObject::invokeMethod(
            self,
            [self] {
                self->_timePending.store(false);
                self->checkAudioOutput();
                Q_EMIT self->timeChanged();
            },
            Qt::QueuedConnection);
        return;
    }
    case libvlc_MediaPlayerLengthChanged:
        QMetaObject::invokeMethod(
            self, [self] { self->lengthMs(); }, Qt::QueuedConnection);
        return;
    case libvlc_MediaPlayerPlaying:
        QMetaObject::invokeMethod(
            self,
            [self] {
                self->onPlaying();
                self->checkAudioOutput();
                Q_EMIT self->stateChanged();
            },
            Qt::QueuedConnection);
        return;
    case libvlc_MediaPlayerEncounteredError:
        qCWarning(lcPlayer, "error=the player could not play the recording");
        break;
    default:
        break;
    }
    QMetaObject::invokeMethod(
        self, [self] { Q_EMIT self->stateChanged(); }, Qt::QueuedConnection);
}

void VLCMediaPlayer::onPlaying()
{
    lengthMs();
    if (_pendingTimeMs >= 0 && _player) {
        libvlc_media_player_set_time(_player, _pendingTimeMs);
        _pendingTimeMs = -1;
    }
}

qint64 VLCMediaPlayer::lengthMs() const
{
    if (!_media)
        return 0;
    const libvlc_time_t length = _player ? libvlc_media_player_get_length(_player) : 0;
    if (length > 0)
        _media->setLength(length);
    return _media->length().intValue();
}

bool VLCMediaPlayer::atEnd() const
{
    return _player && _media && libvlc_media_player_get_state(_player) == libvlc_Ended;
}

void VLCMediaPlayer::setMedia(const VLCMediaPtr &media)
{
    _media = media;
    _pendingTimeMs = -1;
    {
        QMutexLocker locker(&_reportMutex);
        _reportedTimeMs = -1;
    }
    if (media)
        createPlayer();
    if (!_player)
        return;
    if (!media) {
        libvlc_media_player_set_media(_player, nullptr);
        setDecoderMedia(nullptr);
        return;
    }
    libvlc_media_t *item = libvlc_media_new_path(VLCLibrary::sharedLibrary()->instance(),
                                                 media->path().toUtf8().constData());
    if (item && !_soundDecoded)
        libvlc_media_add_option(item, ":no-audio");
    if (item && _decoderThreads > 0)
        libvlc_media_add_option(
            item,
            QByteArray(":avcodec-threads=" + QByteArray::number(_decoderThreads)).constData());
    libvlc_media_player_set_media(_player, item);
    // After the last recording's reading has ended: its pictures are not this one's.
    _decoder.awaitingPicture.store(item != nullptr);
    setDecoderMedia(item);
    if (item)
        libvlc_media_release(item);
}

void VLCMediaPlayer::play()
{
    if (!_player || !_media)
        return;
    // After the end (or an error) libVLC plays again only from a stopped player.
    const libvlc_state_t current = libvlc_media_player_get_state(_player);
    if (current == libvlc_Ended || current == libvlc_Error)
        stopInput();
    libvlc_media_player_play(_player);
}

void VLCMediaPlayer::pause()
{
    if (_player && _media)
        libvlc_media_player_set_pause(_player, 1);
}

void VLCMediaPlayer::stop()
{
    if (_player) {
        stopInput();
        // Setting the media stops libVLC's reading without a stopped event.
        QMetaObject::invokeMethod(
            this, [this] { Q_EMIT stateChanged(); }, Qt::QueuedConnection);
    }
    _pendingTimeMs = -1;
}

// libvlc_media_player_stop() also tears down the picture and sound outputs,
// and the next start builds them again (their modules, the subtitle renderer's
// font setup): about 15 ms more before the first picture. Setting the media
// again ends the reading alone and keeps the outputs for the next start.
void VLCMediaPlayer::stopInput()
{
    libvlc_media_t *current = libvlc_media_player_get_media(_player);
    libvlc_media_player_set_media(_player, current);
    // The next start reads the recording from its beginning again, and its
    // first picture is reported as a new recording's is.
    _decoder.awaitingPicture.store(current != nullptr);
    if (current)
        libvlc_media_release(current);
}

bool VLCMediaPlayer::isPlaying() const
{
    return _player && _media && libvlc_media_player_is_playing(_player);
}

int VLCMediaPlayer::state() const
{
    if (!_player)
        return Stopped;
    switch (libvlc_media_player_get_state(_player)) {
    case libvlc_Opening:
        return Opening;
    case libvlc_Buffering:
        return Buffering;
    case libvlc_Playing:
        return Playing;
    case libvlc_Paused:
    case libvlc_Ended:
        return Paused;
    case libvlc_Error:
        return Error;
    default:
        return Stopped;
    }
}

float VLCMediaPlayer::position() const
{
    if (atEnd())
        return 1.0f; // libVLC leaves its last reported position, often well short of 1.0
    const float position = _player && _media ? libvlc_media_player_get_position(_player) : 0.0f;
    return position < 0.0f ? 0.0f : position;
}

void VLCMediaPlayer::setPosition(float position)
{
    if (!_player || !_media)
        return;
    if (atEnd())
        _pendingTimeMs = qint64(double(position) * double(lengthMs()));
    else
        libvlc_media_player_set_position(_player, position);
    Q_EMIT seeking(qint64(double(position) * double(lengthMs())));
}

VLCTime VLCMediaPlayer::time() const
{
    if (atEnd())
        return VLCTime::timeWithInt(lengthMs());
    const libvlc_time_t time = _player && _media ? libvlc_media_player_get_time(_player) : 0;
    return VLCTime::timeWithInt(time < 0 ? 0 : time);
}

void VLCMediaPlayer::setTime(const VLCTime &time)
{
    if (!_player || !_media)
        return;
    if (atEnd())
        _pendingTimeMs = time.intValue();
    else
        libvlc_media_player_set_time(_player, time.intValue());
    Q_EMIT seeking(time.intValue());
}

VLCTime VLCMediaPlayer::remainingTime() const
{
    const qint64 left = time().intValue() - lengthMs();
    return VLCTime::timeWithInt(left > 0 ? 0 : left);
}

float VLCMediaPlayer::rate() const
{
    return _player ? libvlc_media_player_get_rate(_player) : _rate;
}

void VLCMediaPlayer::setRate(float rate)
{
    _rate = rate;
    if (_player)
        libvlc_media_player_set_rate(_player, rate);
    Q_EMIT rateChanging(rate);
}

void VLCMediaPlayer::jumpForward(int seconds)
{
    const qint64 target = time().intValue() + qint64(seconds) * 1000;
    const qint64 length = lengthMs();
    setTime(VLCTime::timeWithInt(length > 0 && target > length ? length : target));
}

void VLCMediaPlayer::setAudioMute(bool mute)
{
    _mute = mute;
    if (_player)
        libvlc_audio_set_mute(_player, mute ? 1 : 0);
}

void VLCMediaPlayer::setAudioVolume(int volume)
{
    _volume = volume;
    if (_player)
        libvlc_audio_set_volume(_player, volume);
}

QList<int> VLCMediaPlayer::audioTrackIndexes() const
{
    QList<int> tracks;
    if (!_player || !_media)
        return tracks;
    libvlc_track_description_t *list = libvlc_audio_get_track_description(_player);
    // libVLC lists a "Disable" choice with id -1 among the tracks.
    for (libvlc_track_description_t *track = list; track; track = track->p_next) {
        if (track->i_id >= 0)
            tracks.append(track->i_id);
    }
    if (list)
        libvlc_track_description_list_release(list);
    return tracks;
}

bool VLCMediaPlayer::hasVideoOut() const
{
    return _player && _media && libvlc_media_player_has_vout(_player) > 0;
}

QSize VLCMediaPlayer::videoSize() const
{
    return hasVideoOut() ? _frames->frameSize() : QSize();
}

bool VLCMediaPlayer::lastTimeReport(qint64 *timeMs, qint64 *atMs) const
{
    QMutexLocker locker(&_reportMutex);
    if (_reportedTimeMs < 0 || !_media)
        return false;
    *timeMs = _reportedTimeMs;
    *atMs = _reportedAtMs;
    return true;
}

bool VLCMediaPlayer::saveVideoSnapshotAt(const QString &path, int width, int height)
{
    QImage frame = _frames->copyLatest();
    if (frame.isNull())
        return false;
    if (width > 0 && height > 0)
        frame = frame.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return frame.save(path, "JPG");
}

#include "moc_VLCMediaPlayer.cpp"
