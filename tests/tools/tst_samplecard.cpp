/*
 * Runs the sample-card tool named by ORV_SAMPLECARD and checks what it writes, both with ffprobe
 * and ffmpeg and with the player's own readers. initTestCase must run first: it builds the minimal
 * card inside m_dir, and every later test that reads that card finds it through m_card, while
 * fullCardIsListedWhole and the refusal tests make their own cards beside it. topLevelChunks walks
 * the AVI bytes down to the telemetry's "JUNK" header, and walkTelemetry steps through the records
 * after it. The last tests check that bad sizes, and a missing or failing ffmpeg, end the tool
 * with an error and no output.
 */
#include "common/ByteReader.h"
#include "library/ORVMediaList.h"
#include "records/ORVFlashDataFile.h"
#include "records/ORVFlashDataTable.h"
#include "telemetry/ORVBlackBoxData.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

// The two recordings of the minimal card, front and rear of the same second, in sorted order; they
// are also the data rows of three tests.
const QStringList kMinimalCard{QStringLiteral("AlwaysMovie/alwa_20250109_070503_F.avi"),
                               QStringLiteral("AlwaysMovie/alwa_20250109_070503_R.avi")};
// Written beside the recordings; in the sorted listing, makesTheCardLayout expects them after the
// movies.
const QStringList kRecorderFiles{QStringLiteral("DrvInfo/nivo_000.drv")};

// One top-level chunk header: offset is where its identifier starts, and size is the raw size
// field without any pad byte.
struct Chunk
{
    QByteArray id;
    qint64 offset = 0;
    std::uint32_t size = 0;
};

// The top-level chunks up to and including the first "JUNK", stepping by the
// size field alone, as the player's telemetry reader does.
QList<Chunk> topLevelChunks(const QByteArray &file)
{
    ByteReader r(file.constData(), static_cast<std::size_t>(file.size()));
    QList<Chunk> chunks;
    // Bytes 0 to 11 hold "RIFF", the file size and the form type, so the first chunk starts at 12.
    r.seek(12);
    // A chunk header needs 8 bytes; with fewer left, the walk ends.
    while (r.remaining() >= 8) {
        Chunk c;
        c.offset = static_cast<qint64>(r.position());
        // Taken from the array, because the reader only steps past the identifier.
        c.id = file.mid(c.offset, 4);
        r.skip(4);
        r.read(c.size);
        chunks += c;
        // The JUNK size is a countdown, not the byte length of what follows, so stepping past it
        // would land inside the telemetry. A size running past the end also stops the walk, and
        // then the last chunk is not JUNK.
        if (c.id == "JUNK" || !r.skip(c.size))
            break;
    }
    return chunks;
}

// Tallies from walkTelemetry: the records of each kind, the 4-byte words that match neither tag,
// and whether a record ran past the end or 1 to 3 bytes were left over.
struct Telemetry
{
    int gsensors = 0;
    int gps = 0;
    int strayWords = 0;
    bool cutShort = false;
};

// from is the offset of the first record, just past the JUNK header. Records carry no size field,
// so each tag decides how far to step: 24 bytes for a G-sensor record, and a 48-byte header plus
// its text for a GPS record. An unknown word moves on only 4 bytes, so a misplaced record shows up
// as many stray words.
Telemetry walkTelemetry(const QByteArray &file, qint64 from)
{
    ByteReader r(file.constData(), static_cast<std::size_t>(file.size()));
    r.seek(static_cast<std::size_t>(from));
    Telemetry t;
    while (r.remaining() >= 4) {
        const QByteArray id = file.mid(static_cast<qint64>(r.position()), 4);
        r.skip(4);
        if (id == "0GDA") {
            ++t.gsensors;
            t.cutShort |= !r.skip(24);
        } else if (id == "0GPS") {
            std::uint32_t extLength = 0;
            // The first 8 header bytes are the timestamp, and the next 4 give the text length.
            t.cutShort |= !r.skip(8) || !r.read(extLength);
            ++t.gps;
            // 12 of the 48 header bytes are already read, and the text is padded to an even
            // length: a 301-byte text skips 36 + 301 + 1 = 338 bytes.
            t.cutShort |= !r.skip(48 - 12 + extLength + extLength % 2);
        } else {
            ++t.strayWords;
        }
    }
    // The loop ends only when fewer than 4 bytes remain; any of them means the last record was
    // cut.
    t.cutShort |= r.remaining() != 0;
    return t;
}

// The full path of the program on PATH, or empty when none is found.
QString tool(const char *name)
{
    return QStandardPaths::findExecutable(QString::fromLatin1(name));
}

} // namespace

class TestSampleCard : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void makesTheCardLayout();
    void telemetryIsTheFirstJunkAfterTheIndex_data();
    void telemetryIsTheFirstJunkAfterTheIndex();
    void playsAsH264WithPcm_data();
    void playsAsH264WithPcm();
    void extractsTheDrive_data();
    void extractsTheDrive();
    void frontAndRearShareTheirMomentsDrive();
    void fullCardIsListedWhole();
    void refusesBadSizes_data();
    void refusesBadSizes();
    void driveRecordsFollowTheDrive();
    void reportsFfmpegTrouble_data();
    void reportsFfmpegTrouble();

private:
    // Holds every card the tests make and is removed with the test object.
    QTemporaryDir m_dir;
    // The minimal card, built by initTestCase.
    QString m_card;
};

void TestSampleCard::initTestCase()
{
    QVERIFY2(!tool("ffmpeg").isEmpty() && !tool("ffprobe").isEmpty(),
             "ffmpeg and ffprobe are needed (scripts/setup installs them)");
    QVERIFY2(!qEnvironmentVariable("ORV_SAMPLECARD").isEmpty(),
             "ORV_SAMPLECARD names the tool; run this test through ctest");
    QVERIFY(m_dir.isValid());
    m_card = m_dir.filePath(QStringLiteral("card"));
    // Named relative to the working folder, as scripts/run names it.
    QProcess p;
    p.setWorkingDirectory(m_dir.path());
    // "card" is relative, so the working directory set above puts the card inside m_dir.
    p.start(qEnvironmentVariable("ORV_SAMPLECARD"),
            {QStringLiteral("--minimal"), QStringLiteral("card")});
    QVERIFY(p.waitForFinished(30000));
    // When the tool fails, its error output becomes the failure message.
    QVERIFY2(p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0,
             p.readAllStandardError().constData());
}

void TestSampleCard::makesTheCardLayout()
{
    const QDir card(m_card);
    // All three movie folders must exist, even though the minimal card only fills AlwaysMovie.
    for (const char *folder : {"AlwaysMovie", "EventMovie", "MotionMovie"})
        QVERIFY2(card.exists(QLatin1String(folder)), folder);
    QStringList files;
    // Only files one folder deep are collected, so config.bin at the card's root is checked on its
    // own below.
    for (const QString &folder : card.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        for (const QString &name : QDir(card.filePath(folder)).entryList(QDir::Files))
            files += folder + QLatin1Char('/') + name;
    }
    files.sort();
    // No half-written ".part" files left behind.
    QCOMPARE(files, QStringList(kMinimalCard + kRecorderFiles));
    QVERIFY(card.exists(QStringLiteral("config.bin")));
}

void TestSampleCard::telemetryIsTheFirstJunkAfterTheIndex_data()
{
    QTest::addColumn<QString>("file");
    // One row per recording of the minimal card; two other tests reuse these rows.
    for (const QString &f : kMinimalCard)
        QTest::newRow(qPrintable(f)) << f;
}

void TestSampleCard::telemetryIsTheFirstJunkAfterTheIndex()
{
    QFETCH(QString, file);
    QFile f(QDir(m_card).filePath(file));
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    QVERIFY(bytes.startsWith("RIFF"));
    QCOMPARE(bytes.mid(8, 4), QByteArray("AVI "));

    const QList<Chunk> chunks = topLevelChunks(bytes);
    QVERIFY(!chunks.isEmpty());
    const Chunk &junk = chunks.last();
    // Since the walk stops at the first JUNK or at a bad size, a last chunk named JUNK shows that
    // every size before it was sound.
    QCOMPARE(junk.id, QByteArray("JUNK"));
    QVERIFY2(chunks.size() >= 2 && chunks[chunks.size() - 2].id == "idx1",
             "the telemetry must follow the index");
    QVERIFY(
        std::any_of(chunks.begin(), chunks.end(), [](const Chunk &c) { return c.id == "LIST"; }));

    // The RIFF size still describes the movie alone: the telemetry lies past it.
    std::uint32_t riffSize = 0;
    // A reader over the first 8 bytes only: "RIFF" and its size.
    ByteReader r(bytes.constData(), 8);
    r.skip(4);
    r.read(riffSize);
    // The RIFF size counts from the form type, so the movie ends 8 bytes past it, exactly where
    // JUNK begins.
    QCOMPARE(qint64(riffSize) + 8, junk.offset);

    // Skip the 8-byte JUNK header to reach the first record.
    const Telemetry t = walkTelemetry(bytes, junk.offset + 8);
    QCOMPARE(t.gsensors, 20); // 2 s at 10 samples a second
    // One GPS record per second.
    QCOMPARE(t.gps, 2);
    QCOMPARE(t.strayWords, 0);
    QVERIFY(!t.cutShort);
    // The countdown counts G-sensor bytes only: 20 samples give 480, even though the GPS records
    // make the chunk longer.
    QCOMPARE(junk.size, std::uint32_t(24 * t.gsensors));
}

void TestSampleCard::playsAsH264WithPcm_data()
{
    telemetryIsTheFirstJunkAfterTheIndex_data();
}

void TestSampleCard::playsAsH264WithPcm()
{
    QFETCH(QString, file);
    const QString path = QDir(m_card).filePath(file);
    QProcess probe;
    probe.start(tool("ffprobe"),
                {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-show_entries"),
                 QStringLiteral("stream=codec_type,codec_name,width,height"), QStringLiteral("-of"),
                 QStringLiteral("csv=p=0"), path});
    // ffprobe prints one comma-separated line per stream and shows only error-level messages, so
    // any output on stderr fails the test.
    QVERIFY(probe.waitForFinished(10000));
    QCOMPARE(probe.exitCode(), 0);
    QCOMPARE(
        QString::fromUtf8(probe.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts),
        QStringList({QStringLiteral("h264,video,320,180"), QStringLiteral("pcm_s16le,audio")}));
    QCOMPARE(probe.readAllStandardError(), QByteArray());

    // A full decode: the renamed padding and the trailing telemetry must not
    // disturb a player.
    QProcess decode;
    // Decodes every frame into the null muxer; an error exit or any error message fails the test.
    decode.start(tool("ffmpeg"),
                 {QStringLiteral("-nostdin"), QStringLiteral("-v"), QStringLiteral("error"),
                  QStringLiteral("-i"), path, QStringLiteral("-f"), QStringLiteral("null"),
                  QStringLiteral("-")});
    QVERIFY(decode.waitForFinished(20000));
    QCOMPARE(decode.exitCode(), 0);
    QCOMPARE(decode.readAllStandardError(), QByteArray());
}

// The drive record log walks the same drive as the recordings, one record a
// second: the first record is the first second's fix, on the drive's date.
void TestSampleCard::driveRecordsFollowTheDrive()
{
    // The drive record log lies at kCardPath inside the card.
    const ORVFlashDataFile log = ORVFlashDataFile::doReadFlashDataFile(
        QDir(m_card).filePath(QString::fromLatin1(ORVFlashDataFile::kCardPath)));
    QCOMPARE(log.status, ORVFlashDataFile::Status::Ok);
    QCOMPARE(log.records.size(), 2); // two seconds of the minimal card
    const _FLASH_SAVE_VALUE_STRUCT &first = log.records.first();
    QCOMPARE(ORVFlashDataTable::stringForColumnIndex(first, 0, 2), QStringLiteral("2025/01/09"));
    QCOMPARE(ORVFlashDataTable::stringForColumnIndex(first, 0, 3), QStringLiteral("07:05:03"));
    // The drive starts on 2025-01-09 at 07:05:03, which is a Thursday.
    QCOMPARE(ORVFlashDataTable::stringForColumnIndex(first, 0, 4), QStringLiteral("THU"));
    const auto at = ORVFlashDataTable::mapPosition(first);
    QVERIFY(at);
    // The drive starts at 37°23.4567' N, 126°58.1234' E and moves metres a second.
    QVERIFY(std::abs(at->latitude - (37 + 23.4567 / 60)) < 0.001);
    QVERIFY(std::abs(at->longitude - (126 + 58.1234 / 60)) < 0.001);
    QCOMPARE(log.records.last().seq, std::uint16_t(2));
}

void TestSampleCard::extractsTheDrive_data()
{
    telemetryIsTheFirstJunkAfterTheIndex_data();
}

void TestSampleCard::extractsTheDrive()
{
    QFETCH(QString, file);
    ORVBlackBoxData data;
    QVERIFY(
        data.ExtractStreamInformation(QFile::encodeName(QDir(m_card).filePath(file)).constData()));
    // Ten samples a second for two seconds, and both containers hold each sample.
    QCOMPARE(data.m_GSensors().size(), 20);
    QCOMPARE(data.m_vGSensorData().size(), 20);
    // The walk ends with the last G-sensor sample, before the last second's
    // GPS record: the first second's record serves its ten samples, and its
    // four sentences give four fixes.
    QCOMPARE(data.m_vGpsData().size(), 10);
    QCOMPARE(data.m_NMEAs().size(), 4);
    const ORVGpsData &fix = data.m_NMEAs().last();
    QCOMPARE(fix.NS(), 'N');
    // The drive starts at 3723.4567 in ddmm.mmmm and heads north-east, so the fix lies a little
    // north of that but less than a minute of latitude away.
    QVERIFY2(fix.Latitude() > 3723.4567 && fix.Latitude() < 3724,
             qPrintable(QString::number(fix.Latitude())));
    // The GGA sentence names ten satellites in use.
    QCOMPARE(fix.SatelliteUsedCount(), 10u);
    QCOMPARE(fix.Now().wYear, 2025);
    QCOMPARE(fix.Now().wSecond, 3);
    // The 0.05 g tolerance covers noise of a few 1/256 g, but not a bump of about a third of a g.
    QVERIFY(qAbs(data.m_GSensors().first().z() - 1.0f) < 0.05f); // gravity, and some road
}

void TestSampleCard::frontAndRearShareTheirMomentsDrive()
{
    QByteArray telemetry[2];
    for (int i = 0; i < 2; ++i) {
        QFile f(QDir(m_card).filePath(kMinimalCard[i]));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        const QList<Chunk> chunks = topLevelChunks(bytes);
        QVERIFY(!chunks.isEmpty() && chunks.last().id == "JUNK");
        // Each recording's bytes from the JUNK header to the end, so the countdown is compared as
        // well.
        telemetry[i] = bytes.mid(chunks.last().offset);
    }
    QVERIFY(!telemetry[0].isEmpty());
    QCOMPARE(telemetry[0], telemetry[1]);
}

// The full card must show every kind in the player's list, whose name filter
// drops event and motion names that carry a channel suffix. Small pictures:
// the size asked for is what is coded, and the listing does not care.
void TestSampleCard::fullCardIsListedWhole()
{
    // A card folder of its own, so the minimal card stays untouched.
    const QString card = m_dir.filePath(QStringLiteral("full"));
    QProcess p;
    p.start(qEnvironmentVariable("ORV_SAMPLECARD"),
            {QStringLiteral("--seconds"), QStringLiteral("1"), QStringLiteral("--size"),
             QStringLiteral("336x190"), card});
    QVERIFY(p.waitForFinished(30000));
    QVERIFY2(p.exitCode() == 0, p.readAllStandardError().constData());

    QStringList listed;
    // Each entry is listed as name, division and direction; event and motion names without a
    // channel suffix report direction 2.
    for (const ORVMediaPtr &m : ORVMediaList::scanDirectory(card))
        listed += QStringLiteral("%1 %2 %3")
                      .arg(m->fileName())
                      .arg(m->mediaDivision())
                      .arg(m->mediaDirection());
    // Front and rear of one second compare equal, so their order is open.
    std::sort(listed.begin(), listed.end());
    QCOMPARE(listed, QStringList({
                         QStringLiteral("alwa_20250109_070503_F.avi 0 0"),
                         QStringLiteral("alwa_20250109_070503_R.avi 0 1"),
                         QStringLiteral("alwa_20250109_070504_F.avi 0 0"),
                         QStringLiteral("alwa_20250109_070504_R.avi 0 1"),
                         QStringLiteral("event_20250109_070505.avi 2 2"),
                         QStringLiteral("motion_20250109_070506.avi 1 2"),
                     }));

    QProcess probe;
    probe.start(tool("ffprobe"),
                {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-select_streams"),
                 QStringLiteral("v"), QStringLiteral("-show_entries"),
                 QStringLiteral("stream=codec_name,width,height"), QStringLiteral("-of"),
                 QStringLiteral("csv=p=0"),
                 QDir(card).filePath(QStringLiteral("EventMovie/event_20250109_070505.avi"))});
    QVERIFY(probe.waitForFinished(10000));
    // Only the video stream is selected, and its coded size must equal the size asked for.
    QCOMPARE(probe.readAllStandardOutput().trimmed(), QByteArray("h264,336,190"));
}

void TestSampleCard::refusesBadSizes_data()
{
    QTest::addColumn<QString>("size");
    QTest::newRow("odd") << QStringLiteral("321x180");
    QTest::newRow("too small") << QStringLiteral("8x8");
    QTest::newRow("not a size") << QStringLiteral("720p");
    QTest::newRow("missing") << QString();
}

void TestSampleCard::refusesBadSizes()
{
    QFETCH(QString, size);
    const QString card = m_dir.filePath(QStringLiteral("refused"));
    QStringList args{QStringLiteral("--size")};
    // With no value, the tool gets no card path either, so "--size" is its last argument.
    if (!size.isNull())
        args << size << card;
    QProcess p;
    p.start(qEnvironmentVariable("ORV_SAMPLECARD"), args);
    QVERIFY(p.waitForFinished(10000));
    // Exit code 2 for a usage error, and the card folder must not be created.
    QCOMPARE(p.exitCode(), 2);
    QVERIFY(p.readAllStandardError().contains("--size needs"));
    QVERIFY(!QFileInfo::exists(card));
}

void TestSampleCard::reportsFfmpegTrouble_data()
{
    QTest::addColumn<QByteArray>("fakeFfmpeg"); // empty: none on PATH
    QTest::addColumn<QByteArray>("message");
    QTest::newRow("missing") << QByteArray() << QByteArray("ffmpeg was not found");
    // The script uses only shell builtins, because PATH will name nothing but its own folder.
    QTest::newRow("failing") << QByteArray("#!/bin/sh\necho 'no encoder here' >&2\nexit 3\n")
                             << QByteArray("no encoder here");
}

void TestSampleCard::reportsFfmpegTrouble()
{
    QFETCH(QByteArray, fakeFfmpeg);
    QFETCH(QByteArray, message);
    // Left empty for the "missing" row, so no ffmpeg can be found there.
    QTemporaryDir bin;
    if (!fakeFfmpeg.isEmpty()) {
        QFile script(bin.filePath(QStringLiteral("ffmpeg")));
        QVERIFY(script.open(QIODevice::WriteOnly));
        script.write(fakeFfmpeg);
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    QTemporaryDir out;
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // PATH is replaced, not extended, so the real ffmpeg is out of reach.
    env.insert(QStringLiteral("PATH"), bin.path());
    p.setProcessEnvironment(env);
    p.start(qEnvironmentVariable("ORV_SAMPLECARD"), {QStringLiteral("--minimal"), out.path()});
    QVERIFY(p.waitForFinished(10000));
    QVERIFY(p.exitCode() != 0);
    const QByteArray err = p.readAllStandardError();
    // The tool's error output must carry ffmpeg's own message or its own not-found note.
    QVERIFY2(err.contains(message), err.constData());
    // Nothing that could pass for a recording is left behind.
    QDirIterator it(out.path(), QDir::Files, QDirIterator::Subdirectories);
    // On failure, the message names the first file left behind.
    QVERIFY2(!it.hasNext(), qPrintable(it.hasNext() ? it.next() : QString()));
}

// QTEST_GUILESS_MAIN creates a QCoreApplication, because these tests only run processes and read
// files.
QTEST_GUILESS_MAIN(TestSampleCard)
#include "tst_samplecard.moc"
