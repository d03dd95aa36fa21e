#pragma once

#include "library/ORVMedia.h"

#include <QList>
#include <QString>

#include <cstdint>
#include <functional>

// Clock times are microseconds on the recorder's own clock, counted as if it
// were UTC: the names carry no zone, and a clip must not jump at a change of
// daylight saving time.
struct ClipSegment
{
    QString frontPath;
    QString rearPath;         // empty when the folder holds no rear recording of it
    std::int64_t fileStartUs; // the clock time in the recording's name
    std::int64_t durationUs;  // the recording's length
    std::int64_t fromUs;      // the clock span the clip takes from it: [fromUs, toUs)
    std::int64_t toUs;
};

// Which recordings a clock-time range needs, and which part of each. The
// recorder writes one file a minute and the next one starts where the last
// ended, but a file may run a little over its minute: each instant is taken
// from one recording only (the one that started first), so a boundary has
// neither a gap nor a doubled second.
class ClipPlan
{
public:
    struct Result
    {
        QList<ClipSegment> segments;
        QString error;
        explicit operator bool() const { return error.isEmpty(); }
    };

    // A recording's length in microseconds; negative when it cannot be read.
    using DurationProbe = std::function<std::int64_t(const QString &path)>;

    // recordings: a folder's recordings in recording order, both channels.
    static Result make(const QList<ORVMediaPtr> &recordings, std::int64_t startUs,
                       std::int64_t endUs, const DurationProbe &durationUs);

    // The clock time in a recording's name; false when it carries none.
    static bool clockTimeUs(const ORVMedia &media, std::int64_t *us);

    // The rear recording that belongs to a front one: the same name with "_R".
    static QString rearPathFor(const QString &frontPath);
};
