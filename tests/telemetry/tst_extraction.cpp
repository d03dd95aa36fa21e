#include "AviTelemetryWriter.h"
#include "telemetry/AviByteSource.h"
#include "telemetry/ORVBlackBoxData.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <cstring>

#include <sys/stat.h>

namespace {

avi::GSensorRecord sample(std::int64_t timestamp, std::int32_t x = 0, std::int32_t y = 0,
                          std::int32_t z = 0)
{
    avi::GSensorRecord g;
    g.timestamp = timestamp;
    g.x = x;
    g.y = y;
    g.z = z;
    return g;
}

avi::GpsRecord gps(std::int64_t timestamp, const QByteArray &text = {})
{
    avi::GpsRecord r;
    r.timestamp = timestamp;
    r.text = text;
    return r;
}

const QByteArray kGga = "$GPGGA,123519,4807.038,S,01131.000,W,1,08,0.9,545.4,M,46.9,M,,*47";
const QByteArray kRmc = "$GPRMC,123519.000,A,,,,,022.4,084.4,230394,003.1,W*6A";

// Two G-sensor samples and a GPS record between them, counted as two samples.
avi::TelemetryBuilder twoSamples()
{
    avi::TelemetryBuilder b;
    b.addGSensor(sample(1000));
    b.addGps(gps(1000, kGga + "\r\n"));
    b.addGSensor(sample(1100));
    return b;
}

// A chunk written without the pad byte that avi::chunk adds for an odd size.
QByteArray unpaddedChunk(const char (&id)[5], const QByteArray &payload)
{
    QByteArray out(id, 4);
    const auto size = static_cast<std::uint32_t>(payload.size());
    for (int i = 0; i < 4; ++i)
        out.append(static_cast<char>((size >> (8 * i)) & 0xff));
    return out + payload;
}

// Events as text, "g1000 p1100": a G-sensor sample or a GPS record at that time.
avi::TelemetryBuilder events(const QByteArray &script)
{
    avi::TelemetryBuilder b;
    for (const QByteArray &e : script.split(' ')) {
        const std::int64_t t = e.mid(1).toLongLong();
        if (e.startsWith('g'))
            b.addGSensor(sample(t));
        else
            b.addGps(gps(t));
    }
    return b;
}

} // namespace

class TestExtraction : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    int m_files = 0;

    QByteArray writeFile(const QByteArray &bytes)
    {
        const QString path = m_dir.filePath(QStringLiteral("rec%1.avi").arg(m_files++));
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
            return {};
        return QFile::encodeName(path);
    }

    // Extracts from the file, and from the same bytes in memory into a second
    // store, which must agree.
    bool extract(ORVBlackBoxData &store, const QByteArray &bytes)
    {
        const QByteArray path = writeFile(bytes);
        const bool fromFile = store.ExtractStreamInformation(path.constData());
        ORVBlackBoxData other;
        const bool fromMemory = other.ExtractStreamInformationFromBytes(
            {reinterpret_cast<const std::uint8_t *>(bytes.constData()),
             static_cast<std::size_t>(bytes.size())});
        if (fromFile != fromMemory || other.m_GSensors().size() != store.m_GSensors().size() ||
            other.m_vGpsData().size() != store.m_vGpsData().size() ||
            other.m_NMEAs().size() != store.m_NMEAs().size())
            qFatal("extraction from the file and from memory disagree");
        return fromFile;
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    void walkEndings_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<bool>("result");
        QTest::addColumn<int>("samples");
        QTest::addColumn<int>("fixes");

        const avi::TelemetryBuilder two = twoSamples();
        const QByteArray junk = two.junkChunk();
        const QByteArray good = avi::riff({junk});
        QByteArray rifx = good;
        rifx[3] = 'X';

        QTest::newRow("telemetry") << good << true << 2 << 1;
        QTest::newRow("empty file") << QByteArray() << false << 0 << 0;
        QTest::newRow("big-endian RIFX") << rifx << false << 0 << 0;
        QTest::newRow("form not AVI") << avi::riff({junk}, "WAVE") << false << 0 << 0;
        QTest::newRow("header cut short") << good.left(10) << false << 0 << 0;
        QTest::newRow("countdown 0") << avi::riff({two.junkChunk(0)}) << true << 0 << 0;
        QTest::newRow("countdown cut short") << avi::riff({}) + "JUNK\x30" << false << 0 << 0;
        QTest::newRow("no JUNK") << avi::riff({avi::chunk("idx1", "abcd")}) << false << 0 << 0;
        QTest::newRow("chunk size past the end")
            << avi::riff({unpaddedChunk("LIST", "ab"), junk}).replace(19, 1, "\x40") << false << 0
            << 0;
        QTest::newRow("JUNK after other chunks")
            << avi::riff({avi::chunk("LIST", "hdrl...."), avi::chunk("idx1", "0GDA"), junk}) << true
            << 2 << 1;
        // Nested chunks are never searched, even a whole telemetry chunk.
        QTest::newRow("JUNK only inside a LIST")
            << avi::riff({avi::chunk("LIST", "movi" + junk)}) << false << 0 << 0;
        QTest::newRow("JUNK inside a LIST and after it")
            << avi::riff({avi::chunk("LIST", "movi" + junk), events("g1").junkChunk()}) << true << 1
            << 0;
        // The recorder writes odd chunks without their pad byte.
        QTest::newRow("odd chunk without pad")
            << avi::riff({unpaddedChunk("idx1", "abc"), junk}) << true << 2 << 1;

        avi::TelemetryBuilder gpsAfter = twoSamples();
        gpsAfter.addGps(gps(1200, kRmc + "\r\n"));
        QTest::newRow("countdown reached before a GPS record")
            << avi::riff({gpsAfter.junkChunk()}) << true << 2 << 1;

        avi::TelemetryBuilder stray;
        stray.addGSensor(sample(1000));
        stray.addRaw("ABCD");
        stray.addGSensor(sample(1100));
        QTest::newRow("stray word") << avi::riff({stray.junkChunk()}) << true << 2 << 0;
        QTest::newRow("G-sensor record cut short")
            << avi::riff({junk}).chopped(1) << false << 1 << 1;
        QTest::newRow("identifier cut short")
            << avi::riff({junk.left(junk.size() - 26)}) << true << 1 << 1;

        avi::TelemetryBuilder gpsLast;
        gpsLast.addGSensor(sample(1000));
        gpsLast.addGps(gps(1000, kGga + "\r\n"));
        const QByteArray gpsLastFile = avi::riff({gpsLast.junkChunk(48)});
        const qsizetype gpsHeader = gpsLastFile.indexOf("0GPS") + 4;
        QTest::newRow("GPS header cut short") << gpsLastFile.left(gpsHeader + 47) << true << 1 << 0;
        QTest::newRow("GPS text cut short")
            << gpsLastFile.left(gpsHeader + 48 + kGga.size() + 1) << true << 1 << 0;
    }

    // Every ending of the walk, from a store that already held another
    // recording: what it shows afterwards is this file's alone.
    void walkEndings()
    {
        QFETCH(QByteArray, file);
        QFETCH(bool, result);
        QFETCH(int, samples);
        QFETCH(int, fixes);

        ORVBlackBoxData store;
        QVERIFY(extract(store, avi::riff({avi::plausibleDrive(3).junkChunk()})));
        QCOMPARE(store.m_GSensors().size(), 30);

        QCOMPARE(extract(store, file), result);
        QCOMPARE(store.m_GSensors().size(), samples);
        QCOMPARE(store.m_vGSensorData().size(), samples);
        QCOMPARE(store.m_NMEAs().size(), fixes);
        QVERIFY(store.m_vGpsData().size() <= samples);
        if (fixes == 0)
            QCOMPARE(store.m_NMEAParser().m_Current(), ORVGpsData());
    }

    // Only a regular file is walked, and anything else is refused at once: a
    // FIFO with no writer would block the walk, a device would feed it forever.
    void notAFile_data()
    {
        QTest::addColumn<QByteArray>("path");
        QTest::addColumn<QString>("reason");
        const QByteArray fifo = QFile::encodeName(m_dir.filePath("pipe.avi"));
        QVERIFY(QFile::exists(fifo) || mkfifo(fifo.constData(), 0600) == 0);
        QTest::newRow("missing") << QFile::encodeName(m_dir.filePath("absent.avi")) << "absent.avi";
        QTest::newRow("FIFO") << fifo << "a FIFO";
        QTest::newRow("zero device") << QByteArray("/dev/zero") << "a character device";
        QTest::newRow("folder") << QFile::encodeName(m_dir.path()) << "a folder";
    }

    void notAFile()
    {
        QFETCH(QByteArray, path);
        QFETCH(QString, reason);
        ORVBlackBoxData store;
        QString error;
        QVERIFY(!store.ExtractStreamInformation(path.constData(), &error));
        QVERIFY2(error.contains(reason), qPrintable(error));
        QVERIFY(store.m_GSensors().isEmpty());
        QVERIFY(!store.ExtractStreamInformation(nullptr, &error));
        QVERIFY(!error.isEmpty());
    }

    void logsTheStart()
    {
        ORVBlackBoxData store;
        QTest::ignoreMessage(QtInfoMsg, "#############################   START");
        store.ExtractStreamInformationFromBytes({});
    }

    void gpsTextPadByte()
    {
        avi::TelemetryBuilder b;
        b.addGSensor(sample(1000));
        b.addGps(gps(1000, "ab\r\nx")); // 5 bytes: a pad byte follows
        b.addGSensor(sample(1100, 256));
        const QByteArray file = avi::riff({b.junkChunk()});
        const int gpsAt = file.indexOf("0GPS");
        QCOMPARE(file.indexOf("0GDA", gpsAt), gpsAt + 4 + 48 + 6);

        ORVBlackBoxData store;
        QVERIFY(extract(store, file));
        QCOMPARE(store.m_GSensors().size(), 2);
        QCOMPARE(store.m_GSensors().at(1).x(), 1.0f);
        QCOMPARE(store.m_vGpsData().size(), 1);
        QCOMPARE(store.m_vGpsData().at(0).data().dwExtLength, 5u);
    }

    void pairing_data()
    {
        QTest::addColumn<QByteArray>("script");
        QTest::addColumn<QList<qint64>>("paired"); // GPS timestamp of each sample's record

        QTest::newRow("the sample in the record's tenth is the last it takes")
            << QByteArray("g1000 g1100 g1200 p1100") << QList<qint64>{1100, 1100};
        QTest::newRow("the next record takes the rest")
            << QByteArray("g1000 g1100 g1200 p1100 p1300") << QList<qint64>{1100, 1100, 1300};
        QTest::newRow("record before any sample") << QByteArray("p500 g1000") << QList<qint64>{};
        QTest::newRow("same tenth") << QByteArray("g1000 g1050 p1099") << QList<qint64>{1099};
        QTest::newRow("sample after the record's time")
            << QByteArray("g1000 g1100 p900") << QList<qint64>{900};
        QTest::newRow("tenths truncate toward zero")
            << QByteArray("g-50 g50 p50") << QList<qint64>{50};
        QTest::newRow("position kept across records")
            << QByteArray("g1000 g1100 g1200 p1000 p1100 p5000") << QList<qint64>{1000, 1100, 5000};
    }

    void pairing()
    {
        QFETCH(QByteArray, script);
        QFETCH(QList<qint64>, paired);

        ORVBlackBoxData store;
        QVERIFY(extract(store, avi::riff({events(script).junkChunk(0xffffffff)})));
        QList<qint64> got;
        for (const ORVAviGpsData &r : store.m_vGpsData())
            got.append(r.data().nTimestamp);
        QCOMPARE(got, paired);
    }

    // An hour holds 36,000 samples and 3,600 records: the samples of one record
    // must not each carry a copy of it.
    void samplesShareTheirGpsRecord()
    {
        ORVBlackBoxData store;
        // The countdown of a whole drive ends the walk before the last second's
        // GPS record; one that never reaches 0 reads it too.
        QVERIFY(extract(store, avi::riff({avi::plausibleDrive(2).junkChunk(0xffffffff)})));
        const auto &gpsData = store.m_vGpsData();
        QCOMPARE(gpsData.size(), 20);
        for (int i = 0; i < 20; ++i)
            QCOMPARE(&gpsData[i].data(), &gpsData[i / 10 * 10].data());
        QVERIFY(&gpsData[0].data() != &gpsData[10].data());
        QCOMPARE(store.m_NMEAs().size(), 8);
    }

    void lineSplitting_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArray>("afterwards"); // the buffer with its line ends
        QTest::addColumn<int>("snapshots");
        QTest::addColumn<double>("latitude");

        const double lat = static_cast<float>(4807.038);
        QTest::newRow("CR LF lines")
            << kGga + "\r\n" + kRmc + "\r\n"
            << kGga + QByteArray(2, '\0') + kRmc + QByteArray(2, '\0') << 2 << lat;
        QTest::newRow("stray characters before $") << "xy" + kGga + "\n"
                                                   << "xy" + kGga + '\0' << 1 << lat;
        QTest::newRow("last sentence without line end")
            << kRmc + "\n" + kGga << kRmc + '\0' + kGga << 1 << 0.0;
        QTest::newRow("$ and not G")
            << QByteArray("$PMTK001,604,3*32\n") << QByteArray() << 0 << 0.0;
        QTest::newRow("satellites in view still leave a snapshot")
            << QByteArray("$GPGSV,3,1,11,03,03,111,00*74\r") << QByteArray() << 1 << 0.0;
        QTest::newRow("NUL ends a line") << kGga + '\0' + "junk" << QByteArray() << 1 << lat;
        QTest::newRow("lone $G") << QByteArray("$G\n$\n") << QByteArray("$G\0$\0", 5) << 1 << 0.0;
    }

    void lineSplitting()
    {
        QFETCH(QByteArray, text);
        QFETCH(QByteArray, afterwards);
        QFETCH(int, snapshots);
        QFETCH(double, latitude);

        ORVBlackBoxData store;
        QByteArray buffer = text;
        QVERIFY(store.ParseNMEA(buffer.data(), static_cast<std::size_t>(buffer.size())));
        QCOMPARE(store.m_NMEAs().size(), snapshots);
        if (snapshots > 0)
            QCOMPARE(store.m_NMEAs().last().Latitude(), latitude);
        if (!afterwards.isNull())
            QCOMPARE(buffer, afterwards);
    }

    void lineSplittingRefusesNoBuffer()
    {
        ORVBlackBoxData store;
        char text[] = "$GPGSV,1*00\n";
        QVERIFY(!store.ParseNMEA(nullptr, 5));
        QVERIFY(!store.ParseNMEA(text, 0));
        QVERIFY(store.m_NMEAs().isEmpty());
    }

    // The stored GPS record carries the NUL line ends and, past its text, the
    // bytes that followed it in the file.
    void storedGpsRecord()
    {
        avi::TelemetryBuilder b;
        b.addGSensor(sample(1000, 256, -128, 0));
        b.addGps(gps(1000, kGga + "\r\n"));
        b.addGSensor(sample(1100));
        ORVBlackBoxData store;
        QVERIFY(extract(store, avi::riff({b.junkChunk()})));

        const ORVGSensor &g = store.m_GSensors().at(0);
        QCOMPARE(g.x(), 1.0f);
        QCOMPARE(g.y(), -0.5f);
        QCOMPARE(g.z(), 0.0f);
        QCOMPARE(store.m_vGSensorData().at(0).data().yAxis, -128);

        const _AVI_GPS_DATA_T &r = store.m_vGpsData().at(0).data();
        // CR LF and the pad byte, then the next record.
        const QByteArray text(r.text(), kGga.size() + 7);
        QCOMPARE(text, kGga + QByteArray(3, '\0') + "0GDA");
    }

    // A GPS record whose header and text are in the file is read even when
    // fewer than 558 bytes are left, and so are the samples after it.
    void gpsRecordNearTheEnd()
    {
        avi::TelemetryBuilder b;
        b.addGSensor(sample(1000));
        b.addGps(gps(1000, kGga + "\r\n"));
        b.addGSensor(sample(1100));
        b.addGps(gps(1100, kRmc + "\r\n"));
        ORVBlackBoxData store;
        QVERIFY(extract(store, avi::riff({b.junkChunk(0xffffffff)})));
        QCOMPARE(store.m_GSensors().size(), 2);
        QCOMPARE(store.m_NMEAs().size(), 2);
        QCOMPARE(store.m_NMEAs().at(1).SpeedOverGround(), static_cast<double>(22.4f));
        QCOMPARE(store.m_vGpsData().size(), 2);

        // What the file does not hold of the last record is zero.
        const _AVI_GPS_DATA_T &last = store.m_vGpsData().at(1).data();
        QCOMPARE(last.nTimestamp, std::int64_t(1100));
        QCOMPARE(last.distance, 0u);
        QCOMPARE(last.NS, '\0');
        QCOMPARE(last.EW, '\0');
        QCOMPARE(last.text()[kRmc.size() + 2], '\0');
    }

    // A declared text longer than the record: its first 510 bytes are parsed
    // and the walk goes on after the text the record declares.
    void gpsTextLongerThanTheRecord()
    {
        QByteArray text;
        while (text.size() < 600)
            text += kGga + "\r\n";
        avi::TelemetryBuilder b;
        b.addGSensor(sample(1000));
        b.addGps(gps(1000, text));
        b.addGSensor(sample(1100, 512));
        ORVBlackBoxData store;
        QVERIFY(extract(store, avi::riff({b.junkChunk()})));
        QCOMPARE(store.m_GSensors().size(), 2);
        QCOMPARE(store.m_GSensors().at(1).x(), 2.0f);
        QCOMPARE(store.m_NMEAs().size(), 510 / (kGga.size() + 2));
        QCOMPARE(store.m_vGpsData().at(0).data().dwExtLength, static_cast<quint32>(text.size()));
    }

    void gpsTextLengthPastTheFile()
    {
        avi::TelemetryBuilder b;
        b.addGSensor(sample(1000));
        b.addRaw(avi::gpsRecord(gps(1000, kGga + "\r\n" + QByteArray(600, 'x')), 0xfffffff0));
        b.addGSensor(sample(1100));
        ORVBlackBoxData store;
        QVERIFY(extract(store, avi::riff({b.junkChunk()})));
        QCOMPARE(store.m_GSensors().size(), 1);
        QCOMPARE(store.m_NMEAs().size(), 1);
        QCOMPARE(store.m_vGpsData().size(), 1);
    }

    // A countdown that G-sensor records never bring to exactly 0 wraps, and
    // the walk scans the rest of the file, finding every record up to the end.
    void countdownNotAMultipleOf24()
    {
        avi::TelemetryBuilder b = avi::plausibleDrive(3);
        b.addRaw(QByteArray(4000, '\x01'));
        b.addGps(gps(9000, kRmc + "\r\n"));
        ORVBlackBoxData store;
        QVERIFY(extract(store, avi::riff({b.junkChunk(50), avi::chunk("idx1", "0000")})));
        QCOMPARE(store.m_GSensors().size(), 30);
        QCOMPARE(store.m_NMEAs().size(), 3 * 4 + 1);
        QCOMPARE(store.m_vGpsData().size(), 30);
    }

    // The scan for the next record after a countdown that never ends finds
    // records whose identifier straddles any 64 KB edge of the reading, from
    // a start that is not a multiple of 4 into the file.
    void scanAcrossBufferEdges()
    {
        constexpr qsizetype kEdge = 64 * 1024;
        constexpr int kRecords = 16;
        const QByteArray head = avi::riff({unpaddedChunk("LIST", "hd"), "JUNK"});
        QByteArray bytes = head;
        bytes += QByteArray(4, '\0'); // the countdown, filled in below
        QCOMPARE(bytes.size() % 4, 2);
        for (int k = 1; k <= kRecords; ++k) {
            bytes += QByteArray(k * kEdge - 2 - bytes.size(), 'x');
            bytes += avi::gsensorRecord(sample(1000 + k, k));
        }
        bytes[head.size()] = 50; // never reaches exactly 0
        ORVBlackBoxData store;
        QVERIFY(extract(store, bytes));
        QCOMPARE(store.m_GSensors().size(), kRecords);
        QCOMPARE(store.m_vGSensorData().last().data().nTimestamp, 1000 + kRecords);
    }

    // The buffered fallback reads exactly what the mapping reads, across its
    // buffer's edges and past the end of the file.
    void bufferedReadingMatchesTheMapping()
    {
        QByteArray bytes(200 * 1024 + 3, Qt::Uninitialized);
        QRandomGenerator rng(7);
        for (char &c : bytes)
            c = static_cast<char>(rng.bounded(256));
        const QString path = QFile::decodeName(writeFile(bytes));

        AviByteSource mapped;
        AviByteSource buffered;
        QVERIFY(mapped.open(path));
        QVERIFY(buffered.open(path, AviByteSource::Access::Buffered));
        QCOMPARE(buffered.size(), static_cast<std::uint64_t>(bytes.size()));

        std::vector<std::uint8_t> a(100000);
        std::vector<std::uint8_t> b(100000);
        for (int step = 0; step < 2000; ++step) {
            if (rng.bounded(4) == 0) {
                const std::uint64_t to = rng.bounded(bytes.size() + 100);
                mapped.seek(to);
                buffered.seek(to);
            }
            const std::size_t n = rng.bounded(step % 50 == 0 ? 100000 : 600);
            const std::size_t got = mapped.read(a.data(), n);
            QCOMPARE(buffered.read(b.data(), n), got);
            QVERIFY(std::memcmp(a.data(), b.data(), got) == 0);
            QCOMPARE(buffered.position(), mapped.position());
        }
    }
};

QTEST_GUILESS_MAIN(TestExtraction)
#include "tst_extraction.moc"
