/*
 * Tests the orv-cli config command end to end by running the built program as a child process
 * against a record file in a fresh temporary folder for each test function. Most tests first write
 * a default record with "config default", then drive "show" or "set". They check the result both
 * in the program's text or JSON output and by reading the file back, comparing it with
 * fillDefaultFileData and fileDataChecksum. Refused commands must leave the file byte for byte as
 * it was. Usage errors exit with status 2 and unusable files with status 1. Two tests use real
 * processes and FileLock to show how a set behaves when another holder has the file locked.
 */
#include "CliRun.h"

#include "common/FileLock.h"
#include "settings/FileData.h"
#include "settings/SettingChoices.h"
#include "settings/SettingFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <memory>
#include <sys/stat.h> // mkfifo, fstat

namespace {

// Lets the tests pass only the arguments; the environment defaults to this test process's own, and
// the work is done by runOrvCli.
CliRun runCli(const QStringList &args,
              const QProcessEnvironment &env = QProcessEnvironment::systemEnvironment())
{
    return runOrvCli(args, env);
}

// readSettingFile's return value is dropped here, so callers learn of a bad read only through the
// fields they compare.
_FILEDATA recordOf(const QString &path)
{
    _FILEDATA r;
    readSettingFile(path, &r);
    return r;
}

// Whether the kernel lists process `pid` as waiting for a lock on the file
// with inode `inode` ("1: -> FLOCK  ADVISORY  WRITE <pid> <dev>:<inode> 0 EOF").
bool waitsForLock(qint64 pid, ino_t inode)
{
    // /proc/locks is Linux's table of file locks; when it cannot be opened the answer is false, so
    // a caller polling this times out instead of passing.
    QFile locks(QStringLiteral("/proc/locks"));
    if (!locks.open(QIODevice::ReadOnly))
        return false;
    // The spaces around the pid keep pid 12 from matching a line for 123 or 412.
    const QByteArray pidText = ' ' + QByteArray::number(pid) + ' ';
    // The colon before and the space after anchor the number to the inode part of "dev:inode", so
    // inode 45 does not match ":145 ".
    const QByteArray inodeText = ':' + QByteArray::number(quint64(inode)) + ' ';
    const QList<QByteArray> lines = locks.readAll().split('\n');
    return std::any_of(lines.cbegin(), lines.cend(), [&](const QByteArray &line) {
        // Only lines carrying "-> FLOCK" are blocked requests, so a process that already holds the
        // lock does not count as waiting.
        return line.contains("-> FLOCK") && line.contains(pidText) && line.contains(inodeText);
    });
}

} // namespace

class TestCliConfig : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void defaultThenShowJson();
    void setSealsAndShows();
    void refusalsChangeNothing_data();
    void refusalsChangeNothing();
    void notARecord_data();
    void notARecord();
    void unsafeTargetsAreRefused();
    void concurrentSetsLoseNoUpdate();
    void setWaitsForTheLockAndReadsTheReplacement();
    void usage_data();
    void usage();

private:
    // init runs before every test function, so each one gets a new folder; replacing the pointer
    // destroys the previous QTemporaryDir, which removes its folder.
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_file;
};

void TestCliConfig::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    // The file is only named here, not created; notARecord relies on its absence for the "missing"
    // row.
    m_file = m_dir->filePath("config.bin");
}

void TestCliConfig::defaultThenShowJson()
{
    QCOMPARE(runCli({"config", "default", m_file}).status, 0);
    _FILEDATA d;
    fillDefaultFileData(&d);
    // The whole written record must equal a freshly filled default, not just the fields checked
    // below.
    QVERIFY(recordOf(m_file) == d);

    const CliRun show = runCli({"config", "show", "--format", "json", m_file});
    QCOMPARE(show.status, 0);
    // Parse errors are not checked; unparsable output gives an empty object, and the field checks
    // below then fail.
    const QJsonObject doc = QJsonDocument::fromJson(show.out.toUtf8()).object();
    const QJsonObject fields = doc["fields"].toObject();
    QCOMPARE(fields.size(), 86);
    QCOMPARE(fields["cfg_ver"].toInt(), 22310);
    QCOMPARE(fields["wifi_ssid"].toString(), QString("NivoT"));
    QCOMPARE(fields["szPlateNumber"].toString(), QString());
    QCOMPARE(fields["dummy"].toArray().size(), 9);
    QCOMPARE(doc["checksum"].toInt(), 0);
    QCOMPARE(doc["checksumMatches"].toBool(), false); // the default record is not sealed
    // Fields come in file order, which a JSON object reader does not keep.
    const qsizetype ver = show.out.indexOf("\"cfg_ver\"");
    const qsizetype ssid = show.out.indexOf("\"wifi_ssid\"");
    const qsizetype debug = show.out.indexOf("\"debug_mode\"");
    QVERIFY(ver >= 0 && ver < ssid && ssid < debug);
    // Beside the numbers, what the pages make of them; plain numbers have none.
    const QJsonObject meanings = doc["meanings"].toObject();
    QCOMPARE(meanings["vid_enc_res"].toString(), QString::fromUtf8("1920 × 1080"));
    // The expected text comes from SettingChoices::meaning itself, so this row follows that table
    // rather than a fixed string.
    QCOMPARE(meanings["always_mode_timeout"].toString(),
             SettingChoices::meaning(u"always_mode_timeout", d.always_mode_timeout));
    QVERIFY(!meanings.contains("cfg_ver"));
}

void TestCliConfig::setSealsAndShows()
{
    QCOMPARE(runCli({"config", "default", m_file}).status, 0);
    // All four assignments go in one run. The plate has 9 characters and the password 19, longer
    // than the bytes compared below, and 0x1800 is hexadecimal for 6144.
    const CliRun set = runCli({"config", "set", m_file, "szPlateNumber=12GA34567", "time_gmt=-1",
                               "wifi_password=0123456789abcdefXYZ", "vid_framerate=0x1800"});
    QCOMPARE(set.status, 0);
    QVERIFY2(set.err.isEmpty(), qPrintable(set.err));

    const _FILEDATA r = recordOf(m_file);
    // Only the first 8 of the 9 plate characters are stored.
    QCOMPARE(QByteArray(r.szPlateNumber.data(), 8), QByteArray("12GA3456"));
    QCOMPARE(r.time_gmt, -1);
    QCOMPARE(QByteArray(r.wifi_password.data(), 16), QByteArray("0123456789abcdef"));
    QCOMPARE(r.vid_framerate, 6144u);
    QCOMPARE(r.osd_plate_flag, 1);
    // A set seals the record: the stored checksum must equal the one computed over the new
    // contents.
    QCOMPARE(r.checksum, fileDataChecksum(r));
    QCOMPARE(r.wifi_ssid[0], 'N'); // untouched fields travel through

    const CliRun show = runCli({"config", "show", m_file});
    QCOMPARE(show.status, 0);
    // A row has a number column, the field name, its type and the value; text values are quoted.
    QVERIFY(show.out.contains(QRegularExpression(R"(\n +256 +szPlateNumber +char +"12GA3456"\n)")));
    QVERIFY(
        show.out.contains(QRegularExpression(R"(\n +168 +time_gmt +i32 +-1  \(not offered\)\n)")));
    QVERIFY(show.out.contains(
        QRegularExpression(R"(\n +\d+ +vid_framerate +u32 +6144  \(24 fps\)\n)")));
    // "show" compares the stored checksum with the record and says so in words.
    QVERIFY(show.out.contains("matches the record"));
    QVERIFY(!show.out.contains("does not match"));
}

void TestCliConfig::refusalsChangeNothing_data()
{
    // In several rows a valid speed_disp_unit=1 comes first, which shows that a set is all or
    // nothing: the good assignment is not written either.
    QTest::addColumn<QStringList>("assignments");
    QTest::newRow("unknown field") << QStringList{"speed_disp_unit=1", "no_such_field=1"};
    QTest::newRow("out of range") << QStringList{"speed_disp_unit=1", "cfg_ver=70000"};
    QTest::newRow("negative unsigned") << QStringList{"vid_hue=-2"};
    QTest::newRow("not a number") << QStringList{"speed_disp_unit=1", "vid_hue=two"};
    QTest::newRow("no value") << QStringList{"speed_disp_unit"};
    QTest::newRow("sealed field") << QStringList{"checksum=5"};
    QTest::newRow("short dummy") << QStringList{"dummy=1,2"};
    QTest::newRow("blank after 0x") << QStringList{"vid_hue=0x 5"};
    QTest::newRow("sign after 0x") << QStringList{"time_gmt=0x-1"};
    // Values are taken exactly as given: blanks, tabs, newlines or a no-break space anywhere in a
    // value are refused, not trimmed.
    QTest::newRow("leading blank") << QStringList{"vid_hue= 5"};
    QTest::newRow("trailing newline") << QStringList{"vid_hue=5\n"};
    QTest::newRow("leading tab") << QStringList{"time_gmt=\t-1"};
    QTest::newRow("trailing no-break space") << QStringList{QString::fromUtf8("vid_hue=5\u00a0")};
    QTest::newRow("blank in dummy") << QStringList{"dummy=1, 2,3,4,5,6,7,8,9"};
    QTest::newRow("text with a trailing newline") << QStringList{"wifi_ssid=NivoT\n"};
}

void TestCliConfig::refusalsChangeNothing()
{
    QFETCH(QStringList, assignments);
    QCOMPARE(runCli({"config", "default", m_file}).status, 0);
    // The default record's bytes, kept to prove that the refused set wrote nothing at all.
    const QByteArray before = readFileBytes(m_file);
    const CliRun set = runCli(QStringList{"config", "set", m_file} + assignments);
    // Every refusal in the table is a usage error with status 2 and a message with the command's
    // prefix.
    QCOMPARE(set.status, 2);
    QVERIFY(set.err.startsWith("orv-cli config: "));
    QCOMPARE(readFileBytes(m_file), before);
}

// Only a whole 464-byte record is shown or changed.
void TestCliConfig::notARecord_data()
{
    // Sizes 463 and 465 sit one byte either side of the only accepted size.
    QTest::addColumn<int>("size"); // -1: no file
    QTest::addColumn<int>("status");
    // The rows show the status split: a missing file gives 2, a wrong-sized file gives 1.
    QTest::newRow("missing") << -1 << 2; // a usage error, as for every command
    QTest::newRow("463 bytes") << 463 << 1;
    QTest::newRow("465 bytes") << 465 << 1;
}

void TestCliConfig::notARecord()
{
    QFETCH(int, size);
    QFETCH(int, status);
    if (size >= 0) {
        QFile f(m_file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // Filled with byte 1 so that any rewrite, even to zeros, would show.
        f.write(QByteArray(size, '\1'));
    }
    QCOMPARE(runCli({"config", "show", m_file}).status, status);
    QCOMPARE(runCli({"config", "set", m_file, "vid_hue=1"}).status, status);
    // Neither command may change a wrong-sized file, and set must not create a missing one.
    if (size >= 0)
        QCOMPARE(readFileBytes(m_file), QByteArray(size, '\1'));
    else
        QVERIFY(!QFile::exists(m_file));
}

// The writer's refusals reach the user by name, with nothing changed (the
// writer's own tests go through every kind of target).
void TestCliConfig::unsafeTargetsAreRefused()
{
    const QString fifo = m_dir->filePath("pipe");
    // A FIFO as the target shows that default and set refuse a file that is not a regular file.
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0644), 0);
    const CliRun onFifo = runCli({"config", "default", fifo});
    QCOMPARE(onFifo.status, 1);
    QVERIFY2(onFifo.err.contains(fifo + " is a FIFO"), qPrintable(onFifo.err));
    // The FIFO must still exist and still not be a regular file, so nothing was put in its place.
    QVERIFY(QFileInfo(fifo).isFile() == false && QFileInfo::exists(fifo));
    const CliRun setFifo = runCli({"config", "set", fifo, "vid_hue=1"}); // never blocks on it
    QCOMPARE(setFifo.status, 1);

    QCOMPARE(runCli({"config", "default", m_file}).status, 0);
    // Read and no write for owner and group, so set has a record it can read but must not replace.
    QVERIFY(QFile::setPermissions(m_file, QFile::ReadOwner | QFile::ReadGroup));
    const QByteArray before = readFileBytes(m_file);
    const CliRun readOnly = runCli({"config", "set", m_file, "vid_hue=1"});
    QCOMPARE(readOnly.status, 1);
    // The refusal names the file and says why, and the bytes stay as they were.
    QVERIFY2(readOnly.err.contains(m_file + " is read-only"), qPrintable(readOnly.err));
    QCOMPARE(readFileBytes(m_file), before);
}

// Two real processes, each raising its own field on the same file. Each
// checks before every raise that its field still holds its last value: a run
// that read the record before the other's write and wrote it back after would
// have put an older value there. The lock itself is proven step by step below;
// this shows the whole command under real contention.
void TestCliConfig::concurrentSetsLoseNoUpdate()
{
    QCOMPARE(runCli({"config", "default", m_file}).status, 0);
    // Both fields start at 0, which the loop's first check expects.
    QCOMPARE(runCli({"config", "set", m_file, "vid_hue=0", "vid_sharpness=0"}).status, 0);
    // The script takes the program as $0, the file as $1 and a field as $2. For i from 1 to 40 it
    // checks that the JSON shows "field": i-1 followed by a comma, then sets field to i; any miss
    // exits 1 with a message on standard error.
    const QString loop = QStringLiteral(
        "i=1; while [ $i -le 40 ]; do "
        "\"$0\" config show --format json \"$1\" | grep -q \"\\\"$2\\\": $((i - 1)),\" "
        "|| { echo \"$2 lost its value $((i - 1))\" >&2; exit 1; }; "
        "\"$0\" config set \"$1\" \"$2=$i\" || exit 1; "
        "i=$((i + 1)); done");
    QProcess hue;
    QProcess sharpness;
    // With sh -c, the first argument after the script becomes $0, then $1 and $2.
    hue.start("sh", {"-c", loop, qEnvironmentVariable("ORV_CLI"), m_file, "vid_hue"});
    sharpness.start("sh", {"-c", loop, qEnvironmentVariable("ORV_CLI"), m_file, "vid_sharpness"});
    for (QProcess *p : {&hue, &sharpness}) {
        // Up to 300000 ms, five minutes, for 40 rounds of show and set in each process.
        QVERIFY(p->waitForFinished(300000));
        QVERIFY2(p->exitStatus() == QProcess::NormalExit && p->exitCode() == 0,
                 p->readAllStandardError().constData());
    }
    const _FILEDATA r = recordOf(m_file);
    // Both fields end at 40 only if no write of one process undid a write of the other.
    QCOMPARE(r.vid_hue, 40u);
    QCOMPARE(r.vid_sharpness, 40u);
    QCOMPARE(r.checksum, fileDataChecksum(r));
    // Hidden files are listed too, so this proves no temporary or lock file is left beside the
    // record.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden), QStringList{"config.bin"});
}

// A set that finds the file locked waits; when the holder has replaced the
// file meanwhile, as another set does, it reads and changes the replacement,
// so the holder's change stays.
void TestCliConfig::setWaitsForTheLockAndReadsTheReplacement()
{
    QCOMPARE(runCli({"config", "default", m_file}).status, 0);
    // The test process holds the lock, so the set started below must wait for it.
    FileLock held = FileLock::lockExclusive(m_file);
    QVERIFY(held);
    struct stat locked = {};
    // The inode of the locked file is what waitsForLock looks for in the kernel's table.
    QCOMPARE(::fstat(held.descriptor(), &locked), 0);

    QProcess set;
    set.start(qEnvironmentVariable("ORV_CLI"), {"config", "set", m_file, "vid_hue=5"});
    QVERIFY(set.waitForStarted());
    // Polls for up to 10 s until the child is blocked on this lock, so the replacement below
    // happens while set waits, not before it starts.
    QTRY_VERIFY_WITH_TIMEOUT(waitsForLock(set.processId(), locked.st_ino), 10000);

    _FILEDATA replacement = recordOf(m_file);
    replacement.vid_sharpness = 7;
    // vid_sharpness becomes 7 in a record written while the lock is held; a false result from
    // writeSettingFile is taken as success.
    QVERIFY(!writeSettingFile(replacement, m_file));
    // Replacing the held lock with an empty FileLock is what lets the waiting set go on.
    held = FileLock();

    QVERIFY(set.waitForFinished(10000));
    QVERIFY2(set.exitStatus() == QProcess::NormalExit && set.exitCode() == 0,
             set.readAllStandardError().constData());
    const _FILEDATA r = recordOf(m_file);
    // Both changes must be present: the set read the record written while it waited, not the one
    // it found at start.
    QCOMPARE(r.vid_hue, 5u);
    QCOMPARE(r.vid_sharpness, 7u);
    QCOMPARE(r.checksum, fileDataChecksum(r));
}

void TestCliConfig::usage_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("status");
    // Help exits 0 and prints usage naming the command, also when -h comes after a subcommand.
    QTest::newRow("help") << QStringList{"config", "--help"} << 0;
    QTest::newRow("help after subcommand") << QStringList{"config", "set", "-h"} << 0;
    QTest::newRow("volumes help") << QStringList{"volumes", "--help"} << 0;
    // Each remaining row is a usage error with status 2.
    QTest::newRow("nothing") << QStringList{"config"} << 2;
    QTest::newRow("unknown subcommand") << QStringList{"config", "edit", "x"} << 2;
    QTest::newRow("show without file") << QStringList{"config", "show"} << 2;
    QTest::newRow("show bad format") << QStringList{"config", "show", "--format", "xml", "f"} << 2;
    QTest::newRow("set without assignment") << QStringList{"config", "set", "f"} << 2;
    QTest::newRow("default two files") << QStringList{"config", "default", "a", "b"} << 2;
    QTest::newRow("volumes extra argument") << QStringList{"volumes", "x"} << 2;
}

void TestCliConfig::usage()
{
    QFETCH(QStringList, args);
    QFETCH(int, status);
    const CliRun run = runCli(args);
    QCOMPARE(run.status, status);
    // On success the usage text goes to standard output; on error the message on standard error
    // points to --help.
    if (status == 0)
        QVERIFY(run.out.startsWith("Usage: orv-cli " + args.first()));
    else
        QVERIFY(run.err.contains("--help"));
}

QTEST_GUILESS_MAIN(TestCliConfig)
#include "tst_cli_config.moc"
