#pragma once

#include <QString>

class ORVBlackBoxData;
class TelemetrySink;

// The three renderings of `orv-cli telemetry`, as UTF-8 text written to the
// sink as it is made.

// Every list of the store as one JSON object.
void telemetryJson(TelemetrySink &sink, const ORVBlackBoxData &data, const QString &path,
                   bool result);

// What the main window shows at each G-sensor sample, one row per sample.
void telemetryCsv(TelemetrySink &sink, const ORVBlackBoxData &data, bool mileDisplay);

// A GPX 1.1 track with one point per GPS record.
void telemetryGpx(TelemetrySink &sink, const ORVBlackBoxData &data, const QString &path);
