#include "export/FolderEvents.h"

#include "telemetry/ORVBlackBoxData.h"

#include <QFile>
#include <QSet>
#include <QThread>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentMap>

#include <atomic>
#include <numeric>
#include <vector>

namespace {

struct Extracted
{
    QList<GPeak> peaks;
    QString openError;
};

// The path of the front recording of the same moment, for a rear one.
QString frontTwinPath(const ORVMedia &media)
{
    if (!media.isRearMedia())
        return {};
    QString path = media.path();
    // The rule that made it rear: the name ends in "_R.avi", any case.
    const qsizetype at = path.size() - 6;
    path[at + 1] = path[at + 1] == u'r' ? u'f' : u'F';
    return path;
}

} // namespace

QList<bool> FolderEvents::telemetryTwins(const QList<ORVMediaPtr> &medias)
{
    QSet<QString> paths;
    for (const ORVMediaPtr &m : medias)
        paths.insert(m->path());
    QList<bool> twins;
    twins.reserve(medias.size());
    for (const ORVMediaPtr &m : medias) {
        const QString front = frontTwinPath(*m);
        twins.append(!front.isEmpty() && paths.contains(front));
    }
    return twins;
}

QList<FolderEvent> FolderEvents::eventsOf(qsizetype mediaIndex, const ORVMediaPtr &media,
                                          const QList<GPeak> &peaks)
{
    QList<FolderEvent> events;
    FolderEvent base;
    base.mediaIndex = mediaIndex;
    base.media = media;
    if (media->isEventMedia() || media->isMotionMedia()) {
        FolderEvent e = base;
        e.kind = media->isEventMedia() ? FolderEvent::Kind::EventRecording
                                       : FolderEvent::Kind::MotionRecording;
        events.append(e);
    }
    for (const GPeak &peak : peaks) {
        FolderEvent e = base;
        e.kind = FolderEvent::Kind::GPeak;
        e.offsetMs = peak.offsetMs;
        e.position = peak.position;
        e.peak = peak;
        events.append(e);
    }
    return events;
}

FolderEvents::Result FolderEvents::scan(const QList<ORVMediaPtr> &medias,
                                        const ImpactThresholds &thresholds,
                                        const std::function<bool()> &keepGoing)
{
    const QList<bool> twins = telemetryTwins(medias);
    std::atomic<bool> calledOff{false};
    const auto extract = [&](qsizetype i) {
        Extracted out;
        if (twins[i] || calledOff.load(std::memory_order_relaxed))
            return out;
        if (keepGoing && !keepGoing()) {
            calledOff = true;
            return out;
        }
        // One store per recording, dropped as soon as its peaks are known, so
        // memory stays that of a few recordings whatever the folder holds.
        ORVBlackBoxData data;
        data.ExtractStreamInformation(QFile::encodeName(medias[i]->path()).constData(),
                                      &out.openError);
        out.peaks = GPeakDetector::detect(data, thresholds);
        return out;
    };
    std::vector<qsizetype> indexes(std::size_t(medias.size()));
    std::iota(indexes.begin(), indexes.end(), qsizetype(0));
    // A pool of our own: the scan may itself run on the global pool, whose
    // threads must not all wait on work queued behind them.
    QThreadPool pool;
    pool.setMaxThreadCount(std::max(1, QThread::idealThreadCount()));
    const QList<Extracted> extracted =
        QtConcurrent::blockingMapped<QList<Extracted>>(&pool, indexes, extract);

    Result result;
    result.complete = !calledOff;
    for (qsizetype i = 0; i < medias.size(); ++i) {
        if (!extracted[i].openError.isEmpty())
            result.problems.append({medias[i]->path(), extracted[i].openError});
        result.events += eventsOf(i, medias[i], extracted[i].peaks);
    }
    return result;
}
