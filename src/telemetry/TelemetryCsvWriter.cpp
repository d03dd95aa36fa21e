/*
 * Writes the telemetry CSV one row at a time. Each row turns its sample index into a play position
 * and asks TelemetryReadout for the G-sensor and GPS values there, so the numbers match the
 * display. The speed unit text is converted once, at construction.
 */
#include "telemetry/TelemetryCsvWriter.h"

#include "common/NumberText.h"
#include "telemetry/ORVBlackBoxData.h"
#include "telemetry/TelemetryReadout.h"

using numbertext::appendFixed;
using numbertext::appendInteger;

TelemetryCsvWriter::TelemetryCsvWriter(const ORVBlackBoxData &data, bool mileDisplay)
    : m_data(data), m_mileDisplay(mileDisplay),
      m_unit(TelemetryReadout::speedUnit(mileDisplay).toStdString())
{}

qsizetype TelemetryCsvWriter::rowCount() const
{
    return m_data.m_GSensors().size();
}

void TelemetryCsvWriter::appendRow(std::string &out, qsizetype index) const
{
    // Index 3 of 10 rows gives 0.3. indexForPosition maps that back to sample 3, and to the GPS
    // entry at the same fraction of its own list.
    const double position = double(index) / double(rowCount());
    const TelemetryReadout::GSensor g = TelemetryReadout::gsensorAt(m_data, position);
    const TelemetryReadout::Gps gps = TelemetryReadout::gpsAt(m_data, position, m_mileDisplay);

    appendInteger(out, index);
    out += ',';
    numbertext::appendShortest(out, position);
    for (const float axis : {g.x, g.y, g.z}) {
        out += ',';
        appendFixed(out, double(axis), 2);
    }
    out += ',';
    if (gps.hasRecord) {
        appendFixed(out, gps.latitude, 4);
        out += ',';
        appendFixed(out, gps.longitude, 4);
        out += ',';
        appendInteger(out, gps.speed);
        out += ',';
        out += m_unit;
    } else {
        // Four empty fields keep the eleven columns of the header.
        out += ",,,";
    }
    out += ',';
    if (gps.hasFix) {
        appendFixed(out, gps.hdop, 1);
        out += ',';
        appendInteger(out, gps.satellites);
    } else {
        out += ',';
    }
    out += '\n';
}
