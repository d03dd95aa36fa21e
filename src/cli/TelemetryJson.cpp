#include "cli/NumberText.h"
#include "cli/TelemetryFormats.h"
#include "cli/TelemetrySink.h"

#include "telemetry/ORVBlackBoxData.h"

#include <cmath>

namespace {

using numbertext::appendInteger;

const char kHex[] = "0123456789abcdef";

void appendEscape(std::string &out, unsigned char byte)
{
    out += "\\u00";
    out += kHex[byte >> 4];
    out += kHex[byte & 0xf];
}

void appendString(std::string &out, const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    out += '"';
    for (const char c : utf8) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20) {
            appendEscape(out, byte);
        } else {
            out += c;
        }
    }
    out += '"';
}

// A recorder char field as a one-character string. The byte is read as the
// code point of the same value and escaped unless it is printable ASCII, so a
// NUL or a stray high byte still gives valid JSON (and never invalid UTF-8).
void appendChar(std::string &out, char c)
{
    const auto byte = static_cast<unsigned char>(c);
    out += '"';
    if (c == '"' || c == '\\') {
        out += '\\';
        out += c;
    } else if (byte < 0x20 || byte >= 0x7f) {
        appendEscape(out, byte);
    } else {
        out += c;
    }
    out += '"';
}

// JSON has no NaN or infinity; a damaged record may hold them.
void appendDouble(std::string &out, double value)
{
    if (std::isfinite(value))
        numbertext::appendShortest(out, value);
    else
        out += "null";
}

class ObjectWriter
{
public:
    explicit ObjectWriter(std::string &out) : m_out(out) { m_out += '{'; }
    ~ObjectWriter() { m_out += '}'; }
    ObjectWriter(const ObjectWriter &) = delete;
    ObjectWriter &operator=(const ObjectWriter &) = delete;

    std::string &key(const char *name)
    {
        if (!m_first)
            m_out += ',';
        m_first = false;
        m_out += '"';
        m_out += name;
        m_out += "\":";
        return m_out;
    }
    template <typename Integer> void integer(const char *name, Integer value)
    {
        appendInteger(key(name), value);
    }
    void real(const char *name, double value) { appendDouble(key(name), value); }
    void character(const char *name, char value) { appendChar(key(name), value); }

private:
    std::string &m_out;
    bool m_first = true;
};

// Each list lets the sink take its text before an entry, when the one before
// is closed.
void appendGSensors(TelemetrySink &sink, const QList<ORVGSensor> &samples)
{
    std::string &out = sink.text();
    for (qsizetype i = 0; i < samples.size(); ++i) {
        sink.rowDone();
        out += i == 0 ? "\n[" : ",\n[";
        appendDouble(out, double(samples[i].x()));
        out += ',';
        appendDouble(out, double(samples[i].y()));
        out += ',';
        appendDouble(out, double(samples[i].z()));
        out += ']';
    }
}

void appendGSensorRecords(TelemetrySink &sink, const QList<ORVAviGSensorData> &records)
{
    std::string &out = sink.text();
    for (qsizetype i = 0; i < records.size(); ++i) {
        sink.rowDone();
        out += i == 0 ? "\n" : ",\n";
        const _AVI_GSENSOR_DATA_T &r = records[i].data();
        ObjectWriter o(out);
        o.integer("nTimestamp", r.nTimestamp);
        o.integer("xAxis", r.xAxis);
        o.integer("yAxis", r.yAxis);
        o.integer("zAxis", r.zAxis);
        o.integer("nTemperature", r.nTemperature);
    }
}

void appendGpsRecords(TelemetrySink &sink, const QList<ORVAviGpsData> &records)
{
    std::string &out = sink.text();
    for (qsizetype i = 0; i < records.size(); ++i) {
        sink.rowDone();
        out += i == 0 ? "\n" : ",\n";
        const _AVI_GPS_DATA_T &r = records[i].data();
        ObjectWriter o(out);
        o.integer("nTimestamp", r.nTimestamp);
        o.integer("dwExtLength", r.dwExtLength);
        o.integer("nQualityIndicator", r.nQualityIndicator);
        o.real("fLatitude", r.fLatitude);
        o.real("fLongitude", r.fLongitude);
        o.real("fSpeed", r.fSpeed);
        o.character("KM", r.KM);
    }
}

void appendTime(std::string &out, const _SYSTEMTIME &t)
{
    ObjectWriter o(out);
    o.integer("wYear", t.wYear);
    o.integer("wMonth", t.wMonth);
    o.integer("wDayOfWeek", t.wDayOfWeek);
    o.integer("wDay", t.wDay);
    o.integer("wHour", t.wHour);
    o.integer("wMinute", t.wMinute);
    o.integer("wSecond", t.wSecond);
    o.integer("wMilliseconds", t.wMilliseconds);
}

void appendFixes(TelemetrySink &sink, const QList<ORVGpsData> &fixes)
{
    std::string &out = sink.text();
    for (qsizetype i = 0; i < fixes.size(); ++i) {
        sink.rowDone();
        out += i == 0 ? "\n" : ",\n";
        const ORVGpsData &f = fixes[i];
        ObjectWriter o(out);
        std::string &used = o.key("SatelliteUsed");
        used += '[';
        for (int k = 0; k < 12; ++k) {
            if (k > 0)
                used += ',';
            appendInteger(used, f.SatelliteUsedAtIndex(k));
        }
        used += ']';
        o.character("NS", f.NS());
        o.character("EW", f.EW());
        o.integer("Enable_GNGNS", f.Enable_GNGNS());
        o.integer("Enable_GNGSA", f.Enable_GNGSA());
        o.integer("Cnt_GNGSA", f.Cnt_GNGSA());
        o.integer("SatelliteCount", f.SatelliteCount());
        o.integer("SatelliteUsedCount", f.SatelliteUsedCount());
        o.integer("SatelliteUsedCount_GPS", f.SatelliteUsedCount_GPS());
        o.integer("SatelliteUsedCount_GLONASS", f.SatelliteUsedCount_GLONASS());
        o.real("PDOP", f.PDOP());
        o.real("HDOP", f.HDOP());
        o.real("VDOP", f.VDOP());
        o.real("Latitude", f.Latitude());
        o.real("Longitude", f.Longitude());
        o.real("SpeedOverGround", f.SpeedOverGround());
        o.real("CourseOverGround", f.CourseOverGround());
        appendTime(o.key("Now"), f.Now());
    }
}

} // namespace

void telemetryJson(TelemetrySink &sink, const ORVBlackBoxData &data, const QString &path,
                   bool result)
{
    std::string &out = sink.text();
    out += "{\"file\":";
    appendString(out, path);
    out += ",\n\"result\":";
    out += result ? "true" : "false";
    out += ",\n\"gsensors\":[";
    appendGSensors(sink, data.m_GSensors());
    out += "],\n\"gsensorRecords\":[";
    appendGSensorRecords(sink, data.m_vGSensorData());
    out += "],\n\"gpsRecords\":[";
    appendGpsRecords(sink, data.m_vGpsData());
    out += "],\n\"fixes\":[";
    appendFixes(sink, data.m_NMEAs());
    out += "]}\n";
}
