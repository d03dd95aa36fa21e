/*
 * Tests the functions that read and write the recorder's 464-byte settings record, using temporary
 * folders. A read copies at most 464 bytes over a record that already holds defaults, and reports
 * how many it took, or -1 when the file is missing. A write returns an error text, or nothing on
 * success. A failed write must leave the old file and the folder's entries as they were. One test
 * mounts a small tmpfs to fill the file system for real, and cleanup unmounts it.
 */
#include "common/ByteReader.h"
#include "settings/FileData.h"
#include "settings/SettingFile.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

QByteArray bytesOf(const _FILEDATA &r)
{
    const auto b = r.toBytes();
    return QByteArray(reinterpret_cast<const char *>(b.data()), qsizetype(b.size()));
}

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Returns a bool so each caller can wrap it in QVERIFY.
bool writeRaw(const QString &path, const QByteArray &data)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(data) == data.size();
}

// A record no default resembles, so that a partial read shows.
_FILEDATA sampleRecord()
{
    _FILEDATA r;
    fillDefaultFileData(&r);
    r.cfg_ver = 0x1234;
    r.speed_disp_unit = 1;
    r.szPlateNumber = {'1', '2', 'G', 'A', '3', '4', '5', '6'};
    r.debug_mode = 0xA5A5A5A5;
    // Sealed after the edits, so the checksum matches these fields.
    sealFileData(&r);
    return r;
}

// Hidden entries are included, so a leftover temporary file with a leading dot would still be
// seen.
QStringList folderEntries(const QString &dir)
{
    return QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

} // namespace

class TestSettingFile : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void readBySize_data();
    void readBySize();
    void readMissingFileKeepsRecord();
    void readTakesWrongChecksumAsIs();
    void writeRoundTrip();
    void writeDefault();
    void failedWriteKeepsOldFile_data();
    void failedWriteKeepsOldFile();
    void fullCardKeepsOldFile();
    void cleanup();

private:
    // Outlives the test function so that cleanup() unmounts before the folder goes.
    std::unique_ptr<QTemporaryDir> m_mountDir;
    // Empty unless a tmpfs is mounted; cleanup unmounts only when it is set.
    QString m_mountPoint;
};

void TestSettingFile::readBySize_data()
{
    QTest::addColumn<int>("size");
    QTest::newRow("463") << 463;
    QTest::newRow("464") << 464;
    QTest::newRow("465") << 465;
}

// A shorter file replaces only the leading bytes; a longer one gives its first 464.
void TestSettingFile::readBySize()
{
    QFETCH(int, size);
    QTemporaryDir dir;
    const QString path = dir.filePath("config.bin");
    const QByteArray sample = bytesOf(sampleRecord());
    // The sample is followed by eight 'x' bytes and cut to size: 463 drops the last byte of the
    // record, and 465 keeps one 'x' after it.
    QVERIFY(writeRaw(path, (sample + QByteArray(8, 'x')).left(size)));

    _FILEDATA r;
    fillDefaultFileData(&r);
    const QByteArray defaults = bytesOf(r);
    // The count of bytes taken is capped at 464, so 465 reports 464.
    QCOMPARE(readSettingFile(path, &r), qint64(qMin(size, 464)));
    const QByteArray got = bytesOf(r);
    if (size < 464) {
        QCOMPARE(got.left(size), sample.left(size));
        // Bytes past a short file keep the defaults that were there before the read.
        QCOMPARE(got.mid(size), defaults.mid(size));
    } else {
        QCOMPARE(got, sample);
    }
}

void TestSettingFile::readMissingFileKeepsRecord()
{
    QTemporaryDir dir;
    _FILEDATA r = sampleRecord();
    // A missing file reports -1 and leaves the record untouched.
    QCOMPARE(readSettingFile(dir.filePath("config.bin"), &r), qint64(-1));
    QVERIFY(r == sampleRecord());
}

void TestSettingFile::readTakesWrongChecksumAsIs()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("config.bin");
    _FILEDATA stored = sampleRecord();
    // Flipping bits in the stored checksum makes the record's check fail.
    stored.checksum ^= 0x5555;
    QVERIFY(writeRaw(path, bytesOf(stored)));

    _FILEDATA r;
    fillDefaultFileData(&r);
    readSettingFile(path, &r);
    // The read keeps the record and its wrong checksum as stored.
    QVERIFY(r == stored);
    sealFileData(&r);
    // Sealing again gives the sample's checksum, so only the checksum field differed.
    QCOMPARE(r.checksum, sampleRecord().checksum);
}

void TestSettingFile::writeRoundTrip()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("config.bin");
    QVERIFY(writeRaw(path, QByteArray(1000, 'o'))); // a longer old file is replaced whole
    // A write returns no error text on success.
    QVERIFY(!writeSettingFile(sampleRecord(), path));
    QCOMPARE(readAll(path), bytesOf(sampleRecord()));
    // Only config.bin is left, so no temporary file remains after a successful write.
    QCOMPARE(folderEntries(dir.path()), QStringList{"config.bin"});
}

void TestSettingFile::writeDefault()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("config.bin");
    QVERIFY(!writeDefaultSettingFile(path));
    const QByteArray bytes = readAll(path);
    _FILEDATA d;
    fillDefaultFileData(&d);
    QCOMPARE(bytes, bytesOf(d));
    const auto *p = reinterpret_cast<const std::uint8_t *>(bytes.constData());
    const std::span<const std::uint8_t> span(p, std::size_t(bytes.size()));
    // The default record is not sealed, so the checksum at offset 2 is 0.
    QCOMPARE(ByteReader::peekAt<std::uint16_t>(span, 2), std::uint16_t(0)); // checksum
    QCOMPARE(ByteReader::peekAt<std::int32_t>(span, 156), std::int32_t(0)); // osd_plate_flag
}

void TestSettingFile::failedWriteKeepsOldFile_data()
{
    QTest::addColumn<QString>("how");
    // The folder cannot take a new file: the write fails before anything is written.
    QTest::newRow("folder is a file") << "folder-is-file";
    // The target cannot be replaced: the complete temporary file must not be left behind.
    QTest::newRow("target is a folder") << "target-is-folder";
}

void TestSettingFile::failedWriteKeepsOldFile()
{
    QFETCH(QString, how);
    QTemporaryDir dir;
    QString path = dir.filePath("config.bin");
    const QByteArray old = bytesOf(sampleRecord());
    QString kept;
    // "card" is a regular file, so "card/config.bin" cannot be created.
    if (how == "folder-is-file") {
        QVERIFY(writeRaw(dir.filePath("card"), old));
        kept = dir.filePath("card");
        path = dir.filePath("card/config.bin");
    } else {
        // config.bin is a folder that is not empty, so it cannot be replaced by a file.
        QVERIFY(QDir(dir.path()).mkpath("config.bin/inner"));
        QVERIFY(writeRaw(dir.filePath("config.bin/inner/old"), old));
        kept = dir.filePath("config.bin/inner/old");
    }
    const QStringList before = folderEntries(dir.path());

    _FILEDATA r;
    fillDefaultFileData(&r);
    const auto error = writeSettingFile(r, path);
    QVERIFY(error);
    // Both failures give the same message.
    QCOMPARE(*error, qtTrId("msg.file_open_fail"));
    QCOMPARE(readAll(kept), old);
    // The failed write leaves no new entry in the folder.
    QCOMPARE(folderEntries(dir.path()), before);
}

// A card with no room left: the new record cannot be written, so the old one
// must stay whole and the caller must hear of it. A small tmpfs makes the full
// file system real; mounting needs root.
void TestSettingFile::fullCardKeepsOldFile()
{
    m_mountDir = std::make_unique<QTemporaryDir>();
    m_mountPoint = m_mountDir->filePath("card");
    QVERIFY(QDir().mkpath(m_mountPoint));
    QProcess mount;
    // The tmpfs holds only 8 KiB, so filling it is quick.
    mount.start("mount", {"-t", "tmpfs", "-o", "size=8k", "tmpfs", m_mountPoint});
    if (!mount.waitForFinished() || mount.exitStatus() != QProcess::NormalExit ||
        mount.exitCode() != 0) {
        const QString why = QString::fromLocal8Bit(mount.readAllStandardError()).trimmed();
        // Cleared before skipping, so cleanup does not try to unmount.
        m_mountPoint.clear();
        QSKIP(qPrintable("cannot mount a small tmpfs here: " + why));
    }

    const QString path = m_mountPoint + "/config.bin";
    const QByteArray old = bytesOf(sampleRecord());
    QVERIFY(writeRaw(path, old));
    // Fill what is left of the file system.
    {
        QFile filler(m_mountPoint + "/filler");
        // Unbuffered, so each write goes to the file system and a short write shows at once when
        // space runs out.
        QVERIFY(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        const QByteArray block(512, 'f');
        // The loop stops at the first write that cannot be done in full.
        while (filler.write(block) == block.size()) {
        }
    }

    _FILEDATA r;
    fillDefaultFileData(&r);
    const auto error = writeSettingFile(r, path);
    QVERIFY(error);
    QCOMPARE(*error, qtTrId("msg.file_open_fail"));
    // The old record is whole, and no temporary file is left next to it.
    QCOMPARE(readAll(path), old);
    QCOMPARE(folderEntries(m_mountPoint), (QStringList{"config.bin", "filler"}));

    // With room again the same write goes through.
    QVERIFY(QFile::remove(m_mountPoint + "/filler"));
    // Once the filler is removed there is room again, and the write succeeds.
    QVERIFY(!writeSettingFile(r, path));
    QCOMPARE(readAll(path), bytesOf(r));
}

void TestSettingFile::cleanup()
{
    // Unmounts before m_mountDir is reset, so the folder holding the mount point can be removed.
    if (!m_mountPoint.isEmpty()) {
        QProcess::execute("umount", {m_mountPoint});
        m_mountPoint.clear();
    }
    m_mountDir.reset();
}

QTEST_GUILESS_MAIN(TestSettingFile)
#include "tst_setting_file.moc"
