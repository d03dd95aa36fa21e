/*
 * Finds impact events in a folder of recordings and steps between them. setMedias and each
 * threshold change start a scan on the pool, tagged with a generation number held in a shared
 * atomic; raising that number makes an older scan stop at its next recording and its finished
 * handler ignore the result. When telemetryReady arrives, the playing recording is measured again
 * from the controller's telemetry into _current and the marks, and until then currentEvents falls
 * back to what the scan found. step searches the playing recording first and then the scan's
 * per-recording lists, and waits for the scan's end while it runs. go starts another recording and
 * holds the seek until playStarted.
 */
#include "export/ORVEventNavigator.h"

#include "export/FolderEvents.h"
#include "export/GPeakDetector.h"
#include "player/MediaPlayer.h"
#include "player/ORVPlayInfo.h"
#include "player/ORVPlaybackController.h"
#include "telemetry/ORVBlackBoxData.h"

#include <QFutureWatcher>
#include <QtConcurrent/QtConcurrentRun>

namespace {

// What one pool scan hands back: the events and the thresholds it measured with, so the finished
// handler can tell whether the folder's thresholds differ from those in use.
struct Scan
{
    FolderEvents::Result result;
    ImpactThresholds thresholds;
};

// The recorder writes one recording a minute; used while the player does
// not know the length yet.
constexpr qint64 kUsualLengthMs = 60000;

} // namespace

ORVEventNavigator::ORVEventNavigator(ORVPlaybackController *controller, ORVPlayInfo *playInfo,
                                     QObject *parent)
    : QObject(parent), _controller(controller), _playInfo(playInfo),
      _scanGeneration(std::make_shared<std::atomic<quint64>>(0))
{
    // controller -> navigator
    connect(_controller, &ORVPlaybackController::extractionStarted, this,
            &ORVEventNavigator::extractionStarted);
    connect(_controller, &ORVPlaybackController::telemetryReady, this,
            &ORVEventNavigator::telemetryReady);
    connect(_controller, &ORVPlaybackController::playStarted, this,
            &ORVEventNavigator::playStarted);
}

ORVEventNavigator::~ORVEventNavigator()
{
    // A scan still running stops at its next recording; its result is dropped.
    ++*_scanGeneration;
}

ImpactThresholds ORVEventNavigator::thresholds() const
{
    // A user threshold overrides the card and the folder and puts one value on all three axes; 60
    // hundredths gives 0.60 g on X, Y and Z.
    return _user ? ImpactThresholds::uniform(*_user) : baseThresholds();
}

ImpactThresholds ORVEventNavigator::baseThresholds() const
{
    // Precedence: the card's record, then what the scan read from the folder, then the recorder's
    // defaults.
    if (_card)
        return *_card;
    if (_folderThresholds)
        return *_folderThresholds;
    return ImpactThresholds::defaults();
}

void ORVEventNavigator::setMedias(const QList<ORVMediaPtr> &medias, const QString &folder)
{
    _medias = medias;
    _folder = folder;
    // The last folder's thresholds must not carry over; the new scan reads this folder's again if
    // neither card nor user has set any.
    _folderThresholds.reset();
    _pendingStep = 0;
    _pendingSeek.reset();
    _telemetryIndex = -1;
    _current.clear();
    updateMarks();
    startScan();
    Q_EMIT thresholdsChanged(thresholds());
}

void ORVEventNavigator::setCardThresholds(const std::optional<ImpactThresholds> &thresholds)
{
    if (_card == thresholds)
        return;
    // The card counts only when it changes what is in use: with a user threshold set, or a card
    // equal to the folder's values, this returns before remeasuring or rescanning.
    const ImpactThresholds before = this->thresholds();
    _card = thresholds;
    if (this->thresholds() == before)
        return;
    remeasureCurrent();
    startScan();
    Q_EMIT thresholdsChanged(this->thresholds());
}

void ORVEventNavigator::setUserThreshold(std::optional<int> hundredths)
{
    if (_user == hundredths)
        return;
    _user = hundredths;
    remeasureCurrent();
    startScan();
    Q_EMIT thresholdsChanged(thresholds());
}

void ORVEventNavigator::startScan()
{
    // A new generation invalidates any scan still running: its cancel check fails and its finished
    // handler returns early.
    const quint64 generation = ++*_scanGeneration;
    _folderEvents.clear();
    if (_medias.isEmpty()) {
        _scanning = false;
        return;
    }
    _scanning = true;
    // The folder's config.bin is read on the pool too, and only when neither
    // the user nor the card has said.
    const std::optional<ImpactThresholds> known =
        _user || _card ? std::optional<ImpactThresholds>(thresholds()) : std::nullopt;
    auto *watcher = new QFutureWatcher<Scan>(this);
    // Runs on the GUI thread; the watcher is a child of this, so it and the connection go with the
    // navigator.
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, generation] {
        watcher->deleteLater();
        if (generation != *_scanGeneration)
            return;
        const Scan scan = watcher->result();
        _scanning = false;
        // The folder's values are adopted only while neither user nor card has spoken, and equal
        // values cause no remeasure and no signal.
        if (!_user && !_card && !(scan.thresholds == thresholds())) {
            _folderThresholds = scan.thresholds;
            // The playing recording was measured against the defaults meanwhile.
            remeasureCurrent();
            Q_EMIT thresholdsChanged(thresholds());
        }
        // Sized to the current list so every entry answers; events whose index lies outside it are
        // dropped.
        _folderEvents = QList<QList<FolderEvent>>(_medias.size());
        for (const FolderEvent &e : scan.result.events) {
            if (e.mediaIndex >= 0 && e.mediaIndex < _folderEvents.size())
                _folderEvents[e.mediaIndex].append(e);
        }
        Q_EMIT scanFinished();
        // A press that came during the scan is replayed once; exchange clears it before the step
        // runs.
        if (const int pending = std::exchange(_pendingStep, 0))
            step(pending);
    });
    const QList<ORVMediaPtr> medias = _medias;
    const QString folder = _folder;
    // The pool task holds its own reference to the counter, so the cancel check stays valid after
    // the navigator is destroyed.
    const auto current = _scanGeneration;
    watcher->setFuture(QtConcurrent::run([medias, folder, known, current, generation] {
        Scan scan;
        scan.thresholds = known ? *known : ImpactThresholds::forFolder(folder);
        scan.result = FolderEvents::scan(medias, scan.thresholds,
                                         [current, generation] { return *current == generation; });
        return scan;
    }));
}

QList<FolderEvent> ORVEventNavigator::eventsOf(qsizetype index) const
{
    return index >= 0 && index < _folderEvents.size() ? _folderEvents[index] : QList<FolderEvent>();
}

void ORVEventNavigator::extractionStarted()
{
    _telemetryIndex = -1;
    _current.clear();
    updateMarks();
}

void ORVEventNavigator::telemetryReady()
{
    const qsizetype index = _controller->mediaIndex();
    const auto data = _controller->blackBoxData();
    // Without telemetry, media or an index inside the list there are no current events, and
    // currentEvents falls back to the scan's.
    if (index < 0 || index >= _medias.size() || !data || !_controller->player()->media()) {
        _telemetryIndex = -1;
        _current.clear();
    } else {
        _telemetryIndex = index;
        // Its own telemetry, even for a rear recording whose peaks the scan
        // left to its front twin.
        _current = FolderEvents::eventsOf(index, _medias[index],
                                          GPeakDetector::detect(*data, thresholds()));
    }
    updateMarks();
}

void ORVEventNavigator::remeasureCurrent()
{
    // Only when the controller's telemetry is the playing recording's: while
    // the next one is extracted it still holds the last one's.
    if (_telemetryIndex >= 0 && _telemetryIndex == _controller->mediaIndex())
        telemetryReady();
}

void ORVEventNavigator::updateMarks()
{
    EventMarks marks;
    // Anything but a G peak is flagged as a recorder event, so the marks can show the two apart.
    for (const FolderEvent &e : _current)
        marks.append({e.position, e.kind != FolderEvent::Kind::GPeak});
    // Equal marks emit nothing, so the graph and sliders are not repainted for nothing.
    if (marks == _marks)
        return;
    _marks = marks;
    Q_EMIT marksChanged(_marks);
}

void ORVEventNavigator::playStarted()
{
    if (!_pendingSeek)
        return;
    const PendingSeek seek = *_pendingSeek;
    _pendingSeek.reset();
    // If another recording started meanwhile the seek is dropped rather than applied to the wrong
    // one.
    if (seek.index == _controller->mediaIndex())
        _controller->videoPositionSliderMoved(seek.position);
}

QList<FolderEvent> ORVEventNavigator::currentEvents() const
{
    const qsizetype index = _controller->mediaIndex();
    if (index >= 0 && index == _telemetryIndex)
        return _current;
    // The telemetry is still being extracted: what the scan found.
    return eventsOf(index);
}

double ORVEventNavigator::previousSlack() const
{
    const MediaPlayer *player = _controller->player();
    qint64 length = player->media() ? player->media()->length().intValue() : 0;
    if (length <= 0)
        length = kUsualLengthMs;
    // Positions are fractions of the recording, so the slack is too: 1500 ms of a 60000 ms
    // recording gives 0.025.
    return double(kPreviousSlackMs) / double(length);
}

bool ORVEventNavigator::next()
{
    return step(+1);
}

bool ORVEventNavigator::previous()
{
    return step(-1);
}

bool ORVEventNavigator::step(int direction)
{
    if (_medias.isEmpty())
        return false;
    // With no media in the player the in-recording search is skipped and the folder search starts
    // from an end of the list.
    const qsizetype index = _controller->player()->media() ? _controller->mediaIndex() : -1;
    const double position = _playInfo->position();
    if (index >= 0) {
        const QList<FolderEvent> here = currentEvents();
        if (direction > 0) {
            for (const FolderEvent &e : here) {
                // Strictly after: the event just landed on is not the next one.
                if (e.position > position + 1e-9) {
                    _controller->videoPositionSliderMoved(e.position);
                    return true;
                }
            }
        } else {
            // At 0.30 in a one-minute recording only events before 0.275 count, so one at 0.29
            // just landed on is passed over.
            const double before = position - previousSlack();
            for (auto it = here.crbegin(); it != here.crend(); ++it) {
                if (it->position < before) {
                    _controller->videoPositionSliderMoved(it->position);
                    return true;
                }
            }
        }
    }
    // Other recordings' events are unknown until the scan ends, so the direction is remembered and
    // true answered; a later press replaces it.
    if (_scanning) {
        _pendingStep = direction;
        return true;
    }
    if (direction > 0) {
        // From index -1 the forward search begins at the first recording.
        for (qsizetype i = index + 1; i < _folderEvents.size(); ++i) {
            if (!_folderEvents[i].isEmpty())
                return go(i, _folderEvents[i].first().position);
        }
    } else {
        // With no recording playing the backward search begins at the last entry.
        const qsizetype from = index < 0 ? _folderEvents.size() : index;
        for (qsizetype i = from - 1; i >= 0; --i) {
            if (!_folderEvents[i].isEmpty())
                return go(i, _folderEvents[i].last().position);
        }
    }
    return false;
}

bool ORVEventNavigator::go(qsizetype index, double position)
{
    _pendingSeek.reset();
    // A start the controller refuses leaves no seek pending, since it was reset above.
    if (!_controller->playAtIndex(index))
        return false;
    // A recorder event lies at the start, where the recording begins anyway.
    if (position > 0)
        _pendingSeek = PendingSeek{index, position};
    return true;
}

#include "moc_ORVEventNavigator.cpp"
