/*
 * Tests the orv-cli telemetry command by running the built executable named in ORV_CLI on
 * recordings made in a temporary folder. The recordings come from avi::TelemetryBuilder and
 * avi::riff, and each test checks the exit status, standard output and standard error.
 * initTestCase must run first: it checks the executable and writes the small four-sample recording
 * that most tests read. The checks cover the JSON, CSV and GPX output, byte-identical output for a
 * long drive, broken or non-regular inputs, a failing output device, usage errors and help.
 */
#include "CliRun.h"

#include "AviTelemetryWriter.h"

#include <QCryptographicHash>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

namespace {

// Puts the telemetry subcommand in front of the given arguments, so each test passes only options
// and the file.
CliRun runTelemetry(const QStringList &args)
{
    return runOrvCli(QStringList{"telemetry"} + args);
}

// Builds one G-sensor record. The axis values are raw counts, which the command prints divided by
// 256, so 64 shows as 0.25.
avi::GSensorRecord sample(std::int64_t timestamp, std::int32_t x, std::int32_t y, std::int32_t z)
{
    avi::GSensorRecord g;
    g.timestamp = timestamp;
    g.x = x;
    g.y = y;
    g.z = z;
    return g;
}

// Builds one GPS record with a fixed latitude of 3723.4567. In degrees and minutes that is 37 +
// 23.4567 / 60 = 37.3909, which the CSV rows show as -37.3909 once the south marker in the text
// applies.
avi::GpsRecord gps(std::int64_t timestamp, double longitude, double speed, char km,
                   const QByteArray &text)
{
    avi::GpsRecord r;
    r.timestamp = timestamp;
    r.latitude = 3723.4567;
    r.longitude = longitude;
    r.speed = speed;
    r.km = km;
    r.text = text;
    return r;
}

// A longitude whose shortest round-trip text needs all 17 digits.
constexpr double kLongitude = 12658.123456789012;

// Four samples; GPS record A (southern and western, 100 mi/h) is paired with
// the first two, record B (speed marker NUL, no text) with the third.
QByteArray smallRecording()
{
    avi::TelemetryBuilder b;
    b.addGSensor(sample(1000, 64, -384, 0));
    b.addGSensor(sample(1100, 256, 0, -256));
    // The text is 124 bytes (69 for the GGA line, 55 for the RMC line), which is the dwExtLength
    // the JSON test expects. The RMC date field ends in 94 and its time has .500 seconds.
    b.addGps(gps(1100, kLongitude, 100, '1',
                 "$GPGGA,123519,3723.4567,S,12658.1234,W,1,08,0.9,545.4,M,46.9,M,,*47\r\n"
                 "$GPRMC,123519.500,A,,,,,022.4,084.4,230394,003.1,W*6A\r\n"));
    b.addGSensor(sample(1200, 0, 0, 0));
    b.addGps(gps(1200, 12658.1234, 50, '\0', {}));
    b.addGSensor(sample(1300, 0, 0, 256));
    b.addRaw(QByteArray(600, 'x')); // not read: the countdown ends with the fourth sample
    return avi::riff({b.junkChunk()});
}

} // namespace

class TestCliTelemetry : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void json();
    void csv_data();
    void csv();
    void gpx();
    void sameBytes_data();
    void sameBytes();
    void notARecording();
    void notAFile_data();
    void notAFile();
    void outputFails();
    void badUsage_data();
    void badUsage();
    void help();

private:
    QString write(const QString &name, const QByteArray &bytes);

    // Holds every file the tests write, including the FIFO and the long drive; it is removed when
    // the test object is destroyed.
    QTemporaryDir _dir;
    QString _small;
};

// Returns the full path of the written file, or an empty string if it cannot be opened or fully
// written, so callers can verify with isEmpty.
QString TestCliTelemetry::write(const QString &name, const QByteArray &bytes)
{
    QFile file(_dir.filePath(name));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return {};
    return file.fileName();
}

void TestCliTelemetry::initTestCase()
{
    QVERIFY(QFileInfo(qEnvironmentVariable("ORV_CLI")).isExecutable());
    QVERIFY(_dir.isValid());
    // The name holds a quote and a backslash, so the JSON "file" value only parses back to the
    // path if the command escapes both.
    _small = write("say \"hi\"\\.avi", smallRecording());
    QVERIFY(!_small.isEmpty());
}

void TestCliTelemetry::json()
{
    const CliRun run = runTelemetry({"--format", "json", _small});
    QCOMPARE(run.status, 0);
    QJsonParseError error;
    const QJsonObject root = QJsonDocument::fromJson(run.out.toUtf8(), &error).object();
    QCOMPARE(error.error, QJsonParseError::NoError);
    QCOMPARE(root["file"].toString(), _small);
    QCOMPARE(root["result"].toBool(), true);

    const QJsonArray gsensors = root["gsensors"].toArray();
    QCOMPARE(gsensors.size(), 4);
    // The first sample (64, -384, 0) divided by 256.
    QCOMPARE(gsensors[0].toArray(), (QJsonArray{0.25, -1.5, 0}));

    const QJsonArray gsensorRecords = root["gsensorRecords"].toArray();
    QCOMPARE(gsensorRecords.size(), 4);
    // The raw record keeps the counts as given and adds a temperature of 0, which the builder
    // never sets.
    QCOMPARE(gsensorRecords[1].toObject(), (QJsonObject{{"nTimestamp", 1100},
                                                        {"xAxis", 256},
                                                        {"yAxis", 0},
                                                        {"zAxis", -256},
                                                        {"nTemperature", 0}}));

    const QJsonArray gpsRecords = root["gpsRecords"].toArray();
    QCOMPARE(gpsRecords.size(), 3);
    const QJsonObject a = gpsRecords[0].toObject();
    // Exact comparison: the longitude must survive with all 17 significant digits.
    QCOMPARE(a["fLongitude"].toDouble(), kLongitude);
    QCOMPARE(a["fSpeed"].toDouble(), 100.0);
    QCOMPARE(a["KM"].toString(), QStringLiteral("1"));
    QCOMPARE(a["dwExtLength"].toInt(), 124);
    // The second sample shares record A, so its entry is identical.
    QCOMPARE(gpsRecords[1].toObject(), a);
    // A NUL speed marker is kept as a one-character string holding U+0000, not dropped.
    QCOMPARE(gpsRecords[2].toObject()["KM"].toString(), QString(QChar(0)));

    const QJsonArray fixes = root["fixes"].toArray();
    // Only record A has text, so its GGA and RMC lines give exactly two fixes, even though A is
    // paired with two samples.
    QCOMPARE(fixes.size(), 2);
    const QJsonObject gga = fixes[0].toObject();
    QCOMPARE(gga["NS"].toString(), QStringLiteral("S"));
    QCOMPARE(gga["EW"].toString(), QStringLiteral("W"));
    // HDOP is compared against 0.9 as a float widened to double, so the command must print the
    // float value, not 0.9 exactly.
    QCOMPARE(gga["HDOP"].toDouble(), double(0.9f));
    QCOMPARE(gga["SatelliteUsedCount"].toInt(), 8);
    QCOMPARE(gga["SatelliteUsed"].toArray().size(), 12);
    const QJsonObject now = fixes[1].toObject()["Now"].toObject();
    // The two-digit year 94 from the RMC date comes out as 2094.
    QCOMPARE(now["wYear"].toInt(), 2094);
    QCOMPARE(now["wMilliseconds"].toInt(), 500);
}

void TestCliTelemetry::csv_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("line");

    // Record A's 100 mi/h shows as 160 km/h: 100 × 1.609 = 160.9, and only the whole part is
    // printed.
    QTest::newRow("first sample") << QStringList{} << 0
                                  << "0,0,0.25,-1.50,0.00,-37.3909,-126.9687,160,Km/h,0.9,8";
    QTest::newRow("middle sample")
        << QStringList{} << 2 << "2,0.5,0.00,0.00,0.00,-37.3909,-126.9687,160,Km/h,0.9,8";
    // With --miles the speed marked '1' is printed unconverted.
    QTest::newRow("miles") << QStringList{"--miles"} << 0
                           << "0,0,0.25,-1.50,0.00,-37.3909,-126.9687,100,Mi/h,0.9,8";
    // Row 3 carries the 50 km/h record: 50 / 1.609 = 31.07, printed as 31. The = form of --format
    // is accepted too.
    QTest::newRow("km/h data in miles") << QStringList{"--format=csv", "--miles"} << 3
                                        << "3,0.75,0.00,0.00,1.00,-37.3909,-126.9687,31,Mi/h,0.9,8";
}

void TestCliTelemetry::csv()
{
    QFETCH(QStringList, args);
    QFETCH(int, row);
    QFETCH(QString, line);
    const CliRun run = runTelemetry(args + QStringList{_small});
    QCOMPARE(run.status, 0);
    const QStringList lines = run.out.split(u'\n');
    QCOMPARE(lines.size(), 6); // header, four rows, and the empty text after the last line end
    QCOMPARE(
        lines[0],
        QStringLiteral("index,position,x,y,z,latitude,longitude,speed,speed_unit,hdop,satellites"));
    QCOMPARE(lines[row + 1], line);
}

void TestCliTelemetry::gpx()
{
    // The GPX output is checked by reading it back with gpsbabel, so this test is skipped where
    // that tool is absent.
    const QString gpsbabel = QStandardPaths::findExecutable("gpsbabel");
    if (gpsbabel.isEmpty())
        QSKIP("gpsbabel is not installed");

    const avi::TelemetryBuilder drive = avi::plausibleDrive(30, 1000, 3723.4567, 12658.1234, true);
    const QString recording = write("drive.avi", avi::riff({drive.junkChunk()}));
    const CliRun run = runTelemetry({"--format", "gpx", recording});
    QCOMPARE(run.status, 0);
    const qsizetype points = run.out.count(QStringLiteral("<trkpt "));
    // At least 29 track points are required, not an exact count.
    QVERIFY(points >= 29);
    QVERIFY(run.out.contains(QStringLiteral("<time>2025-01-09T07:05:")));

    const QString track = write("drive.gpx", run.out.toUtf8());
    QProcess babel;
    // gpsbabel converts the track to CSV on its standard output, one line per point it accepted,
    // so the line count must equal the <trkpt count.
    babel.start(gpsbabel, {"-i", "gpx", "-f", track, "-o", "csv", "-F", "-"});
    QVERIFY(babel.waitForFinished(30000));
    const QString err = QString::fromUtf8(babel.readAllStandardError());
    QVERIFY2(babel.exitStatus() == QProcess::NormalExit && babel.exitCode() == 0, qPrintable(err));
    const QStringList lines =
        QString::fromUtf8(babel.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), points);
    // Southern and western coordinates must come out negative in the GPX.
    QVERIFY2(lines[0].startsWith(QStringLiteral("-37.39")), qPrintable(lines[0]));
    QVERIFY2(lines[0].contains(QStringLiteral("-126.96")), qPrintable(lines[0]));
    // The whole southern drive stays south and west, to its last point.
    QVERIFY2(lines.last().startsWith(QStringLiteral("-37.3")), qPrintable(lines.last()));
    QVERIFY2(lines.last().contains(QStringLiteral(", -126.9")), qPrintable(lines.last()));
}

// The output is written as it is made, in chunks; these are the bytes the
// program printed when it built each text whole, for a drive long enough to
// fill several chunks in every format.
void TestCliTelemetry::sameBytes_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<qsizetype>("size");
    QTest::addColumn<QByteArray>("sha256");

    // Each row gives the expected output size and SHA-256 hex digest, so any change to the printed
    // bytes fails the row.
    QTest::newRow("csv") << QStringList{} << qsizetype(506119)
                         << QByteArray(
                                "4c05b0360677e4afc50e988577e42bd070d7ffab06ca975a8551094edeb40291");
    QTest::newRow("csv in miles")
        << QStringList{"--miles"} << qsizetype(506119)
        << QByteArray("8a5654579c1a08cc3d6ae8e436c01ae095b0cda194a1671e3a7b243690c91b59");
    QTest::newRow("json")
        << QStringList{"--format", "json"} << qsizetype(3270423)
        << QByteArray("09f8a308de2b7121db92b920023b7afbe3024b8a0b04df5dec9ec9ea734b4a58");
    QTest::newRow("gpx") << QStringList{"--format", "gpx"} << qsizetype(70101)
                         << QByteArray(
                                "8cd1ced1aab7390696b3195e225e54294e0a518dcbdab4e096d614248108bd6a");
}

void TestCliTelemetry::sameBytes()
{
    QFETCH(QStringList, args);
    QFETCH(qsizetype, size);
    QFETCH(QByteArray, sha256);
    const avi::TelemetryBuilder drive = avi::plausibleDrive(700, 5000, 3723.4567, 12658.1234, true);
    // The long drive is written once and reused by the later rows of this data set.
    if (!QFile::exists(_dir.filePath("long drive.avi")))
        QVERIFY(!write("long drive.avi", avi::riff({drive.junkChunk()})).isEmpty());

    // Run in the folder, so that the name in the JSON and GPX text is the same every time.
    QProcess process;
    process.setWorkingDirectory(_dir.path());
    process.start(qEnvironmentVariable("ORV_CLI"),
                  QStringList{"telemetry"} + args + QStringList{"long drive.avi"});
    QVERIFY(process.waitForFinished(60000));
    QCOMPARE(process.exitCode(), 0);
    const QByteArray out = process.readAllStandardOutput();
    // The size is compared before the hash so a mismatch reports a readable length difference.
    QCOMPARE(out.size(), size);
    QCOMPARE(QCryptographicHash::hash(out, QCryptographicHash::Sha256).toHex(), sha256);
}

void TestCliTelemetry::notARecording()
{
    // A text file with an .avi name is not a RIFF file.
    const QString text = write("notes.avi", "just some text, not a RIFF file\n");
    CliRun run = runTelemetry({text});
    QCOMPARE(run.status, 1);
    // The command exits 1 but the CSV header has already gone out, and the error names the file.
    QCOMPARE(run.out,
             QStringLiteral(
                 "index,position,x,y,z,latitude,longitude,speed,speed_unit,hdop,satellites\n"));
    QVERIFY(run.err.contains(QStringLiteral("notes.avi")));

    // A recording cut inside its second G-sensor record: the first is still printed.
    avi::TelemetryBuilder b;
    b.addGSensor(sample(1000, 128, 0, 0));
    // Only the first 14 bytes of the second record are kept, so the reader runs out partway
    // through it.
    b.addRaw(avi::gsensorRecord(sample(1100, 0, 0, 0)).left(14));
    const QString cut = write("cut.avi", avi::riff({b.junkChunk(48)}));
    run = runTelemetry({"--format", "json", cut});
    QCOMPARE(run.status, 1);
    const QJsonObject root = QJsonDocument::fromJson(run.out.toUtf8()).object();
    QCOMPARE(root["result"].toBool(true), false);
    // The complete first record is still reported (128 / 256 = 0.5), and "result" is false because
    // it defaults to true only when absent.
    QCOMPARE(root["gsensors"].toArray(), (QJsonArray{QJsonArray{0.5, 0, 0}}));
    QCOMPARE(root["gpsRecords"].toArray().size(), 0);
}

// A FIFO with no writer blocked the walk forever; a device fed it without end.
// Both are refused at once, and nothing is printed.
void TestCliTelemetry::notAFile_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("reason");
    const QString fifo = _dir.filePath("pipe.avi");
    // The FIFO is made only if it does not already exist, so running the data function again does
    // not fail on mkfifo.
    QVERIFY(QFile::exists(fifo) || mkfifo(QFile::encodeName(fifo).constData(), 0600) == 0);
    QTest::newRow("FIFO") << fifo << "is a FIFO, not a regular file";
    QTest::newRow("zero device") << "/dev/zero"
                                 << "is a character device, not a regular file";
}

void TestCliTelemetry::notAFile()
{
    QFETCH(QString, path);
    QFETCH(QString, reason);
    // A ten-second timeout makes a blocking read on the FIFO or an endless read of /dev/zero fail
    // the test instead of hanging it.
    const CliRun run = runOrvCli({"telemetry", "--format", "json", path},
                                 QProcessEnvironment::systemEnvironment(), 10000);
    QCOMPARE(run.status, 1);
    QVERIFY(run.out.isEmpty());
    // The message is the path, one space, then the reason.
    QVERIFY2(run.err.contains(path + ' ' + reason), qPrintable(run.err));
}

// A full disk behind standard output is a failure, not a success.
void TestCliTelemetry::outputFails()
{
    if (!QFileInfo::exists("/dev/full"))
        QSKIP("no /dev/full");
    QProcess process;
    // Every write to /dev/full fails with no space left, so the command's output cannot be
    // flushed.
    process.setStandardOutputFile("/dev/full");
    process.start(qEnvironmentVariable("ORV_CLI"), {"telemetry", _small});
    QVERIFY(process.waitForFinished(60000));
    // Exit code 1 proves the write error was noticed rather than ignored.
    QCOMPARE(process.exitCode(), 1);
    const QString err = QString::fromUtf8(process.readAllStandardError());
    QVERIFY2(err.contains("cannot write the output"), qPrintable(err));
}

void TestCliTelemetry::badUsage_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("message");

    // SMALL and MISSING are placeholders that badUsage replaces with real paths before running.
    QTest::newRow("unknown option")
        << QStringList{"--bogus", "SMALL"} << "unknown option '--bogus'";
    QTest::newRow("unknown format")
        << QStringList{"--format", "xml", "SMALL"} << "unknown format 'xml'";
    QTest::newRow("format without value") << QStringList{"SMALL", "--format"} << "needs a value";
    QTest::newRow("no file") << QStringList{"--miles"} << "missing FILE";
    // A file that does not exist counts as a usage error, with status 2, not as a read failure.
    QTest::newRow("missing file") << QStringList{"MISSING"} << "does not exist";
    QTest::newRow("two files") << QStringList{"SMALL", "SMALL"} << "only one FILE";
}

void TestCliTelemetry::badUsage()
{
    QFETCH(QStringList, args);
    QFETCH(QString, message);
    args.replaceInStrings(QStringLiteral("SMALL"), _small);
    args.replaceInStrings(QStringLiteral("MISSING"), _dir.filePath("nothing.avi"));
    const CliRun run = runTelemetry(args);
    // Usage errors exit with 2, apart from the 1 used when a file cannot be read or written, and
    // print nothing on standard output.
    QCOMPARE(run.status, 2);
    QVERIFY(run.out.isEmpty());
    QVERIFY2(run.err.startsWith(QStringLiteral("orv-cli telemetry: ")), qPrintable(run.err));
    QVERIFY2(run.err.contains(message), qPrintable(run.err));
}

void TestCliTelemetry::help()
{
    const CliRun run = runTelemetry({"--help"});
    QCOMPARE(run.status, 0);
    // Help exits 0 and starts with the usage line on standard output.
    QVERIFY(run.out.startsWith(
        QStringLiteral("Usage: orv-cli telemetry [--format json|csv|gpx] [--miles] FILE")));
}

QTEST_GUILESS_MAIN(TestCliTelemetry)
#include "tst_cli_telemetry.moc"
