/*
 * Checks TelemetryReadout's static helpers, which map a position between 0 and 1 along a recording
 * to an entry of a record list. They turn that entry into what is shown: G-sensor axis texts, GPS
 * degrees, speed, dilution and satellite texts, and a map script. gpsAt picks a record and a fix
 * separately, each by position within its own list. The fix supplies the hemisphere signs and the
 * record supplies the magnitudes. gpsAt is also fed from ORVBlackBoxData after it reads AVI files
 * written by avi::TelemetryBuilder.
 */
#include "AviTelemetryWriter.h"
#include "telemetry/ORVBlackBoxData.h"
#include "telemetry/TelemetryReadout.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <limits>

namespace {

// Builds a raw GPS record. The KM marker defaults to '9', which the speed rows treat as km/h.
ORVAviGpsData record(double latitude, double longitude, double speed = 0, char km = '9')
{
    _AVI_GPS_DATA_T r;
    r.fLatitude = latitude;
    r.fLongitude = longitude;
    r.fSpeed = speed;
    r.KM = km;
    return ORVAviGpsData(r);
}

ORVGpsData fix(char ns, char ew, double hdop = 0, std::uint32_t satellites = 0)
{
    ORVGpsData f;
    f.setNS(ns);
    f.setEW(ew);
    f.setHDOP(hdop);
    f.setSatelliteUsedCount(satellites);
    return f;
}

} // namespace

class TestTelemetryReadout : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void indexForPosition_data();
    void indexForPosition();
    void gsensorSampleAndTexts();
    void nmeaToDegrees_data();
    void nmeaToDegrees();
    void position();
    void hemisphere_data();
    void hemisphere();
    void speed_data();
    void speed();
    void fixChoice();
    void noGpsRecords();
    void southernRecordingThenNorthern();
    void resetTexts();
};

void TestTelemetryReadout::indexForPosition_data()
{
    QTest::addColumn<qsizetype>("count");
    QTest::addColumn<double>("position");
    QTest::addColumn<qsizetype>("index");

    // The index is floor(position × count), clamped to 0 through count − 1. An empty list gives -1
    // and NaN gives 0. For example, 0.0199 × 100 = 1.99 gives 1.
    QTest::newRow("empty list") << qsizetype(0) << 0.5 << qsizetype(-1);
    QTest::newRow("middle") << qsizetype(100) << 0.5 << qsizetype(50);
    QTest::newRow("start") << qsizetype(100) << 0.0 << qsizetype(0);
    QTest::newRow("end is the last") << qsizetype(100) << 1.0 << qsizetype(99);
    QTest::newRow("just before the end") << qsizetype(100) << 0.999 << qsizetype(99);
    QTest::newRow("truncated, not rounded") << qsizetype(100) << 0.0199 << qsizetype(1);
    QTest::newRow("before the start") << qsizetype(100) << -0.25 << qsizetype(0);
    QTest::newRow("beyond the end") << qsizetype(100) << 7.5 << qsizetype(99);
    QTest::newRow("far beyond the end") << qsizetype(100) << 1e300 << qsizetype(99);
    QTest::newRow("NaN") << qsizetype(100) << std::nan("") << qsizetype(0);
    QTest::newRow("one entry") << qsizetype(1) << 0.99 << qsizetype(0);
    // 1 / 49 × 49 is 0.999…; the position of entry 1 must still show entry 1.
    QTest::newRow("i / n rounds low") << qsizetype(49) << 1.0 / 49 << qsizetype(1);
}

void TestTelemetryReadout::indexForPosition()
{
    QFETCH(qsizetype, count);
    QFETCH(double, position);
    QFETCH(qsizetype, index);
    QCOMPARE(TelemetryReadout::indexForPosition(position, count), index);
}

void TestTelemetryReadout::gsensorSampleAndTexts()
{
    QList<ORVGSensor> samples;
    for (int i = 0; i < 100; ++i)
        samples.append(ORVGSensor(float(i), 0, 0));
    samples[50] = ORVGSensor(0.25f, -1.5f, 0.0f);

    const TelemetryReadout::GSensor g = TelemetryReadout::gsensorAt(samples, 0.5);
    QVERIFY(g.present);
    QCOMPARE(g.index, 50);
    // Two decimals with an explicit plus sign for positives. Zero gets no sign.
    QCOMPARE(TelemetryReadout::axisText('X', g.x), QStringLiteral("X=+0.25"));
    QCOMPARE(TelemetryReadout::axisText('Y', g.y), QStringLiteral("Y=-1.50"));
    QCOMPARE(TelemetryReadout::axisText('Z', g.z), QStringLiteral("Z=0.00"));
    // Position 1.0 maps to the last sample, 99.
    QCOMPARE(TelemetryReadout::gsensorAt(samples, 1.0).x, 99.0f);
    // An exact tie rounds to the even digit, as printf does.
    QCOMPARE(TelemetryReadout::axisText('X', 0.125f), QStringLiteral("X=+0.12"));

    // An empty sample list gives no sample.
    QVERIFY(!TelemetryReadout::gsensorAt(QList<ORVGSensor>(), 0.5).present);
}

void TestTelemetryReadout::nmeaToDegrees_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("degrees");

    // The value is degrees times 100 plus minutes: 3723.4567 is 37 + 23.4567 / 60 = 37.390945.
    QTest::newRow("latitude") << 3723.4567 << 37.390945;
    QTest::newRow("longitude") << 12658.1234 << 126.96872333333;
    QTest::newRow("southern keeps its sign") << -3723.4567 << -37.390945;
    // Below 100 there are no whole degrees: 30 minutes is 0.5 degrees.
    QTest::newRow("minutes only") << 30.0 << 0.5;
    QTest::newRow("zero") << 0.0 << 0.0;
}

void TestTelemetryReadout::nmeaToDegrees()
{
    QFETCH(double, value);
    QFETCH(double, degrees);
    QVERIFY2(std::fabs(TelemetryReadout::nmeaToDegrees(value) - degrees) < 1e-9,
             qPrintable(QString::number(TelemetryReadout::nmeaToDegrees(value), 'f', 12)));
}

void TestTelemetryReadout::position()
{
    const TelemetryReadout::Gps gps =
        TelemetryReadout::gpsAt({record(3723.4567, 12658.1234)}, {fix('N', 'E')}, 0.3, false);
    QVERIFY(gps.hasRecord);
    // Coordinate texts have four decimals. The map script puts longitude first, with six decimals.
    QCOMPARE(TelemetryReadout::latitudeText(gps), QStringLiteral("37.3909"));
    QCOMPARE(TelemetryReadout::longitudeText(gps), QStringLiteral("126.9687"));
    QCOMPARE(TelemetryReadout::mapScript(gps),
             QStringLiteral("setLatLag('126.968723','37.390945')"));
}

void TestTelemetryReadout::hemisphere_data()
{
    QTest::addColumn<QList<ORVGpsData>>("fixes");
    QTest::addColumn<double>("latitude");
    QTest::addColumn<double>("longitude");

    // Record 1 of 2 is shown at position 0.5; its hemisphere is that of fix 1.
    QTest::newRow("north east") << QList{fix('S', 'W'), fix('N', 'E')} << 37.390945 << 126.968723;
    // The record is negative, but the sign comes only from the fix's S and W.
    QTest::newRow("south west") << QList{fix('N', 'E'), fix('S', 'W')} << -37.390945 << -126.968723;
    QTest::newRow("south east") << QList{fix('N', 'E'), fix('S', 'E')} << -37.390945 << 126.968723;
    // Fewer fixes than records: the fix shown at this position gives the hemisphere.
    QTest::newRow("fix list shorter than the records")
        << QList{fix('S', 'W')} << -37.390945 << -126.968723;
    // With no fixes, the default north and east apply.
    QTest::newRow("no fixes") << QList<ORVGpsData>() << 37.390945 << 126.968723;
}

void TestTelemetryReadout::hemisphere()
{
    QFETCH(QList<ORVGpsData>, fixes);
    QFETCH(double, latitude);
    QFETCH(double, longitude);
    // The record's own sign is not trusted: the display takes the absolute value.
    const QList<ORVAviGpsData> records{record(0, 0), record(-3723.4567, 12658.1234)};
    const TelemetryReadout::Gps gps = TelemetryReadout::gpsAt(records, fixes, 0.5, false);
    // 0.5 × 2 records gives record 1.
    QCOMPARE(gps.recordIndex, 1);
    QVERIFY(std::fabs(gps.latitude - latitude) < 1e-6);
    QVERIFY(std::fabs(gps.longitude - longitude) < 1e-6);
}

void TestTelemetryReadout::speed_data()
{
    QTest::addColumn<bool>("mileDisplay");
    QTest::addColumn<char>("km");
    QTest::addColumn<double>("speed");
    QTest::addColumn<QString>("text");

    // Marker '1' means miles. Miles are shown as km/h by multiplying by about 1.609, and km/h as
    // mi/h by dividing, both truncated: 100 mi/h is 160 Km/h and 50 km/h is 31 Mi/h.
    QTest::newRow("km/h shown as km/h") << false << '9' << 100.0 << "100 Km/h";
    QTest::newRow("mi/h shown as km/h") << false << '1' << 100.0 << "160 Km/h";
    QTest::newRow("km/h shown as mi/h") << true << '9' << 50.0 << "31 Mi/h";
    QTest::newRow("mi/h shown as mi/h, truncated") << true << '1' << 50.9 << "50 Mi/h";
    // Any marker other than '1' counts as km/h.
    QTest::newRow("other marker is km/h") << true << '\0' << 100.0 << "62 Mi/h";
    QTest::newRow("other marker in km") << false << 'x' << 88.8 << "88 Km/h";
    QTest::newRow("negative truncates towards zero") << false << '9' << -3.7 << "-3 Km/h";
    // NaN shows as 0, and overflow clamps to 2147483647.
    QTest::newRow("NaN") << false << '9' << std::nan("") << "0 Km/h";
    QTest::newRow("huge") << false << '1' << 1e300 << "2147483647 Km/h";
}

void TestTelemetryReadout::speed()
{
    QFETCH(bool, mileDisplay);
    QFETCH(char, km);
    QFETCH(double, speed);
    QFETCH(QString, text);
    const TelemetryReadout::Gps gps =
        TelemetryReadout::gpsAt({record(0, 0, speed, km)}, {}, 0, mileDisplay);
    QCOMPARE(TelemetryReadout::speedText(gps), text);
}

void TestTelemetryReadout::fixChoice()
{
    // Ten records, four fixes: the fix is chosen by position in its own list.
    QList<ORVAviGpsData> records(10, record(3723.4567, 12658.1234));
    const QList<ORVGpsData> fixes{fix('N', 'E', 0.8, 5), fix('N', 'E', 0.9, 6),
                                  fix('N', 'E', 1.25, 7), fix('N', 'E', 2.0, 8)};
    // 0.5 × 10 records gives record 5, and 0.5 × 4 fixes gives fix 2. That fix's HDOP of 1.25
    // prints with one decimal, rounding the tie to even as 1.2.
    const TelemetryReadout::Gps gps = TelemetryReadout::gpsAt(records, fixes, 0.5, false);
    QCOMPARE(gps.recordIndex, 5);
    QVERIFY(gps.hasFix);
    QCOMPARE(gps.fixIndex, 2);
    QCOMPARE(TelemetryReadout::hdopText(gps), QStringLiteral("1.2"));
    QCOMPARE(TelemetryReadout::satellitesText(gps), QStringLiteral("7"));

    // An empty fix list means no fix, even when records exist.
    QVERIFY(!TelemetryReadout::gpsAt(records, {}, 0.5, false).hasFix);
}

void TestTelemetryReadout::noGpsRecords()
{
    const TelemetryReadout::Gps gps =
        TelemetryReadout::gpsAt({}, {fix('S', 'W', 1.5, 9)}, 0.5, false);
    QVERIFY(!gps.hasRecord);
    // Without records the map script reports a zero count, but the fix is still chosen and shown.
    QCOMPARE(TelemetryReadout::mapScript(gps), QStringLiteral("ORVDebug('GPS Data Count=Zero')"));
    QVERIFY(gps.hasFix);
    QCOMPARE(TelemetryReadout::hdopText(gps), QStringLiteral("1.5"));
    QCOMPARE(TelemetryReadout::satellitesText(gps), QStringLiteral("9"));
}

void TestTelemetryReadout::southernRecordingThenNorthern()
{
    QTemporaryDir dir;
    // Writes a RIFF file holding only the drive's junk chunk. A file that cannot be opened returns
    // an empty name, and then extraction is expected to fail.
    const auto write = [&dir](const QString &name, bool southWest) {
        const avi::TelemetryBuilder drive =
            avi::plausibleDrive(3, 1000, 3723.4567, 12658.1234, southWest);
        QFile file(dir.filePath(name));
        if (!file.open(QIODevice::WriteOnly))
            return QByteArray();
        file.write(avi::riff({drive.junkChunk()}));
        return QFile::encodeName(file.fileName());
    };
    const QByteArray south = write("south.avi", true);
    const QByteArray north = write("north.avi", false);

    ORVBlackBoxData data;
    QVERIFY(data.ExtractStreamInformation(south.constData()));
    TelemetryReadout::Gps gps = TelemetryReadout::gpsAt(data, 0.0, false);
    QVERIFY(gps.hasRecord);
    // A magnitude beyond 37 shows the result is in degrees, and the signs show southwest was
    // applied.
    QVERIFY(gps.latitude < -37 && gps.longitude < -126);

    // The same ORVBlackBoxData reads the northern file, so the hemisphere of the first recording
    // must not carry over.
    QVERIFY(data.ExtractStreamInformation(north.constData()));
    gps = TelemetryReadout::gpsAt(data, 0.0, false);
    QVERIFY(gps.hasRecord);
    QVERIFY(gps.latitude > 37 && gps.longitude > 126);
}

void TestTelemetryReadout::resetTexts()
{
    // Reset texts always carry a plus sign, unlike axisText for zero.
    QCOMPARE(TelemetryReadout::resetAxisText('X'), QStringLiteral("X=+0.00"));
    QCOMPARE(TelemetryReadout::resetAxisText('Z'), QStringLiteral("Z=+0.00"));
    QVERIFY(TelemetryReadout::resetText().isEmpty());
}

QTEST_GUILESS_MAIN(TestTelemetryReadout)
#include "tst_telemetry_readout.moc"
