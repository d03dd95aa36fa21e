/*
 * Writes a RIFF file named like a recording, whose junk chunk carries six G-sensor samples and
 * three GPS records. It loads that file through ClipTelemetry as one six-second segment with a
 * five-second clip, then compares the CSV and GPX sidecars against exact bytes.
 */
#include "export/ClipTelemetry.h"

#include "AviTelemetryWriter.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Microseconds, the unit of the segment's times.
constexpr std::int64_t kSecond = 1000000;

// z stays at 256 and the CSV prints 1.00 for it, so 256 units read as 1 g: x 64 gives 0.25 and
// -128 gives -0.50.
avi::GSensorRecord sample(std::int64_t timestamp, std::int32_t x)
{
    avi::GSensorRecord g;
    g.timestamp = timestamp;
    g.x = x;
    g.z = 256;
    return g;
}

// Latitude and longitude run degrees and minutes together: 3723.4567 becomes 37 + 23.4567 / 60 =
// 37.390945, the latitude of the first track point.
avi::GpsRecord gps(std::int64_t timestamp, double latitude, double speed, const QByteArray &text)
{
    avi::GpsRecord r;
    r.timestamp = timestamp;
    r.latitude = latitude;
    r.longitude = 12658.1234;
    r.speed = speed;
    r.text = text;
    return r;
}

// Six G-sensor samples and three GPS records: A and C on earth, B damaged
// (a latitude of 99.98 degrees).
QByteArray recording()
{
    avi::TelemetryBuilder b;
    b.addGSensor(sample(1000, 64));
    b.addGSensor(sample(1100, -128));
    b.addGps(gps(1100, 3723.4567, 62,
                 "$GPRMC,070503.500,A,3723.4567,N,12658.1234,E,022.4,084.4,090125,003.1,W*6A\r\n"));
    b.addGSensor(sample(1200, 0));
    b.addGSensor(sample(1300, 0));
    // Record B: 9959.0 reads as 99 + 59 / 60 = 99.9833 degrees, which the CSV still prints but the
    // GPX leaves out.
    b.addGps(gps(1300, 9959.0, 70, {}));
    b.addGSensor(sample(1400, 32));
    b.addGps(gps(1400, 3723.5000, 80,
                 "$GPRMC,070504,A,3723.5000,N,12658.1234,E,022.4,084.4,090125,003.1,W*6A\r\n"
                 "$GPGGA,070504,3723.5000,N,12658.1234,E,1,08,0.9,545.4,M,46.9,M,,*47\r\n"));
    b.addGSensor(sample(1500, 0));
    // The telemetry travels in the RIFF's junk chunk.
    return avi::riff({b.junkChunk()});
}

} // namespace

// The clip's sidecars, byte for byte: the rows inside the clip's span with
// their clock time (the sixth second lies outside), one track point per GPS
// record on earth, and a track name that XML would otherwise misread.
class TestClipTelemetry : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void sidecarBytes()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("alwa_20250109_070503_F.avi"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.write(recording()) > 0);
        file.close();

        // 2025-01-09 07:05:03 UTC; the clip takes the first five of six seconds.
        const std::int64_t start = 1736406303LL * kSecond;
        ClipTelemetry telemetry;
        telemetry.load(
            {ClipSegment{path, QString(), start, 6 * kSecond, start, start + 5 * kSecond}});

        // One row per sample inside the clip: the clock times step one second per row from
        // 07:05:03 to 07:05:07, the sixth sample lies past the clip's end, and position is index /
        // 6.
        QCOMPARE(QByteArray::fromStdString(telemetry.csv(true)),
                 QByteArray("clock_time,index,position,x,y,z,latitude,longitude,speed,speed_unit,"
                            "hdop,satellites\n"
                            "2025-01-09 07:05:03.000,0,0,0.25,0.00,1.00,37.3909,126.9687,38,Mi/h,"
                            "0.0,0\n"
                            "2025-01-09 07:05:04.000,1,0.16666666666666666,-0.50,0.00,1.00,37.3909,"
                            "126.9687,38,Mi/h,0.0,0\n"
                            "2025-01-09 07:05:05.000,2,0.3333333333333333,0.00,0.00,1.00,37.3909,"
                            "126.9687,38,Mi/h,0.0,0\n"
                            "2025-01-09 07:05:06.000,3,0.5,0.00,0.00,1.00,99.9833,126.9687,43,Mi/h,"
                            "0.0,0\n"
                            "2025-01-09 07:05:07.000,4,0.6666666666666666,0.12,0.00,1.00,99.9833,"
                            "126.9687,43,Mi/h,0.9,8\n"));
        // In the track name, &, <, > and the double quote become entities, the apostrophe stays,
        // the control byte 0x01 becomes ?, and the UTF-8 é passes through.
        QCOMPARE(
            QByteArray::fromStdString(telemetry.gpx(QString::fromUtf8("a&b<c>\"d'\x01\xc3\xa9"))),
            QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                       "<gpx version=\"1.1\" creator=\"ORV Companion\" "
                       "xmlns=\"http://www.topografix.com/GPX/1/1\">\n"
                       "<trk>\n<name>a&amp;b&lt;c&gt;&quot;d'?\xc3\xa9</name>\n<trkseg>\n"
                       "<trkpt lat=\"37.390944999999995\" lon=\"126.96872333333334\">"
                       "<time>2025-01-09T07:05:03.500Z</time></trkpt>\n"
                       "<trkpt lat=\"37.391666666666666\" lon=\"126.96872333333334\">"
                       "<time>2025-01-09T07:05:03.500Z</time></trkpt>\n"
                       "</trkseg>\n</trk>\n</gpx>\n"));
    }
};

QTEST_GUILESS_MAIN(TestClipTelemetry)
#include "tst_clip_telemetry.moc"
