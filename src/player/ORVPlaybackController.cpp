#include "player/ORVPlaybackController.h"

#include "common/Logging.h"
#include "player/MediaPlayer.h"
#include "player/ORVPlayInfo.h"
#include "telemetry/ORVBlackBoxData.h"

#include <QFileInfo>
#include <QFutureWatcher>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>

#include <sys/resource.h>
#include <unistd.h>

ORVPlaybackController::ORVPlaybackController(MediaPlayer *player, ORVPlayInfo *playInfo,
                                             QObject *parent)
    : ORVPlaybackController(player, playInfo, Timings(), parent)
{}

ORVPlaybackController::ORVPlaybackController(MediaPlayer *player, ORVPlayInfo *playInfo,
                                             const Timings &timings, QObject *parent)
    : QObject(parent), _player(player), _playInfo(playInfo),
      _blackBoxData(std::make_shared<ORVBlackBoxData>()),
      _loading(timings.loadingTickMs, timings.loadingMs / 1000.0),
      _seekSettleMs(timings.seekSettleMs)
{
    // player -> controller
    connect(_player, &MediaPlayer::stateChanged, this,
            &ORVPlaybackController::mediaPlayerStateChanged);
    connect(_player, &MediaPlayer::timeChanged, this,
            &ORVPlaybackController::mediaPlayerTimeChanged);
    connect(_player, &MediaPlayer::firstPictureShown, this,
            &ORVPlaybackController::firstPictureShown);
    // play state -> audio
    connect(_playInfo, &ORVPlayInfo::audioMediaDirectionChanged, this,
            &ORVPlaybackController::updateAudioUI);

    _playStopTimer.setInterval(timings.endWatchMs);
    connect(&_playStopTimer, &QTimer::timeout, this, &ORVPlaybackController::timerPlayNext);
    // One pending advance at most, however often the watcher notices the end.
    _playNextTimer.setSingleShot(true);
    _playNextTimer.setInterval(timings.advanceDelayMs);
    connect(&_playNextTimer, &QTimer::timeout, this, &ORVPlaybackController::playNext);
    connect(&_loading, &TimedProgress::progressChanged, this,
            &ORVPlaybackController::loadingProgressChanged);
    connect(&_loading, &TimedProgress::finished, this, &ORVPlaybackController::loadingHidden);
    _startTimeout.setSingleShot(true);
    _startTimeout.setInterval(timings.startTimeoutMs);
    connect(&_startTimeout, &QTimer::timeout, this, &ORVPlaybackController::giveUpStart);
    _extractionWait.setSingleShot(true);
    _extractionWait.setInterval(timings.telemetryWaitMs);
    connect(&_extractionWait, &QTimer::timeout, this,
            &ORVPlaybackController::startPendingExtraction);
}

ORVPlaybackController::~ORVPlaybackController() = default;

bool ORVPlaybackController::isPlaying(const MediaPlayer *player) const
{
    return player->media() && player->isPlaying() &&
           player->remainingTime().stringValue() != QLatin1String("00:00");
}

bool ORVPlaybackController::hasAudio(const MediaPlayer *player) const
{
    return player->media() && !player->audioTrackIndexes().isEmpty();
}

bool ORVPlaybackController::playAtIndex(qint64 index)
{
    if (_medias.isEmpty() || _waitingForPlayStart)
        return false;
    index = std::clamp<qint64>(index, 0, _medias.size() - 1);
    _waitingForPlayStart = true;
    _startTimeout.stop();
    _player->stop();
    _player->setMedia(nullptr);
    _mediaIndex = index;
    // Before the row is announced: whoever starts a player with it says so then.
    _picturesAwaited = 1;
    disconnect(_companionPicture);
    Q_EMIT selectRow(index);

    _preparingPlayNext = false;
    _playNextTimer.stop();
    startTimerPlayNext();
    updateVideoUI();
    // The picture waits for nothing: libVLC opens the file on its own
    // threads while the window resets its controls. The walk reads the
    // telemetry once the first picture is shown: begun at once, it slowed
    // the first pictures of two cameras by a tenth, though it runs at a
    // lower priority. The values, graph and route follow when it is done
    // (on a file whose padding chunk makes it scan every byte, that is
    // several times libVLC's own start).
    _player->play();
    _startTimeout.start();
    // Nothing reads the last recording's telemetry while this one's is made.
    _blackBoxData = std::make_shared<ORVBlackBoxData>();
    _telemetryCutShort = false;
    Q_EMIT extractionStarted();
    ++_startGeneration;
    _extractionPending = true;
    _extractionWait.start();
    showLoading(QStringLiteral("Loading..."));
    initMediaControlView();
    return true;
}

void ORVPlaybackController::updateVideoUI()
{
    _player->setMedia(VLCMedia::mediaWithPath(_medias.at(_mediaIndex)->path()));
}

namespace {

// Lowers the calling thread of the telemetry pool to nice 10, once.
void yieldToPlayer()
{
    static thread_local const bool lowered = [] {
        return setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 10) == 0;
    }();
    Q_UNUSED(lowered);
}

struct Extraction
{
    std::shared_ptr<const ORVBlackBoxData> data;
    // The walk stopped before its end: the file is cut short.
    bool cutShort = false;
    // A file of no bytes at all: the player would only time out on it.
    bool emptyFile = false;
};

} // namespace

QThreadPool *ORVPlaybackController::telemetryPool()
{
    // Never destroyed: a walk may still run while static objects go.
    static QThreadPool *pool = new QThreadPool;
    return pool;
}

void ORVPlaybackController::awaitFirstPicture(MediaPlayer *companion)
{
    if (!_waitingForPlayStart)
        return;
    disconnect(_companionPicture);
    ++_picturesAwaited;
    _companionPicture = connect(companion, &MediaPlayer::firstPictureShown, this, [this] {
        disconnect(_companionPicture);
        firstPictureShown();
    });
}

void ORVPlaybackController::firstPictureShown()
{
    if (_picturesAwaited > 0 && --_picturesAwaited == 0)
        startPendingExtraction();
}

void ORVPlaybackController::startPendingExtraction()
{
    if (!_extractionPending || !_player->media())
        return;
    _extractionPending = false;
    _extractionWait.stop();
    extractTelemetry(_startGeneration);
}

void ORVPlaybackController::extractTelemetry(quint64 generation)
{
    const VLCMediaPtr media = _player->media();
    const QString path = media->path();
    auto *watcher = new QFutureWatcher<Extraction>(this);
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, generation, media] {
        watcher->deleteLater();
        // A newer start, or a stop, has taken over meanwhile: its values
        // belong to another recording.
        if (generation != _startGeneration || _player->media() != media)
            return;
        const Extraction result = watcher->result();
        if (result.emptyFile) {
            giveUpStart();
            return;
        }
        _blackBoxData = result.data;
        _telemetryCutShort = result.cutShort;
        Q_EMIT telemetryReady();
    });
    // The worker fills a store of its own, so nothing reads a half-filled one.
    watcher->setFuture(QtConcurrent::run(telemetryPool(), [path]() -> Extraction {
        yieldToPlayer();
        Extraction result;
        auto data = std::make_shared<ORVBlackBoxData>();
        QString openError;
        const bool complete = data->ExtractStreamInformation(path.toUtf8().constData(), &openError);
        // A file that could not be opened is the player's to fail; only a
        // walk that began and stopped early means the file is cut short.
        result.cutShort = !complete && openError.isEmpty();
        const QFileInfo info(path);
        result.emptyFile = info.isFile() && info.size() == 0;
        result.data = std::move(data);
        return result;
    }));
}

void ORVPlaybackController::initMediaControlView()
{
    _waitingForPlayStart = true;
    Q_EMIT positionSliderValueRequested(0.0);
    Q_EMIT videoScaleIndexRequested(0);
    Q_EMIT controlsReset();
    _playInfo->setSpeed(1.0);
    _player->setRate(1.0f);
    _playInfo->setPosition(0.0);
}

bool ORVPlaybackController::playNext()
{
    const qint64 next = _rowChooser ? _rowChooser(_mediaIndex, true) : _mediaIndex + 1;
    if (next > _mediaIndex && next < _medias.size())
        return playAtIndex(next);
    return false;
}

void ORVPlaybackController::stopPlay()
{
    _player->pause();
    _player->setMedia(nullptr);
    // A start still extracting or waiting for the player is called off, and
    // so is an advance to the next recording: after a stop (a folder opened,
    // the window closed) nothing starts by itself.
    ++_startGeneration;
    _extractionPending = false;
    _picturesAwaited = 0;
    disconnect(_companionPicture);
    _extractionWait.stop();
    _waitingForPlayStart = false;
    _startTimeout.stop();
    _playStopTimer.stop();
    _playNextTimer.stop();
    _preparingPlayNext = false;
    // A seek still settling ends with the recording; left set, it would
    // refuse every jump in the next one.
    _moving = false;
}

void ORVPlaybackController::giveUpStart()
{
    if (!_waitingForPlayStart)
        return;
    const VLCMediaPtr media = _player->media();
    const QString fileName = media ? QFileInfo(media->path()).fileName()
                                   : (_mediaIndex >= 0 && _mediaIndex < _medias.size()
                                          ? _medias.at(_mediaIndex)->fileName()
                                          : QString());
    qCWarning(lcPlayer, "error=%s could not be played", qUtf8Printable(fileName));
    stopPlay();
    _playInfo->setIsPlaying(false);
    hideLoading();
    Q_EMIT playFailed(fileName);
}

void ORVPlaybackController::mediaPlayerStateChanged()
{
    const bool playing = _player->media() && _player->isPlaying();
    const int state = _player->state();
    Q_EMIT videoViewVisibleChanged(playing || state == MediaPlayer::Paused);
    if (!_player->media())
        return;
    if (state == MediaPlayer::Error) {
        giveUpStart();
        return;
    }
    if (state == MediaPlayer::Paused) {
        didFinishPlay();
    } else if (playing) {
        if (_waitingForPlayStart) {
            _waitingForPlayStart = false;
            _startTimeout.stop();
            didStartPlayer();
        } else {
            updateAudioUI();
        }
    }
}

void ORVPlaybackController::didStartPlayer()
{
    if (!_player->media())
        return;
    _playInfo->setSpeed(_player->rate());
    _playInfo->setIsPlaying(isPlaying(_player));
    chooseAudioAuto();
    if (_playInfo->scale() == 0.0 && _player->videoSize().width() > 0)
        updatePlayInfoScale();
    Q_EMIT playStarted();
}

void ORVPlaybackController::didFinishPlay()
{
    _playInfo->setPosition(_player->position());
    _playInfo->setIsPlaying(isPlaying(_player));
}

void ORVPlaybackController::mediaPlayerTimeChanged()
{
    Q_EMIT videoViewVisibleChanged((_player->media() && _player->isPlaying()) ||
                                   _player->state() == MediaPlayer::Paused);
    _preparingPlayNext = false;
    if (!_loading.isStopped()) {
        hideLoading();
        chooseAudioAuto();
    }
    // The picture's size is known only once the first one is decoded, which
    // may come after the player reported playing.
    if (_playInfo->scale() == 0.0)
        updatePlayInfoScale();
    _playInfo->setIsPlaying(isPlaying(_player));
    if (_moving) {
        _timeChangeCounter = -1;
        if (_movingPosition > 0.0)
            _playInfo->setPosition(_movingPosition);
    } else {
        _timeChangeCounter = (_timeChangeCounter + 1) % 3;
        if (_timeChangeCounter == 0)
            _playInfo->setPosition(_player->position());
    }
}

void ORVPlaybackController::startTimerPlayNext()
{
    _playStopTimer.start();
}

void ORVPlaybackController::timerPlayNext()
{
    if (_preparingPlayNext || !_player->media())
        return;
    if (_player->state() == MediaPlayer::Paused && _player->position() >= kEndThreshold) {
        _preparingPlayNext = true;
        _playNextTimer.start();
    }
}

void ORVPlaybackController::changeAndPlay(qint64 selectedRow)
{
    if (_rowChooser)
        selectedRow = _rowChooser(selectedRow, false);
    qCInfo(lcPlayer, "selectedRow=%ld,mediaIndex=%ld,isPlaying=%d,count=%ld", long(selectedRow),
           long(_mediaIndex), int(_player->isPlaying()), long(_medias.size()));
    // The loaded row plays on; a row whose recording was given up or stopped
    // (nothing loaded) starts afresh like any other.
    if (selectedRow == _mediaIndex && _player->media()) {
        if (_player->state() == MediaPlayer::Paused)
            _player->setPosition(0.0f);
        _player->play();
    } else {
        playAtIndex(selectedRow);
    }
}

void ORVPlaybackController::clickPlayButton(double sliderValue)
{
    if (!_player->media())
        return;
    if (_playInfo->isPlaying()) {
        if (isPlaying(_player))
            _player->pause();
        return;
    }
    if (_player->position() >= kEndThreshold) {
        if (sliderValue >= kEndThreshold) {
            _player->setMedia(nullptr);
            playAtIndex(_mediaIndex);
        } else {
            const qint64 length = _player->media()->length().intValue();
            _player->setTime(VLCTime::timeWithInt(qint64(sliderValue * double(length))));
            QTimer::singleShot(_seekSettleMs, this, [this] { _player->play(); });
        }
        return;
    }
    _player->play();
}

void ORVPlaybackController::videoPositionSliderMoved(double sliderValue)
{
    qCDebug(lcPlayer, "[%s] position slider moved:%lf <=> %lf", "D ", _playInfo->position(),
            sliderValue);
    _playInfo->setIsPlaying(isPlaying(_player));
    if (sliderValue >= kEndThreshold) {
        if (_player->media()) {
            _player->setTime(_player->media()->length());
            _playInfo->setPosition(1.0);
            Q_EMIT positionJumped(1.0);
        }
        return;
    }
    // A seek back from the end calls off the advance the end watcher may have
    // set up: the user wants this recording, not the next one.
    _playNextTimer.stop();
    _preparingPlayNext = false;
    const double before = _player->position();
    // Every view follows the target now: paused, the player reports no
    // time change that would carry the new position to them.
    if (_player->media())
        _moving = true;
    _movingPosition = sliderValue;
    _playInfo->setPosition(sliderValue);
    _player->setPosition(float(sliderValue));
    if (_player->media())
        Q_EMIT positionJumped(sliderValue);
    if (before > sliderValue) {
        // Backwards the player may land short of the target; ask again once.
        QTimer::singleShot(_seekSettleMs, this, [this] {
            _player->setPosition(float(_movingPosition));
            syncVideoPositionDelay(2);
        });
    } else {
        syncVideoPositionDelay(3);
    }
}

void ORVPlaybackController::syncVideoPositionDelay(int settleUnits)
{
    if (!_player->media()) {
        _moving = false;
        return;
    }
    QTimer::singleShot(settleUnits * _seekSettleMs, this, [this] { _moving = false; });
}

void ORVPlaybackController::jumpForward()
{
    qCDebug(lcPlayer, "[%s] _player1.time=%s,remainingTime.stringValue=%s", "D ",
            qUtf8Printable(_player->time().stringValue()),
            qUtf8Printable(_player->remainingTime().stringValue()));
    if (_moving || !_player->media())
        return;
    const qint64 length = _player->media()->length().intValue();
    // Without a known length there is no fraction to move by.
    if (length <= 0)
        return;
    if (_player->remainingTime().intValue() / 1000 > -kJumpMs / 1000) {
        _player->setTime(VLCTime::timeWithInt(length));
        _playInfo->setPosition(1.0);
        Q_EMIT positionJumped(1.0);
        return;
    }
    _moving = true;
    _movingPosition = _player->position() + double(kJumpMs) / double(length);
    _playInfo->setPosition(_movingPosition);
    _player->jumpForward(kJumpMs / 1000);
    Q_EMIT positionJumped(_movingPosition);
    syncVideoPositionDelay(3);
}

void ORVPlaybackController::jumpBackward()
{
    if (_moving || !_player->media())
        return;
    const qint64 seconds = _player->time().intValue() / 1000;
    if (seconds < kJumpMs / 1000) {
        _player->setTime(VLCTime::nullTime());
        _player->setPosition(0.0f);
        _playInfo->setPosition(0.0);
        Q_EMIT positionJumped(0.0);
        QTimer::singleShot(0, this, [this] {
            _player->setPosition(0.0f);
            syncVideoPositionDelay(1);
        });
        return;
    }
    const qint64 length = _player->media()->length().intValue();
    if (length <= 0)
        return;
    _moving = true;
    const double target =
        std::max(0.0, double(_player->position()) - double(kJumpMs) / double(length));
    _movingPosition = target;
    _playInfo->setPosition(target);
    _player->setPosition(float(target));
    Q_EMIT positionJumped(target);
    QTimer::singleShot(2 * _seekSettleMs, this, [this, target] {
        _player->setPosition(float(target));
        syncVideoPositionDelay(1);
    });
}

void ORVPlaybackController::setVolume(qint64 volume)
{
    _volume = volume;
    Q_EMIT volumeChanged(volume);
    updateAudioUI();
}

void ORVPlaybackController::volumeSliderMoved(int value)
{
    setVolume(std::clamp<qint64>(value, 0, kVolumeMax));
}

void ORVPlaybackController::volumeUp()
{
    setVolume(std::min(_volume + kVolumeStep, kVolumeMax));
}

void ORVPlaybackController::volumeDown()
{
    setVolume(std::max<qint64>(_volume - kVolumeStep, 0));
}

void ORVPlaybackController::updateAudioUI()
{
    _player->setAudioMute(false);
    _player->setAudioVolume(int(_volume));
    Q_EMIT volumeSliderValueRequested(int(_volume));
}

void ORVPlaybackController::chooseAudioAuto()
{
    _playInfo->setAudioMediaDirection(hasAudio(_player) ? _player->media()->mediaDirection()
                                                        : int(ORVMedia::Unknown));
}

void ORVPlaybackController::increaseSpeed()
{
    if (_playInfo->speed() + 1.0 <= kMaxSpeed) {
        _player->setRate(_player->rate() + 1.0f);
        _playInfo->setSpeed(_playInfo->speed() + 1.0);
    }
}

void ORVPlaybackController::decreaseSpeed()
{
    if (_playInfo->speed() > 1.0) {
        _player->setRate(_player->rate() - 1.0f);
        _playInfo->setSpeed(_playInfo->speed() - 1.0);
    }
}

void ORVPlaybackController::sizeUp()
{
    if (_player->isPlaying())
        Q_EMIT videoScaleIndexRequested(1);
}

void ORVPlaybackController::sizeDown()
{
    if (_player->isPlaying())
        Q_EMIT videoScaleIndexRequested(-1);
}

void ORVPlaybackController::updatePlayInfoScale()
{
    const QSize video = _player->videoSize();
    if (!_player->isPlaying() || !_player->hasVideoOut() || video.height() <= 0 ||
        _videoContainerHeight <= 0)
        return;
    _playInfo->setScale(double(_videoContainerHeight) / double(video.height()));
}

void ORVPlaybackController::showLoading(const QString &)
{
    Q_EMIT loadingShown();
    _loading.start();
}

void ORVPlaybackController::hideLoading()
{
    _loading.stop();
}

#include "moc_ORVPlaybackController.cpp"
