#include "AviTelemetryWriter.h"

#include <QDateTime>

#include <cmath>
#include <cstring>

namespace avi {

namespace {

template <typename T> void appendLE(QByteArray &out, T value)
{
    std::uint64_t v = 0;
    std::memcpy(&v, &value, sizeof(T));
    for (std::size_t i = 0; i < sizeof(T); ++i)
        out.append(static_cast<char>((v >> (8 * i)) & 0xff));
}

QByteArray withChecksum(const QByteArray &body)
{
    std::uint8_t sum = 0;
    for (char c : body)
        sum ^= static_cast<std::uint8_t>(c);
    return "$" + body + "*" + QByteArray::number(sum, 16).toUpper().rightJustified(2, '0') + "\r\n";
}

QByteArray fixed(double v, int decimals, int width)
{
    return QByteArray::number(v, 'f', decimals).rightJustified(width, '0');
}

} // namespace

QByteArray gpsRecord(const GpsRecord &record, qint64 extLengthOverride)
{
    QByteArray out("0GPS");
    const auto extLength = static_cast<std::uint32_t>(
        extLengthOverride >= 0 ? extLengthOverride : record.text.size());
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
    appendLE<std::uint32_t>(out, static_cast<std::uint32_t>(payload.size()));
    out += payload;
    if (payload.size() % 2)
        out.append('\0');
    return out;
}

QByteArray TelemetryBuilder::junkChunk(qint64 countdownOverride) const
{
    QByteArray out("JUNK");
    appendLE<std::uint32_t>(out, static_cast<std::uint32_t>(
                                     countdownOverride >= 0 ? countdownOverride : 24 * m_gsensorCount));
    out += m_records;
    return out;
}

QByteArray riff(const QList<QByteArray> &chunks, const char (&form)[5])
{
    QByteArray body(form, 4);
    for (const QByteArray &c : chunks)
        body += c;
    QByteArray out("RIFF");
    appendLE<std::uint32_t>(out, static_cast<std::uint32_t>(body.size()));
    return out + body;
}

TelemetryBuilder plausibleDrive(int seconds, std::int64_t startMs, double startLat, double startLon,
                                bool southWest)
{
    TelemetryBuilder b;
    const QDateTime start(QDate(2025, 1, 9), QTime(7, 5, 3), Qt::UTC);
    double lat = startLat;
    double lon = startLon;
    for (int s = 0; s < seconds; ++s) {
        for (int k = 0; k < 10; ++k) {
            const int i = s * 10 + k;
            GSensorRecord g;
            g.timestamp = startMs + i * 100;
            // A gentle sway with a bump every 7 seconds, around 1 g of gravity on z.
            g.x = static_cast<std::int32_t>(std::lround(40 * std::sin(i / 9.0)));
            g.y = static_cast<std::int32_t>(std::lround(25 * std::cos(i / 13.0)));
            g.z = 256 + ((s % 7 == 6 && k < 3) ? 120 : 0);
            g.temperature = 31;
            b.addGSensor(g);
        }
        const double kmh = 40 + 20 * std::sin(s / 15.0);
        lat += 0.0050 * (southWest ? -1 : 1);
        lon += 0.0070 * (southWest ? -1 : 1);
        const QDateTime t = start.addSecs(s);
        const QByteArray hhmmss = t.toString("hhmmss").toLatin1() + ".000";
        const QByteArray ddmmyy = t.toString("ddMMyy").toLatin1();
        const QByteArray ns = southWest ? "S" : "N";
        const QByteArray ew = southWest ? "W" : "E";
        const QByteArray latText = fixed(lat, 4, 9);
        const QByteArray lonText = fixed(lon, 4, 10);
        QByteArray text;
        text += withChecksum("GNGGA," + hhmmss + "," + latText + "," + ns + "," + lonText + "," + ew +
                             ",1,09,0.9,35.0,M,20.0,M,,");
        text += withChecksum("GNRMC," + hhmmss + ",A," + latText + "," + ns + "," + lonText + "," + ew +
                             "," + fixed(kmh / 1.852, 2, 1) + ",45.0," + ddmmyy + ",,,A");
        text += withChecksum("GNGSA,A,3,05,12,15,18,20,24,25,,,,,,1.5,0.9,1.2");
        text += withChecksum("GNGSA,A,3,70,71,80,,,,,,,,,,1.5,0.9,1.2");
        GpsRecord r;
        r.timestamp = startMs + s * 1000 + 950;
        r.latitude = lat;
        r.longitude = lon;
        r.speed = kmh;
        r.km = '9';
        r.text = text;
        b.addGps(r);
    }
    return b;
}

} // namespace avi
