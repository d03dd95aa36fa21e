#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>

#include <cstdint>

// Writes RIFF/AVI bytes with the recorder's telemetry the way the recorder
// lays it out: a top-level "JUNK" chunk whose size field is the countdown
// (24 bytes per G-sensor record), followed by "0GPS" and "0GDA" records that
// carry no size field of their own. Used by the tests, the fuzz seed corpus,
// the benchmarks and the sample-card maker.
namespace avi {

struct GpsRecord
{
    std::int64_t timestamp = 0;
    std::int32_t quality = 1;
    double latitude = 0;  // ddmm.mmmm
    double longitude = 0; // dddmm.mmmm
    double speed = 0;
    char km = '9';   // '1' marks mi/h
    QByteArray text; // NMEA lines, usually each ended by CR LF
};

struct GSensorRecord
{
    std::int64_t timestamp = 0;
    std::int32_t x = 0; // 1/256 g
    std::int32_t y = 0;
    std::int32_t z = 0;
    std::int32_t temperature = 0;
};

// "0GPS", the 48-byte header, the text, and a pad byte when the text is odd.
// extLengthOverride replaces dwExtLength (to build broken records).
QByteArray gpsRecord(const GpsRecord &record, qint64 extLengthOverride = -1);
// "0GDA" and the 24-byte record.
QByteArray gsensorRecord(const GSensorRecord &record);

// A generic chunk: identifier, little-endian size, payload, pad byte when odd.
QByteArray chunk(const char (&id)[5], const QByteArray &payload);

// Accumulates telemetry records in file order.
class TelemetryBuilder
{
public:
    void addGps(const GpsRecord &record) { m_records += gpsRecord(record); }
    void addGSensor(const GSensorRecord &record)
    {
        m_records += gsensorRecord(record);
        ++m_gsensorCount;
    }
    void addRaw(const QByteArray &bytes) { m_records += bytes; }

    int gsensorCount() const { return m_gsensorCount; }
    const QByteArray &records() const { return m_records; }

    // "JUNK", the countdown (24 per G-sensor record unless given), the records.
    QByteArray junkChunk(qint64 countdownOverride = -1) const;

private:
    QByteArray m_records;
    int m_gsensorCount = 0;
};

// "RIFF", size, form type, then the given top-level chunks as they are.
QByteArray riff(const QList<QByteArray> &chunks, const char (&form)[5] = "AVI ");

// Where and when a drive stands. driveOn() moves it on, so that the
// recordings of one card continue one route.
struct Drive
{
    std::int64_t clockMs = 1000; // the recorder's millisecond clock
    QDateTime utc = QDateTime(QDate(2025, 1, 9), QTime(7, 5, 3), Qt::UTC);
    double latitude = 3723.4567;   // ddmm.mmmm, unsigned
    double longitude = 12658.1234; // dddmm.mmmm, unsigned
    bool southWest = false;
    double heading = 45; // degrees clockwise from north
};

// Metres along a meridian per degree of latitude, near enough for test drives.
constexpr double kMetresPerDegree = 111320.0;

// ddmm.mmmm (unsigned, as the recorder writes it) in decimal degrees.
double nmeaToDegrees(double v);

// Appends `seconds` of driving in the recorder's order: ten G-sensor samples,
// 100 ms apart, then the GPS record of that second (GGA, RMC and a GNGSA pair).
// The G-sensor sees the speed and heading changes along the way.
void driveOn(TelemetryBuilder &builder, Drive &drive, int seconds);

// A plausible drive of `seconds` from the given place, starting at startMs on
// the recorder's clock and at 2025-01-09 07:05:03 UTC.
TelemetryBuilder plausibleDrive(int seconds, std::int64_t startMs = 1000,
                                double startLat = 3723.4567, double startLon = 12658.1234,
                                bool southWest = false);

} // namespace avi
