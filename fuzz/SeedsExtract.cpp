#include "AviTelemetryWriter.h"
#include "FuzzSeeds.h"

namespace {

avi::GpsRecord gps(std::int64_t timestamp, const QByteArray &text)
{
    avi::GpsRecord r;
    r.timestamp = timestamp;
    r.text = text;
    return r;
}

avi::GSensorRecord sample(std::int64_t timestamp)
{
    avi::GSensorRecord g;
    g.timestamp = timestamp;
    g.x = 256;
    g.y = -128;
    return g;
}

const QByteArray kGga = "$GPGGA,123519,4807.038,S,01131.000,W,1,08,0.9,545.4,M,46.9,M,,*47\r\n";

} // namespace

// Small recordings in the recorder's layout, and the ones that steer the walk
// down its odd paths: a countdown that never reaches 0, a GPS record right at
// the end of the file, a text longer than the record, odd text lengths, and
// telemetry nested in a LIST where it is never looked for, and a muxer's
// 1016-byte padding chunk that comes first, so that the walk scans the rest of
// the file word by word, from a start that is not a multiple of 4 as well.
QList<QByteArray> extractSeeds()
{
    const QByteArray index = avi::chunk("idx1", QByteArray(32, '\x10'));
    const avi::TelemetryBuilder drive = avi::plausibleDrive(2);

    avi::TelemetryBuilder atEnd;
    atEnd.addGSensor(sample(1000));
    atEnd.addGps(gps(1000, kGga));

    avi::TelemetryBuilder longText;
    longText.addGSensor(sample(1000));
    longText.addGps(gps(1000, kGga.repeated(9)));
    longText.addGSensor(sample(1100));

    avi::TelemetryBuilder odd;
    odd.addGSensor(sample(1000));
    odd.addRaw("ABCD");
    odd.addGps(gps(1000, "xx$GNRMC,1,A,,,,,5.0,,,*00\r\n$PMTK*00\n$GPGSV,1*00"));
    odd.addGSensor(sample(1100));
    odd.addRaw(avi::gpsRecord(gps(1200, kGga), 0xfffffff0));

    return {
        avi::riff({avi::chunk("LIST", "hdrl"), index, drive.junkChunk()}),
        avi::riff({index, drive.junkChunk(50)}),
        avi::riff({atEnd.junkChunk(0xffffffff)}),
        avi::riff({longText.junkChunk()}),
        avi::riff({odd.junkChunk(0xffffffff)}),
        avi::riff({avi::chunk("LIST", "movi" + drive.junkChunk())}),
        avi::riff({drive.junkChunk(0)}),
        avi::riff({avi::chunk("LIST", "hdrl"), avi::chunk("JUNK", QByteArray(1016, '\0')),
                   avi::chunk("LIST", "movi" + QByteArray(64, '\x5a')), index, drive.junkChunk()}),
        avi::riff({QByteArray("LIST\x02\0\0\0ab", 10), avi::chunk("JUNK", QByteArray(1016, '\0')),
                   drive.junkChunk(), odd.junkChunk()}),
    };
}
