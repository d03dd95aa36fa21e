#include "cli/NumberText.h"
#include "cli/TelemetryFormats.h"
#include "cli/TelemetrySink.h"

#include "telemetry/ORVBlackBoxData.h"
#include "telemetry/TelemetryReadout.h"

using numbertext::appendFixed;
using numbertext::appendInteger;

// Locale-free number conversion, row by row into the sink: an hour of
// telemetry is 36,000 rows.
void telemetryCsv(TelemetrySink &sink, const ORVBlackBoxData &data, bool mileDisplay)
{
    const QList<ORVGSensor> &samples = data.m_GSensors();
    const qsizetype n = samples.size();
    const std::string unit = TelemetryReadout::speedUnit(mileDisplay).toStdString();

    std::string &out = sink.text();
    out += "index,position,x,y,z,latitude,longitude,speed,speed_unit,hdop,satellites\n";
    for (qsizetype i = 0; i < n; ++i) {
        const double position = double(i) / double(n);
        const TelemetryReadout::GSensor g = TelemetryReadout::gsensorAt(samples, position);
        const TelemetryReadout::Gps gps =
            TelemetryReadout::gpsAt(data.m_vGpsData(), data.m_NMEAs(), position, mileDisplay);

        appendInteger(out, i);
        out += ',';
        numbertext::appendShortest(out, position);
        out += ',';
        appendFixed(out, double(g.x), 2);
        out += ',';
        appendFixed(out, double(g.y), 2);
        out += ',';
        appendFixed(out, double(g.z), 2);
        out += ',';
        if (gps.hasRecord) {
            appendFixed(out, gps.latitude, 4);
            out += ',';
            appendFixed(out, gps.longitude, 4);
            out += ',';
            appendInteger(out, gps.speed);
            out += ',';
            out += unit;
        } else {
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
        sink.rowDone();
    }
}
