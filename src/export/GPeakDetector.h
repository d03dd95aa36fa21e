#pragma once

#include "export/ImpactThresholds.h"
#include "telemetry/TelemetryRecords.h"

#include <QList>

class ORVBlackBoxData;

// One G peak of a recording: the sample that departs most from its axis's
// running baseline among the samples of one impact.
struct GPeak
{
    qsizetype index = 0;  // into the recording's G-sensor samples
    qint64 offsetMs = 0;  // from the recording's first sample
    double position = 0;  // where the player shows this sample, 0.0 to 1.0
    char axis = 'x';      // the axis of the largest departure
    double departure = 0; // sample minus baseline on that axis, in g
    double value = 0;     // the sample on that axis, in g

    bool operator==(const GPeak &) const = default;
};

// Finds the impacts in a recording's G-sensor samples. Each axis is measured
// against its running baseline, the median of the samples within ±2 s, which
// takes out gravity and the tilt the recorder is mounted at; a sample whose
// departure from it exceeds the axis's threshold is part of an impact, and
// such samples less than 2 s apart are one impact, reported at its largest
// departure (in g, whichever axis).
class GPeakDetector
{
public:
    static constexpr qint64 kBaselineHalfWindowMs = 2000;
    static constexpr qint64 kMergeGapMs = 2000;
    // The recorder samples ten times a second; used when the samples come
    // without their times.
    static constexpr qint64 kSampleIntervalMs = 100;

    // timesMs holds each sample's time on the recorder's clock; when it does
    // not match the samples, they are taken as 100 ms apart. A clock that
    // steps back is held where it was.
    static QList<GPeak> detect(const QList<ORVGSensor> &samples, const QList<qint64> &timesMs,
                               const ImpactThresholds &thresholds);
    static QList<GPeak> detect(const ORVBlackBoxData &data, const ImpactThresholds &thresholds);

    // The position the player shows sample `index` of `count` at: the middle
    // of its share, so that the display picks this very sample there.
    static double positionOfSample(qsizetype index, qsizetype count);
};
