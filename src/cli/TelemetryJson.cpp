/*
 * Renders one recording's telemetry as a single JSON object, written through a JsonWriter into a
 * TelemetrySink. The object holds the file path, the result flag and four arrays taken from
 * ORVBlackBoxData: raw G-sensor samples, G-sensor records, GPS records and NMEA fixes.
 * telemetryJson writes each key itself and then hands the same writer to one helper per list. Each
 * helper opens and closes its own array, so it must be called right after a key. Record keys
 * repeat the recorder structs' field names, so the output keeps the recorder's own layout.
 */
#include "cli/JsonWriter.h"
#include "cli/TelemetryFormats.h"

#include "telemetry/ORVBlackBoxData.h"

namespace {

// A recorder char field as a one-character string: the byte is read as the
// code point of the same value, so a NUL or a stray high byte still gives
// valid JSON.
void writeChar(JsonWriter &json, char c)
{
    // Going through unsigned char keeps bytes 0x80–0xFF as U+0080–U+00FF; a signed char would
    // otherwise reach QChar as a negative value.
    const QChar code(static_cast<unsigned char>(c));
    // The view points at the local QChar, so it is valid only for this call.
    json.string(QStringView(&code, 1));
}

// Each sample becomes a three-number array; samples (1,2,3) and (4,5,6) give [[1,2,3],[4,5,6]],
// and an empty list gives [].
void writeGSensors(JsonWriter &json, const QList<ORVGSensor> &samples)
{
    json.beginArray();
    for (const ORVGSensor &s : samples)
        json.beginArray()
            .number(double(s.x()))
            .number(double(s.y()))
            .number(double(s.z()))
            .endArray();
    json.endArray();
}

// One object per record, with the struct's five fields under their own names and values
// unconverted.
void writeGSensorRecords(JsonWriter &json, const QList<ORVAviGSensorData> &records)
{
    json.beginArray();
    for (const ORVAviGSensorData &record : records) {
        const _AVI_GSENSOR_DATA_T &r = record.data();
        json.beginObject()
            .key("nTimestamp")
            .number(r.nTimestamp)
            .key("xAxis")
            .number(r.xAxis)
            .key("yAxis")
            .number(r.yAxis)
            .key("zAxis")
            .number(r.zAxis)
            .key("nTemperature")
            .number(r.nTemperature)
            .endObject();
    }
    json.endArray();
}

// KM is a char and goes out as a one-character string, not as a number; the floats are widened to
// double for the writer.
void writeGpsRecords(JsonWriter &json, const QList<ORVAviGpsData> &records)
{
    json.beginArray();
    for (const ORVAviGpsData &record : records) {
        const _AVI_GPS_DATA_T &r = record.data();
        json.beginObject()
            .key("nTimestamp")
            .number(r.nTimestamp)
            .key("dwExtLength")
            .number(r.dwExtLength)
            .key("nQualityIndicator")
            .number(r.nQualityIndicator)
            .key("fLatitude")
            .number(double(r.fLatitude))
            .key("fLongitude")
            .number(double(r.fLongitude))
            .key("fSpeed")
            .number(double(r.fSpeed))
            .key("KM");
        writeChar(json, r.KM);
        json.endObject();
    }
    json.endArray();
}

// The time is written field by field, with no conversion to a date string; the caller writes its
// key first.
void writeTime(JsonWriter &json, const _SYSTEMTIME &t)
{
    json.beginObject()
        .key("wYear")
        .number(t.wYear)
        .key("wMonth")
        .number(t.wMonth)
        .key("wDayOfWeek")
        .number(t.wDayOfWeek)
        .key("wDay")
        .number(t.wDay)
        .key("wHour")
        .number(t.wHour)
        .key("wMinute")
        .number(t.wMinute)
        .key("wSecond")
        .number(t.wSecond)
        .key("wMilliseconds")
        .number(t.wMilliseconds)
        .endObject();
}

void writeFixes(JsonWriter &json, const QList<ORVGpsData> &fixes)
{
    json.beginArray();
    for (const ORVGpsData &f : fixes) {
        json.beginObject().key("SatelliteUsed").beginArray();
        // Always twelve entries, indices 0 to 11, whatever SatelliteUsedCount says.
        for (int k = 0; k < 12; ++k)
            json.number(f.SatelliteUsedAtIndex(k));
        json.endArray().key("NS");
        writeChar(json, f.NS());
        json.key("EW");
        writeChar(json, f.EW());
        json.key("Enable_GNGNS")
            .number(f.Enable_GNGNS())
            .key("Enable_GNGSA")
            .number(f.Enable_GNGSA())
            .key("Cnt_GNGSA")
            .number(f.Cnt_GNGSA())
            .key("SatelliteCount")
            .number(f.SatelliteCount())
            .key("SatelliteUsedCount")
            .number(f.SatelliteUsedCount())
            .key("SatelliteUsedCount_GPS")
            .number(f.SatelliteUsedCount_GPS())
            .key("SatelliteUsedCount_GLONASS")
            .number(f.SatelliteUsedCount_GLONASS())
            .key("PDOP")
            .number(double(f.PDOP()))
            .key("HDOP")
            .number(double(f.HDOP()))
            .key("VDOP")
            .number(double(f.VDOP()))
            .key("Latitude")
            .number(double(f.Latitude()))
            .key("Longitude")
            .number(double(f.Longitude()))
            .key("SpeedOverGround")
            .number(double(f.SpeedOverGround()))
            .key("CourseOverGround")
            .number(double(f.CourseOverGround()))
            .key("Now");
        writeTime(json, f.Now());
        json.endObject();
    }
    json.endArray();
}

} // namespace

// Keys come out in the order file, result, gsensors, gsensorRecords, gpsRecords, fixes; result is
// written exactly as the caller passes it.
void telemetryJson(TelemetrySink &sink, const ORVBlackBoxData &data, const QString &path,
                   bool result)
{
    // One line per list entry: the lists' elements sit at the second level.
    JsonWriter json(sink, {.lineDepth = 2});
    json.beginObject().key("file").string(path).key("result").boolean(result);
    json.key("gsensors");
    writeGSensors(json, data.m_GSensors());
    json.key("gsensorRecords");
    writeGSensorRecords(json, data.m_vGSensorData());
    json.key("gpsRecords");
    writeGpsRecords(json, data.m_vGpsData());
    json.key("fixes");
    writeFixes(json, data.m_NMEAs());
    json.endObject();
    // Appended straight to the sink's text rather than through the writer, so the output ends with
    // a line break after the closing brace.
    sink.text() += '\n';
}
