#pragma once

#include "export/GPeakDetector.h"
#include "library/ORVMedia.h"

#include <QDateTime>
#include <QString>

// One event of a folder of recordings: a recording the recorder saved as an
// event or motion recording (at its start), or a G peak inside a recording.
struct FolderEvent
{
    enum class Kind
    {
        EventRecording,
        MotionRecording,
        GPeak
    };

    qsizetype mediaIndex = -1; // in the folder's list
    ORVMediaPtr media;
    Kind kind = Kind::GPeak;
    qint64 offsetMs = 0; // from the recording's start
    double position = 0; // in the recording, 0.0 to 1.0
    GPeak peak;          // a G peak's sample; only for Kind::GPeak

    // The recording's start from its name plus the offset, on the recorder's
    // own clock (no time zone); invalid when the name carries no valid time.
    QDateTime clockTime() const;
    // "2025-01-09 07:05:13", cut down to the second like the window's clock;
    // empty without a clock time.
    QString clockText() const;
    // "event-recording", "motion-recording" or "g-peak".
    static const char *kindName(Kind kind);
};
