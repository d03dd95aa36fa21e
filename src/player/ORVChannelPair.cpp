#include "player/ORVChannelPair.h"

#include "common/Logging.h"
#include "library/ORVMediaPairing.h"
#include "player/MediaPlayer.h"
#include "player/ORVChannelStage.h"
#include "player/ORVPlaybackController.h"
#include "player/ORVPlayerPreferences.h"
#include "player/VLCMediaPlayer.h"
#include "player/VLCVideoView.h"

#include <QPainter>
#include <QThread>

#include <chrono>
#include <cmath>

namespace {

// The follower counts as ended once its recording has played out (libVLC
// reports the end as paused at position 1).
constexpr float kEndPosition = 0.998f;
// A report is carried on for at most this long: a player that stalls stops
// its clock instead of running on.
constexpr qint64 kMaxCarryMs = 600;

} // namespace

ORVChannelPair::ORVChannelPair(ORVPlaybackController *controller, VLCVideoView *leaderView,
                               MediaPlayer *follower, VLCVideoView *followerView, QObject *parent)
    : QObject(parent), _controller(controller), _leader(controller->player()),
      _leaderView(leaderView), _follower(follower), _followerView(followerView),
      _stage(new ORVChannelStage)
{
    _follower->setParent(this);
    if (auto *player = qobject_cast<VLCMediaPlayer *>(_follower))
        player->setSoundDecoded(false);
    _follower->setAudioMute(true);
    _follower->setAudioVolume(0);
    _followerView->hide();
    _view = View(ORVPlayerPreferences::cameraView(kLastView, FrontView));
    _corner = ORVChannelLayout::Corner(ORVPlayerPreferences::insetCorner(_corner));
    _swapped = ORVPlayerPreferences::camerasSwapped();
    shareDecoding();

    // leader -> follower: a new recording, play, pause, the end.
    connect(controller, &ORVPlaybackController::selectRow, this, &ORVChannelPair::leaderStarting);
    connect(_leader, &MediaPlayer::stateChanged, this, &ORVChannelPair::leaderChanged);
    connect(_leader, &MediaPlayer::timeChanged, this, &ORVChannelPair::leaderChanged);
    connect(_leader, &MediaPlayer::seeking, this, &ORVChannelPair::leaderSeeking);
    // A new rate reaches the follower in the same moment as the leader, not
    // at the next look: 2.0x set while the follower's seek was under way
    // (2.0x pressed just before or after a seek) brought it out of the seek
    // a key frame, a second, away from the leader.
    connect(_leader, &MediaPlayer::rateChanging, this, [this](float rate) {
        if (_follower->media())
            apply(_corrector.leaderRateChanged(rate));
    });
    // follower -> stage: its picture's size and its end.
    connect(_follower, &MediaPlayer::stateChanged, this, &ORVChannelPair::updateStage);
    // Both clocks are read the moment they change.
    connect(_leader, &MediaPlayer::timeChanged, this,
            [this] { readClock(_leader, &_leaderClock); });
    connect(_follower, &MediaPlayer::timeChanged, this,
            [this] { readClock(_follower, &_followerClock); });
    // stage -> arrangement
    connect(_stage, &ORVChannelStage::insetClicked, this, &ORVChannelPair::swap);
    connect(_stage, &ORVChannelStage::insetMoved, this, &ORVChannelPair::setInsetCorner);
    _syncTimer.setInterval(kSyncIntervalMs);
    connect(&_syncTimer, &QTimer::timeout, this, &ORVChannelPair::syncNow);
    _holdTimer.setSingleShot(true);
    connect(&_holdTimer, &QTimer::timeout, this, [this] {
        if (_leader->isPlaying() && _follower->media() && !followerEnded())
            _follower->play();
    });
    updateStage();
}

void ORVChannelPair::PlayClock::report(qint64 nowMs, qint64 timeMs)
{
    if (nowMs < staleBeforeMs || timeMs == reportedMs)
        return;
    waiting = false;
    reportedMs = timeMs;
    sinceMs = nowMs;
}

void ORVChannelPair::PlayClock::seeked(qint64 nowMs, qint64 targetMs)
{
    reportedMs = targetMs;
    sinceMs = nowMs;
    staleBeforeMs = nowMs;
    waiting = true;
}

qint64 ORVChannelPair::PlayClock::at(qint64 nowMs, double rate, bool playing) const
{
    if (!playing || waiting || reportedMs < 0)
        return std::max<qint64>(reportedMs, 0);
    return reportedMs + qint64(double(std::min(nowMs - sinceMs, kMaxCarryMs)) * rate);
}

qint64 ORVChannelPair::nowMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void ORVChannelPair::readClock(const MediaPlayer *player, PlayClock *clock)
{
    // When the player says when it reported, that moment counts; else the
    // moment the report is read.
    qint64 timeMs = 0;
    qint64 atMs = 0;
    if (player->lastTimeReport(&timeMs, &atMs)) {
        clock->report(atMs, timeMs);
        return;
    }
    clock->report(nowMs(), player->time().intValue());
}

ORVChannelPair::~ORVChannelPair()
{
    _syncTimer.stop();
    _follower->stop();
}

QString ORVChannelPair::viewText(View view)
{
    switch (view) {
    case FrontView:
        //% "Front"
        return qtTrId("cameras.front");
    case RearView:
        //% "Rear"
        return qtTrId("cameras.rear");
    case BothInset:
        //% "Both"
        return qtTrId("cameras.both");
    case BothSideBySide:
        //% "Side by side"
        return qtTrId("cameras.side_by_side");
    }
    return {};
}

void ORVChannelPair::setMedias(const QList<ORVMediaPtr> &medias)
{
    _medias = medias;
    _partners = ORVMediaPairing::partnerIndexes(medias);
}

qint64 ORVChannelPair::rowOfPath(const QString &path) const
{
    for (qsizetype i = 0; i < _medias.size(); ++i) {
        if (_medias[i]->path() == path)
            return i;
    }
    return -1;
}

qint64 ORVChannelPair::chooseRow(qint64 row, bool advancing) const
{
    if (!showsBoth())
        return advancing ? row + 1 : row;
    qint64 chosen = row;
    if (advancing) {
        // The moment's other recording played along: the next moment comes.
        const qint64 partner = _partners.value(row, -1);
        chosen = row + 1;
        while (chosen < _medias.size() && chosen == partner)
            ++chosen;
        if (chosen >= _medias.size())
            return chosen;
    }
    const qint64 partner = _partners.value(chosen, -1);
    const ORVMediaPtr media = _medias.value(chosen);
    // The front leads: its sound and its telemetry are the moment's. Going
    // back past the row that played would play it again.
    if (partner >= 0 && media && media->isRearMedia() && (!advancing || partner > row))
        return partner;
    return chosen;
}

bool ORVChannelPair::leaderIsRear() const
{
    return ORVMedia::mediaDirectionForPath(_leaderPath) == ORVMedia::Rear;
}

bool ORVChannelPair::followerEnded() const
{
    const VLCMediaPtr media = _follower->media();
    if (!media)
        return false;
    if (_follower->state() == MediaPlayer::Paused && _follower->position() >= kEndPosition)
        return true;
    const qint64 length = media->length().intValue();
    return length > 0 && _leader->time().intValue() >= length;
}

// The controller is about to load this row into the leader and start it.
// The follower opens and starts its partner now: waiting for the leader's
// first report would open the two files one after the other and show the
// second picture at about twice the time of the first. Both start at the
// recording's beginning; the drift corrector aligns them once both run.
void ORVChannelPair::leaderStarting(qint64 row)
{
    const ORVMediaPtr media = _medias.value(row);
    if (!media)
        return;
    _leaderPath = media->path();
    _leaderStarting = true;
    const VLCMediaPtr before = _follower->media();
    loadFollower();
    if (!_follower->media())
        return;
    // A follower left playing or at its end starts over, as the leader does.
    if (_follower->media() == before)
        _follower->stop();
    _leaderClock = PlayClock();
    _followerClock = PlayClock();
    _follower->play();
    _controller->awaitFirstPicture(_follower);
    _syncTimer.start();
}

// The leader was told to go elsewhere: the follower goes in the same moment,
// so that both decode from the key frame before the target together. Found
// out later, from the leader's clock, the follower would start its seek a
// look or more behind and come out that much later (twice as much at 2.0x),
// and the leader's clock, carried on by the wall clock while it decodes,
// would send it past the target. A seek asked again at once (the controller
// does so backwards) is followed again.
void ORVChannelPair::leaderSeeking(qint64 targetMs)
{
    if (!_leader->media() || !_follower->media())
        return;
    const qint64 now = nowMs();
    _holdTimer.stop();
    _leaderClock.seeked(now, targetMs);
    _lastLeaderMs = -1;
    apply(_corrector.leaderSeeked(now, targetMs));
    const qint64 length = _follower->media()->length().intValue();
    if (_leader->isPlaying() && !_follower->isPlaying() && (length <= 0 || targetMs < length))
        _follower->play();
}

void ORVChannelPair::leaderChanged()
{
    const VLCMediaPtr media = _leader->media();
    const QString path = media ? media->path() : QString();
    if (path != _leaderPath) {
        _leaderPath = path;
        _leaderStarting = false;
        loadFollower();
    }
    if (!_follower->media())
        return;
    const int state = _leader->state();
    const bool starting = state == MediaPlayer::Opening || state == MediaPlayer::Buffering ||
                          state == MediaPlayer::Playing;
    if (state != MediaPlayer::Stopped)
        _leaderStarting = false;
    else if (_leaderStarting)
        return;
    if (starting && !_follower->isPlaying() && _follower->state() != MediaPlayer::Opening &&
        !followerEnded() && !_holdTimer.isActive()) {
        _follower->play();
        _syncTimer.start();
    } else if (state == MediaPlayer::Paused && (_follower->isPlaying() || _holdTimer.isActive())) {
        _holdTimer.stop();
        _follower->pause();
    } else if (state == MediaPlayer::Stopped || state == MediaPlayer::Error) {
        _follower->stop();
    }
}

void ORVChannelPair::loadFollower()
{
    _syncTimer.stop();
    _holdTimer.stop();
    _corrector.reset();
    _lastLeaderMs = -1;
    QString partnerPath;
    if (showsBoth() && !_leaderPath.isEmpty()) {
        const qint64 row = rowOfPath(_leaderPath);
        const qint64 partner = _partners.value(row, -1);
        if (partner >= 0)
            partnerPath = _medias[partner]->path();
    }
    const VLCMediaPtr loaded = _follower->media();
    if (loaded && loaded->path() == partnerPath)
        return;
    _follower->stop();
    _hasPartner = !partnerPath.isEmpty();
    _follower->setMedia(_hasPartner ? VLCMedia::mediaWithPath(partnerPath) : VLCMediaPtr());
    _follower->setAudioMute(true);
    _follower->setAudioVolume(0);
    apply(_corrector.leaderRateChanged(_leader->rate()));
    updateStage();
}

void ORVChannelPair::apply(const ORVDriftCorrector::Action &action)
{
    switch (action.kind) {
    case ORVDriftCorrector::Action::None:
        return;
    case ORVDriftCorrector::Action::SetRate:
        _follower->setRate(float(action.rate));
        return;
    case ORVDriftCorrector::Action::Hold: {
        // Paused, the follower's clock stands where it is now until it has
        // played on and reported again.
        const qint64 now = nowMs();
        _followerClock.seeked(now, _followerClock.at(now, _follower->rate(), true));
        _follower->setRate(float(action.rate));
        _follower->pause();
        _holdTimer.start(int(std::max<qint64>(action.timeMs, 1)));
        return;
    }
    case ORVDriftCorrector::Action::Seek: {
        _follower->setRate(float(action.rate));
        const qint64 length = _follower->media() ? _follower->media()->length().intValue() : 0;
        // Past the follower's end it shows its last picture, as at its end.
        const qint64 target = length > 0 ? std::min(action.timeMs, length) : action.timeMs;
        _follower->setTime(VLCTime::timeWithInt(target));
        _followerClock.seeked(nowMs(), target);
        return;
    }
    }
}

void ORVChannelPair::syncNow()
{
    if (!_leader->media() || !_follower->media()) {
        _syncTimer.stop();
        return;
    }
    const qint64 now = nowMs();
    const double rate = _leader->rate();
    const bool leaderPlaying = _leader->isPlaying();
    readClock(_leader, &_leaderClock);
    readClock(_follower, &_followerClock);
    const qint64 leaderMs = _leaderClock.at(now, rate, leaderPlaying);
    const qint64 followerMs = _followerClock.at(now, _follower->rate(), _follower->isPlaying());
    if (std::abs(rate - _corrector.leaderRate()) > 1e-3)
        apply(_corrector.leaderRateChanged(rate));
    // A clock that waits for its first report after a seek stands still; it
    // neither shows a jump nor says anything of the drift.
    const bool waiting = _leaderClock.waiting || _followerClock.waiting;
    bool jumped = false;
    if (_lastLeaderMs >= 0 && !_leaderClock.waiting) {
        const double expected =
            double(_lastLeaderMs) + (leaderPlaying ? double(now - _lastLookMs) * rate : 0.0);
        jumped = std::abs(double(leaderMs) - expected) > double(kLeaderJumpMs);
    }
    _lastLeaderMs = _leaderClock.waiting ? -1 : leaderMs;
    _lastLookMs = now;
    const bool ended = followerEnded();
    const qint64 length = _follower->media()->length().intValue();
    if (leaderPlaying) {
        if (jumped && (length <= 0 || leaderMs < length)) {
            _holdTimer.stop();
            apply(_corrector.leaderSeeked(now, leaderMs));
            if (!_follower->isPlaying())
                _follower->play();
        } else if (!ended && !_holdTimer.isActive()) {
            if (!_follower->isPlaying())
                _follower->play();
            if (!waiting)
                apply(_corrector.update(now, leaderMs, followerMs));
        }
    } else {
        if (_follower->isPlaying())
            _follower->pause();
        _corrector.reset();
        // A seek while paused: the follower shows the same instant.
        if (jumped)
            apply(_corrector.leaderSeeked(now, leaderMs));
    }
    updateStage();
}

ORVChannelPair::Slots ORVChannelPair::slotsNow() const
{
    Slots slots;
    if (leaderIsRear()) {
        slots.rear = _leaderView;
        slots.front = _followerView;
    } else {
        slots.front = _leaderView;
        slots.rear = _followerView;
    }
    return slots;
}

void ORVChannelPair::updateStage()
{
    const Slots slots = slotsNow();
    _stage->setViews(slots.front, slots.rear);
    ORVChannelLayout::Mode mode = ORVChannelLayout::Single;
    bool swapped = leaderIsRear();
    switch (_view) {
    case FrontView:
        break;
    case RearView:
        swapped = true;
        break;
    case BothInset:
        mode = ORVChannelLayout::PictureInPicture;
        swapped = _swapped;
        break;
    case BothSideBySide:
        mode = ORVChannelLayout::SideBySide;
        swapped = _swapped;
        break;
    }
    _followerView->setVisible(showsBoth() && _hasPartner);
    const auto pictureSize = [this](VLCVideoView *view) {
        if (view == _followerView && !_hasPartner)
            return QSize();
        return view->frameBuffer()->frameSize();
    };
    _stage->setPictureSizes(pictureSize(slots.front), pictureSize(slots.rear));
    _stage->setArrangement(mode, _corner, swapped);

    QString frontNote;
    QString rearNote;
    if (showsBoth() && !_leaderPath.isEmpty()) {
        const bool followerIsRear = !leaderIsRear();
        QString note;
        if (!_hasPartner && followerIsRear)
            //% "There is no rear recording for this moment."
            note = qtTrId("cameras.no_rear");
        else if (!_hasPartner)
            //% "There is no front recording for this moment."
            note = qtTrId("cameras.no_front");
        else if (followerEnded() && followerIsRear)
            //% "The rear recording ends here."
            note = qtTrId("cameras.rear_ended");
        else if (followerEnded())
            //% "The front recording ends here."
            note = qtTrId("cameras.front_ended");
        (followerIsRear ? rearNote : frontNote) = note;
    }
    _stage->setNotes(frontNote, rearNote);
}

void ORVChannelPair::setView(View view)
{
    if (view < FrontView || view > kLastView)
        view = FrontView;
    const bool wasBoth = showsBoth();
    _view = view;
    ORVPlayerPreferences::setCameraView(view);
    if (wasBoth != showsBoth()) {
        shareDecoding();
        loadFollower();
        // Shown mid-recording: the follower starts at the leader's time.
        if (_follower->media() && _leader->media()) {
            _follower->play();
            if (!_leader->isPlaying())
                _follower->pause();
            _lastLeaderMs = -1;
            _syncTimer.start();
            apply(_corrector.leaderSeeked(nowMs(), _leader->time().intValue()));
        }
    }
    updateStage();
    Q_EMIT viewChanged(view);
}

// With both cameras the two decoders share the cores: one thread each on two
// cores. Left to itself each decoder takes a thread per core, and its first
// picture then waits for as many pictures decoded in parallel, so the two
// first pictures took four decodes' worth of work on two cores instead of two.
// Alone, the leader takes every core again from its next recording on.
void ORVChannelPair::shareDecoding()
{
    const int threads = showsBoth() ? std::max(1, QThread::idealThreadCount() / 2) : 0;
    for (MediaPlayer *player : {_leader, _follower}) {
        if (auto *vlcPlayer = qobject_cast<VLCMediaPlayer *>(player))
            vlcPlayer->setDecoderThreads(threads);
    }
}

void ORVChannelPair::cycleView()
{
    setView(_view == kLastView ? FrontView : View(_view + 1));
}

void ORVChannelPair::swap()
{
    _swapped = !_swapped;
    ORVPlayerPreferences::setCamerasSwapped(_swapped);
    updateStage();
}

void ORVChannelPair::setInsetCorner(ORVChannelLayout::Corner corner)
{
    _corner = corner;
    ORVPlayerPreferences::setInsetCorner(corner);
    updateStage();
}

bool ORVChannelPair::saveSnapshot(const QString &path) const
{
    if (!showsBoth() || !_hasPartner)
        return _leader->saveVideoSnapshotAt(path, 0, 0);
    const Slots slots = slotsNow();
    const QImage front = slots.front->frameBuffer()->copyLatest();
    const QImage rear = slots.rear->frameBuffer()->copyLatest();
    const ORVChannelLayout::Mode mode = _stage->mode();
    const bool swapped = _stage->placement().swapped;
    const QImage &main = swapped ? rear : front;
    const QImage &other = swapped ? front : rear;
    if (main.isNull() && other.isNull())
        return false;
    // The main picture at its own size; side by side, two halves as wide as
    // the wider picture, so neither is scaled down.
    QSize canvas = main.isNull() ? other.size() : main.size();
    if (mode == ORVChannelLayout::SideBySide)
        canvas = QSize(2 * std::max(front.width(), rear.width()),
                       std::max(front.height(), rear.height()));
    const ORVChannelLayout::Placement placement =
        ORVChannelLayout::place(canvas, front.size(), rear.size(), mode, _corner, swapped);
    QImage picture(canvas, QImage::Format_RGB32);
    picture.fill(Qt::black);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const auto draw = [&painter](const QImage &image, const QRect &where) {
        if (!image.isNull() && !where.isEmpty())
            painter.drawImage(where, image);
    };
    draw(main, placement.main().picture);
    if (mode != ORVChannelLayout::Single)
        draw(other, placement.other().picture);
    painter.end();
    return picture.save(path, "JPG");
}

#include "moc_ORVChannelPair.cpp"
