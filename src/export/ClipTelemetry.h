#pragma once

#include "export/ClipPlan.h"
#include "telemetry/ORVBlackBoxData.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <cstdint>
#include <memory>
#include <string>

// The telemetry of a clip's recordings, each row placed on the clock: a row at
// play position p of a recording stands at the recording's start plus p times
// its length, as the window shows it. Only the rows inside each segment's span
// count, so the sidecars cover exactly the clip.
class ClipTelemetry
{
public:
    // Reads the telemetry of every segment's front recording. A recording
    // without telemetry just gives no rows.
    void load(const QList<ClipSegment> &segments);

    // The `orv-cli telemetry` columns with each row's clock time in front.
    std::string csv(bool mileDisplay) const;
    // A GPX 1.1 track of the GPS records in the range.
    std::string gpx(const QString &trackName) const;
    // What the overlay draws at a clock time: the time, the speed and the position.
    QByteArray overlayText(std::int64_t clockUs, bool mileDisplay) const;

    // "2025-01-09 07:05:03.100"
    static std::string clockText(std::int64_t clockUs, bool withMilliseconds);

private:
    struct Part
    {
        ClipSegment segment;
        std::shared_ptr<ORVBlackBoxData> data;
    };
    const Part *partAt(std::int64_t clockUs) const;

    QList<Part> m_parts;
};
