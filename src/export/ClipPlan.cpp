/*
 * Turns a clock-time range into the ordered front recordings that cover it and the span each one
 * gives, with the matching rear file found by name. Start times come from the clock fields in the
 * names, and lengths come from the caller's probe.
 */
#include "export/ClipPlan.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace {

// Recordings that start this long before the range may still reach into it;
// the recorder's files are a minute long, event files shorter.
constexpr std::int64_t kLookBackUs = 10LL * 60 * 1000 * 1000;

} // namespace

bool ClipPlan::clockTimeUs(const ORVMedia &media, std::int64_t *us)
{
    const QDate date(media.year(), media.month(), media.day());
    const QTime time(media.hour(), media.minute(), media.second());
    // A name with month 13, for example, gives an invalid date and no clock time.
    if (!date.isValid() || !time.isValid())
        return false;
    *us = QDateTime(date, time, Qt::UTC).toMSecsSinceEpoch() * 1000;
    return true;
}

QString ClipPlan::rearPathFor(const QString &frontPath)
{
    const QFileInfo info(frontPath);
    QString base = info.completeBaseName();
    // Both a_F.mp4 and a.mp4 lead to a_R.mp4; the rear path is empty unless that file exists.
    if (base.endsWith(QLatin1String("_F"), Qt::CaseInsensitive))
        base.chop(2);
    const QString rear = info.dir().filePath(base + QLatin1String("_R.") + info.suffix());
    return QFileInfo(rear).isFile() ? rear : QString();
}

ClipPlan::Result ClipPlan::make(const QList<ORVMediaPtr> &recordings, std::int64_t startUs,
                                std::int64_t endUs, const DurationProbe &durationUs)
{
    Result result;
    if (endUs <= startUs) {
        result.error = QStringLiteral("the end must come after the start");
        return result;
    }
    // The rear channel follows its front recording; only front (or unmarked)
    // recordings decide what covers the range.
    struct Candidate
    {
        ORVMediaPtr media;
        std::int64_t startUs;
    };
    QList<Candidate> candidates;
    for (const ORVMediaPtr &media : recordings) {
        std::int64_t at = 0;
        // Null entries, rear recordings and names without a valid time are skipped.
        if (!media || media->isRearMedia() || !clockTimeUs(*media, &at))
            continue;
        // The recordings kept are those that start in [startUs − 10 min, endUs).
        if (at >= endUs || at < startUs - kLookBackUs)
            continue;
        candidates.append({media, at});
    }
    // stable_sort keeps the given order among equal start times, so the recording listed first
    // takes the shared span.
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const Candidate &a, const Candidate &b) { return a.startUs < b.startUs; });

    std::int64_t coveredTo = startUs;
    for (const Candidate &candidate : candidates) {
        const std::int64_t length = durationUs(candidate.media->path());
        // Unreadable recordings, with a length of 0 or less, are passed over, so a later recording
        // may fill their span.
        if (length <= 0)
            continue;
        const std::int64_t from = std::max(candidate.startUs, coveredTo);
        const std::int64_t to = std::min(candidate.startUs + length, endUs);
        // For a range [0 s, 120 s), a file at 0 s of 61 s and one at 60 s of 60 s give [0, 61) and
        // [61, 120). A recording wholly inside what is covered already gives from ≥ to and is
        // skipped.
        if (from >= to)
            continue;
        // What an earlier recording already covers is not taken again.
        ClipSegment segment{candidate.media->path(),
                            rearPathFor(candidate.media->path()),
                            candidate.startUs,
                            length,
                            from,
                            to};
        result.segments.append(segment);
        coveredTo = to;
    }
    // A gap between recordings is not an error; only a range with no segment at all fails.
    if (result.segments.isEmpty())
        result.error = QStringLiteral("no recording covers the range");
    return result;
}
