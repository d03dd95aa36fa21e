#pragma once

#include <QString>

// The texts beside the position slider: the time played over the length
// ("0:05 / 1:00"), and the time of day the picture shows ("07:05:08"): the
// recording's start, which the recorder writes into the file name, plus the
// time played. Both count whole seconds, cut down, so the two agree.
struct ORVTimeReadout
{
    // "m:ss" under an hour, "h:mm:ss" from an hour on.
    static QString durationText(qint64 milliseconds);
    // Empty while the length is not known.
    static QString elapsedText(double position, qint64 lengthMs);
    // Empty when the file name carries no start time. Past midnight the
    // clock goes round to 00:00:00.
    static QString clockText(const QString &path, double position, qint64 lengthMs);
};
