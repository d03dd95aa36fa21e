#pragma once

#include <QList>

// A mark on the timeline of the recording that plays: where an event lies,
// and whether the recorder itself saved the recording as an event or motion
// recording (marked at its start) rather than a G peak found in it.
struct EventMark
{
    double position = 0; // 0.0 to 1.0
    bool recorderEvent = false;

    bool operator==(const EventMark &) const = default;
};

using EventMarks = QList<EventMark>;
