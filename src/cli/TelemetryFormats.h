#pragma once

#include <QString>

#include <string>

class ORVBlackBoxData;

// The three renderings of `orv-cli telemetry`, as UTF-8 text.

// Every list of the store as one JSON object.
std::string telemetryJson(const ORVBlackBoxData &data, const QString &path, bool result);

// What the main window shows at each G-sensor sample, one row per sample.
std::string telemetryCsv(const ORVBlackBoxData &data, bool mileDisplay);

// A GPX 1.1 track with one point per GPS record.
std::string telemetryGpx(const ORVBlackBoxData &data, const QString &path);
