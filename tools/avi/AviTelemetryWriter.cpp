/*
 * Builds recorder AVI bytes: appendLE writes numbers little-endian, gpsRecord and gsensorRecord
 * make the tagged records, TelemetryBuilder gathers them for junkChunk, and riff wraps the chunks.
 * driveOn synthesises a drive: for each second it makes ten G-sensor samples from smooth functions
 * of time, then takes a step along the heading and writes a GPS record with four NMEA sentences.
 * Drive carries the position, heading and both clocks from one call to the next, so recordings
 * made one after another continue one route.
 */
#include "AviTelemetryWriter.h"

#include <QDateTime>

#include <cmath>
#include <cstring>

namespace avi {

namespace {

// Copies the value's bits into a 64-bit word and emits sizeof(T) bytes, lowest first, so a double
// goes out as its bit pattern; T must be 8 bytes or fewer.
template <typename T> void appendLE(QByteArray &out, T value)
{
    std::uint64_t v = 0;
    std::memcpy(&v, &value, sizeof(T));
    for (std::size_t i = 0; i < sizeof(T); ++i)
        out.append(static_cast<char>((v >> (8 * i)) & 0xff));
}

// XOR of every byte between "$" and "*", written as two upper-case hex digits: a sum of 0xA
// becomes "0A".
QByteArray withChecksum(const QByteArray &body)
{
    std::uint8_t sum = 0;
    for (char c : body)
        sum ^= static_cast<std::uint8_t>(c);
    return "$" + body + "*" + QByteArray::number(sum, 16).toUpper().rightJustified(2, '0') + "\r\n";
}

// Zero-padded on the left: 123.4567 with 4 decimals and width 9 gives "0123.4567", while a width
// of 1 fixes only the decimals.
QByteArray fixed(double v, int decimals, int width)
{
    return QByteArray::number(v, 'f', decimals).rightJustified(width, '0');
}

} // namespace

QByteArray gpsRecord(const GpsRecord &record, qint64 extLengthOverride)
{
    QByteArray out("0GPS");
    const auto extLength =
        static_cast<std::uint32_t>(extLengthOverride >= 0 ? extLengthOverride : record.text.size());
    appendLE<std::int64_t>(out, record.timestamp);
    appendLE<std::uint32_t>(out, extLength);
    appendLE<std::int32_t>(out, record.quality);
    appendLE<double>(out, record.latitude);
    appendLE<double>(out, record.longitude);
    appendLE<double>(out, record.speed);
    out.append(record.km);
    out.append(QByteArray(7, '\0')); // the first bytes of RawData, before the text
    out.append(record.text);
    if (record.text.size() % 2)
        out.append('\0');
    return out;
}

QByteArray gsensorRecord(const GSensorRecord &record)
{
    QByteArray out("0GDA");
    appendLE<std::int64_t>(out, record.timestamp);
    appendLE<std::int32_t>(out, record.x);
    appendLE<std::int32_t>(out, record.y);
    appendLE<std::int32_t>(out, record.z);
    appendLE<std::int32_t>(out, record.temperature);
    return out;
}

QByteArray chunk(const char (&id)[5], const QByteArray &payload)
{
    QByteArray out(id, 4);
    // The size field holds the unpadded payload size: a 5-byte payload gives size 5 and 14 bytes
    // in all.
    appendLE<std::uint32_t>(out, static_cast<std::uint32_t>(payload.size()));
    out += payload;
    if (payload.size() % 2)
        out.append('\0');
    return out;
}

QByteArray TelemetryBuilder::junkChunk(qint64 countdownOverride) const
{
    QByteArray out("JUNK");
    // A countdown, not a byte length: 20 samples give 480, whatever GPS records lie between them.
    // No pad byte is added, since every record has an even length.
    appendLE<std::uint32_t>(out, static_cast<std::uint32_t>(countdownOverride >= 0
                                                                ? countdownOverride
                                                                : 24 * m_gsensorCount));
    out += m_records;
    return out;
}

QByteArray riff(const QList<QByteArray> &chunks, const char (&form)[5])
{
    QByteArray body(form, 4);
    for (const QByteArray &c : chunks)
        body += c;
    QByteArray out("RIFF");
    // The size covers the form type and the chunks, but not this 8-byte header.
    appendLE<std::uint32_t>(out, static_cast<std::uint32_t>(body.size()));
    return out + body;
}

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kGravity = 9.80665;

// Speed and turn rate follow the time of day, so a drive cut into several
// recordings stays one smooth drive.
double speedKmhAt(double t)
{
    // Between 25 and 65 km/h, repeating about every 107 s.
    return 45 + 20 * std::sin(t / 17.0);
}
double accelerationAt(double t)
{
    // The time derivative of speedKmhAt, turned from km/h per second into m/s².
    return 20 / 3.6 * std::cos(t / 17.0) / 17.0;
} // m/s²
double turnRateAt(double t)
{
    return 4 * std::sin(t / 23.0);
} // degrees/s

double degreesToNmea(double deg)
{
    const double d = std::trunc(deg);
    // 37.390945 gives 3700 + 0.390945 × 60 = 3723.4567.
    return d * 100 + (deg - d) * 60;
}

// Road noise of a few 1/256 g, repeatable.
std::int32_t noise(std::int64_t i, int salt)
{
    // Hashes the sample index with a per-axis salt into −3 to 3; the same inputs always give the
    // same value, so every run writes the same bytes.
    const auto h =
        static_cast<std::uint32_t>(i * 2654435761u + static_cast<std::uint32_t>(salt) * 40503u);
    return static_cast<std::int32_t>((h >> 13) % 7) - 3;
}

std::int32_t toSensor(double metresPerSecond2)
{
    return static_cast<std::int32_t>(std::lround(metresPerSecond2 / kGravity * 256));
}

} // namespace

double nmeaToDegrees(double v)
{
    const double d = std::trunc(v / 100);
    return d + (v - d * 100) / 60;
}

void driveOn(TelemetryBuilder &builder, Drive &drive, int seconds)
{
    const QByteArray ns = drive.southWest ? "S" : "N";
    const QByteArray ew = drive.southWest ? "W" : "E";
    const double sign = drive.southWest ? -1 : 1;
    // Signed decimal degrees for the walk, negative in the southern and western hemispheres.
    double lat = sign * nmeaToDegrees(drive.latitude);
    double lon = sign * nmeaToDegrees(drive.longitude);
    for (int s = 0; s < seconds; ++s) {
        const double t0 = static_cast<double>(drive.utc.toSecsSinceEpoch() + s);
        for (int k = 0; k < 10; ++k) {
            const double t = t0 + k / 10.0;
            // Derived from the running clock, so the noise carries on across calls instead of
            // starting again.
            const std::int64_t i = drive.clockMs / 100 + s * 10 + k;
            GSensorRecord g;
            g.timestamp = drive.clockMs + (s * 10 + k) * 100;
            // x across the car (turning), y along it (speeding up), z up with gravity.
            g.x = toSensor(speedKmhAt(t) / 3.6 * turnRateAt(t) * kPi / 180) + noise(i, 1);
            g.y = toSensor(accelerationAt(t)) + noise(i, 2);
            // Adds a bump of 90/256 g, about 0.35 g, to the first two samples of every epoch
            // second that leaves 6 when divided by 7.
            g.z = 256 + noise(i, 3) + ((static_cast<std::int64_t>(t0) % 7 == 6 && k < 2) ? 90 : 0);
            g.temperature = 31;
            builder.addGSensor(g);
        }
        const double kmh = speedKmhAt(t0 + 1);
        // Turns by the mid-second rate, which stays within ±4°/s, so adding 360 keeps the fmod
        // result between 0 and 360.
        drive.heading = std::fmod(drive.heading + turnRateAt(t0 + 0.5) + 360, 360);
        // The mean of the start and end speeds, in metres per second: 45 and 47 km/h give about
        // 12.8 m.
        const double metres = (speedKmhAt(t0) + kmh) / 2 / 3.6;
        const double rad = drive.heading * kPi / 180;
        lat += metres * std::cos(rad) / kMetresPerDegree;
        // A degree of longitude shrinks with the cosine of latitude.
        lon += metres * std::sin(rad) / (kMetresPerDegree * std::cos(lat * kPi / 180));
        drive.latitude = degreesToNmea(std::abs(lat));
        drive.longitude = degreesToNmea(std::abs(lon));

        const QDateTime t = drive.utc.addSecs(s);
        const QByteArray hhmmss = t.toString("hhmmss").toLatin1() + ".000";
        const QByteArray ddmmyy = t.toString("ddMMyy").toLatin1();
        const QByteArray latText = fixed(drive.latitude, 4, 9);
        const QByteArray lonText = fixed(drive.longitude, 4, 10);
        QByteArray text;
        text += withChecksum("GNGGA," + hhmmss + "," + latText + "," + ns + "," + lonText + "," +
                             ew + ",1,10,0.9,35.0,M,20.0,M,,");
        text += withChecksum("GNRMC," + hhmmss + ",A," + latText + "," + ns + "," + lonText + "," +
                             ew + "," + fixed(kmh / 1.852, 2, 1) + "," +
                             fixed(drive.heading, 1, 1) + "," + ddmmyy + ",,,A");
        text += withChecksum("GNGSA,A,3,05,12,15,18,20,24,25,,,,,,1.5,0.9,1.2");
        text += withChecksum("GNGSA,A,3,70,71,80,,,,,,,,,,1.5,0.9,1.2");
        GpsRecord r;
        // 950 ms into the second, after the ten samples at 0 to 900 ms.
        r.timestamp = drive.clockMs + s * 1000 + 950;
        r.latitude = drive.latitude;
        r.longitude = drive.longitude;
        r.speed = kmh;
        r.km = '9';
        r.text = text;
        builder.addGps(r);
    }
    // Moves both clocks on, so the next call starts where this one ended.
    drive.clockMs += static_cast<std::int64_t>(seconds) * 1000;
    drive.utc = drive.utc.addSecs(seconds);
}

TelemetryBuilder plausibleDrive(int seconds, std::int64_t startMs, double startLat, double startLon,
                                bool southWest)
{
    TelemetryBuilder b;
    Drive d;
    d.clockMs = startMs;
    d.latitude = startLat;
    d.longitude = startLon;
    d.southWest = southWest;
    driveOn(b, d, seconds);
    return b;
}

} // namespace avi
