/*
 * Tests the orv-cli list command by running it on folders of empty recording files. The checks
 * cover its text and JSON output, the order of the rows, front and rear partners, escaping of
 * unusual path bytes, unreadable folders, the row limit, the current folder, and usage errors.
 * initTestCase builds one shared card that several tests read; the others make temporary folders
 * of their own. runList goes through runOrvCli and gets its output as text. runRaw keeps the
 * output as bytes and can start the child inside a folder given by an open descriptor. touchBytes
 * and removeBytes make and remove paths that are not valid UTF-8.
 */
#include "CliRun.h"
#include "DeepTree.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Prepends the "list" command to the given arguments.
CliRun runList(const QStringList &args)
{
    return runOrvCli(QStringList{"list"} + args);
}

void touch(const QString &path)
{
    // Parent folders are made first; a failed open is recorded by QVERIFY, which returns only from
    // this helper.
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
}

// A run whose output is kept as bytes: the paths under test need not be UTF-8.
struct RawRun
{
    // Stays -1 when the process does not finish in time or does not exit normally.
    int status = -1;
    QByteArray out;
    QByteArray err;
};

// workingFolder, when given, is an open descriptor of the folder to run in:
// a folder deeper than the system's path limit has no path to chdir() to.
RawRun runRaw(const QString &program, const QStringList &args, int workingFolder = -1)
{
    QProcess process;
    if (workingFolder >= 0)
        process.setChildProcessModifier([workingFolder] {
            if (::fchdir(workingFolder) != 0)
                ::_exit(127);
        });
    process.start(program, args);
    RawRun run;
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return run;
    run.status = process.exitCode();
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}

// Makes the folders of a relative path given as bytes, and the empty file at its end.
bool touchBytes(const QByteArray &root, const QByteArray &relative)
{
    QByteArray path = root;
    const QList<QByteArray> parts = relative.split('/');
    // Every part but the last is a folder. An existing one (EEXIST) is fine, so paths that share
    // folders can be made in turn; for "a\nb/name.avi" this makes root/a\nb, then the file.
    for (qsizetype i = 0; i + 1 < parts.size(); ++i) {
        path += '/' + parts[i];
        if (::mkdir(path.constData(), 0755) != 0 && errno != EEXIST)
            return false;
    }
    path += '/' + parts.last();
    // O_CREAT makes an empty file if none exists; it is closed at once, since only its name
    // matters.
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

// Removes what touchBytes() made; QTemporaryDir cannot name what is not UTF-8.
void removeBytes(const QByteArray &root, const QByteArray &relative)
{
    // The file goes first, then each folder above it. rmdir fails quietly on a folder that is not
    // empty, so folders other paths still use survive.
    QByteArray path = root + '/' + relative;
    ::unlink(path.constData());
    // The loop stops at the slash just after root, so root itself is kept. For root "/t" and
    // "a/b/f" it removes /t/a/b/f, then /t/a/b, then /t/a.
    for (qsizetype slash = path.lastIndexOf('/'); slash > root.size();
         slash = path.lastIndexOf('/')) {
        path.truncate(slash);
        ::rmdir(path.constData());
    }
}

} // namespace

class TestCliList : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void json();
    void partners();
    void text();
    void emptyFolder();
    void pathsAreEscaped_data();
    void pathsAreEscaped();
    void unreadableFolderIsReported();
    void limitIsNeverSilent();
    void currentFolder();
    void badUsage_data();
    void badUsage();
    void help();

private:
    QTemporaryDir _dir;
    QString _card;
};

void TestCliList::initTestCase()
{
    QVERIFY(QFileInfo(qEnvironmentVariable("ORV_CLI")).isExecutable());
    _card = _dir.path() + "/card";
    touch(_card + "/AlwaysMovie/alwa_20150101_120000_R.avi");
    touch(_card + "/EventMovie/event_20150101_115959.avi");
    touch(_card + "/MotionMovie/motion_20150101_120000_F.avi"); // too long: not listed
    // config.bin is not a recording and never appears among the listed rows.
    touch(_card + "/config.bin");
    touch(_card + "/AlwaysMovie/say \"hi\"\\_2015010_1200.avi"); // no prefix, needs escaping
}

void TestCliList::json()
{
    const CliRun run = runList({"--format", "json", _card});
    QCOMPARE(run.status, 0);
    QVERIFY(run.err.isEmpty());

    QJsonParseError error;
    const QJsonArray array = QJsonDocument::fromJson(run.out.toUtf8(), &error).array();
    QCOMPARE(error.error, QJsonParseError::NoError);
    // Three entries: the motion recording and config.bin are left out.
    QCOMPARE(array.size(), 3);

    // The order shown puts the name with year 0 first, then 11:59:59 before 12:00:00.
    const QJsonObject unknown = array[0].toObject();
    QCOMPARE(unknown["fileName"].toString(), "say \"hi\"\\_2015010_1200.avi");
    QCOMPARE(unknown["year"].toInt(), 0);

    const QJsonObject event = array[1].toObject();
    QCOMPARE(event["path"].toString(), _card + "/EventMovie/event_20150101_115959.avi");
    QCOMPARE(event["mediaDivision"].toInt(), 2);
    QCOMPARE(event["mediaDirection"].toInt(), 2);

    const QJsonObject always = array[2].toObject();
    const QJsonObject expected{
        {"path", _card + "/AlwaysMovie/alwa_20150101_120000_R.avi"},
        {"fileName", "alwa_20150101_120000_R.avi"},
        {"mediaName", "alwa_20150101_120000_R"},
        {"extension", "avi"},
        {"dir", _card + "/AlwaysMovie"},
        {"mediaDivision", 0},
        {"year", 2015},
        {"month", 1},
        {"day", 1},
        {"hour", 12},
        {"minute", 0},
        {"second", 0},
        {"mediaDirection", 1},
        {"partner", QJsonValue::Null},
    };
    QCOMPARE(always, expected);

    // Keys come in a fixed order that scripts may rely on.
    const QString firstObject = run.out.section(u'\n', 1, 1);
    QStringList keys;
    const QRegularExpression key(R"re("(\w+)":)re");
    for (auto it = key.globalMatch(firstObject); it.hasNext();)
        keys << it.next().captured(1);
    QCOMPARE(keys, (QStringList{"path", "fileName", "mediaName", "extension", "dir",
                                "mediaDivision", "year", "month", "day", "hour", "minute", "second",
                                "mediaDirection", "partner"}));
}

void TestCliList::partners()
{
    // Front and rear of one moment name each other; a lone front, another
    // second's rear and another kind of the same second name no one.
    QTemporaryDir dir;
    const QString card = dir.path();
    const QString front = card + "/AlwaysMovie/alwa_20150101_120000_F.avi";
    const QString rear = card + "/AlwaysMovie/alwa_20150101_120000_R.avi";
    for (const QString &path : {front, rear, card + "/AlwaysMovie/alwa_20150101_120100_F.avi",
                                card + "/AlwaysMovie/alwa_20150101_120200_R.avi",
                                card + "/EventMovie/event_20150101_120000.avi"})
        touch(path);
    const CliRun run = runList({"--format", "json", card});
    QCOMPARE(run.status, 0);
    QHash<QString, QJsonValue> partnerOf;
    for (const QJsonValue &entry : QJsonDocument::fromJson(run.out.toUtf8()).array())
        partnerOf.insert(entry["fileName"].toString(), entry["partner"]);
    // All five files are listed, and the map is keyed by file name.
    QCOMPARE(partnerOf.size(), 5);
    QCOMPARE(partnerOf["alwa_20150101_120000_F.avi"], QJsonValue(rear));
    QCOMPARE(partnerOf["alwa_20150101_120000_R.avi"], QJsonValue(front));
    QCOMPARE(partnerOf["alwa_20150101_120100_F.avi"], QJsonValue(QJsonValue::Null));
    QCOMPARE(partnerOf["alwa_20150101_120200_R.avi"], QJsonValue(QJsonValue::Null));
    QCOMPARE(partnerOf["event_20150101_120000.avi"], QJsonValue(QJsonValue::Null));
}

void TestCliList::text()
{
    const CliRun run = runList({_card});
    QCOMPARE(run.status, 0);
    const QStringList lines = run.out.split(u'\n', Qt::SkipEmptyParts);
    // A header line, then the three recordings in the same order as the JSON.
    QCOMPARE(lines.size(), 4);
    QVERIFY(lines[0].contains("KIND") && lines[0].contains("PATH"));
    QVERIFY(lines[2].startsWith("event "));
    QVERIFY(lines[2].contains("2015-01-01"));
    QVERIFY(lines[2].contains("11:59:59"));
    QVERIFY(lines[2].endsWith(_card + "/EventMovie/event_20150101_115959.avi"));
    QVERIFY(lines[3].startsWith("always "));
    QVERIFY(lines[3].contains("12:00:00"));
    QVERIFY(!run.out.contains("motion_"));

    // "--format=text" gives exactly the default output.
    QCOMPARE(runList({"--format=text", _card}).out, run.out);
}

void TestCliList::emptyFolder()
{
    const QString empty = _dir.path() + "/empty";
    QVERIFY(QDir().mkpath(empty));
    const CliRun text = runList({empty});
    QCOMPARE(text.status, 0);
    QVERIFY(text.out.startsWith("No recordings found"));
    const CliRun json = runList({"--format", "json", empty});
    QCOMPARE(json.status, 0);
    // An empty folder gives an empty JSON array rather than the text message.
    QCOMPARE(json.out.trimmed(), "[]");
}

void TestCliList::pathsAreEscaped_data()
{
    QTest::addColumn<QByteArray>("recording"); // relative to the card, as bytes
    QTest::addColumn<QByteArray>("printed");   // on standard output; empty: left out
    QTest::addColumn<QByteArray>("reported");  // on standard error; empty: nothing

    const QByteArray name = "/event_20150101_120000.avi";
    // Control characters print as \n, \t, \r or \xHH escapes and a backslash is doubled, so the
    // printed row reads back to the path's bytes; valid UTF-8 letters print as they are.
    QTest::newRow("newline") << "a\nb" + name << "a\\nb" + name << QByteArray();
    QTest::newRow("tab, return") << "a\tb\rc" + name << "a\\tb\\rc" + name << QByteArray();
    QTest::newRow("terminal escape")
        << "\x1b[31mred" + name << "\\x1b[31mred" + name << QByteArray();
    QTest::newRow("delete") << "a\x7f" + name << "a\\x7f" + name << QByteArray();
    QTest::newRow("C1 control") << "a\xc2\x9b" + name << "a\\xc2\\x9b" + name << QByteArray();
    QTest::newRow("backslash") << "a\\nb" + name << "a\\\\nb" + name << QByteArray();
    QTest::newRow("UTF-8 letters")
        << "Kart\xc3\xab \xe2\x82\xac" + name << "Kart\xc3\xab \xe2\x82\xac" + name << QByteArray();
    // Paths that are not valid UTF-8 are left out of the rows and reported on standard error with
    // their bytes escaped; the last row puts the bad byte in the file name itself.
    QTest::newRow("stray byte") << "bad\xff" + name << QByteArray() << "bad\\xff" + name;
    QTest::newRow("overlong slash")
        << "bad\xc0\xaf" + name << QByteArray() << "bad\\xc0\\xaf" + name;
    QTest::newRow("surrogate") << "bad\xed\xa0\x80" + name << QByteArray()
                               << "bad\\xed\\xa0\\x80" + name;
    QTest::newRow("file name") << QByteArray("event_20150101_12000\xfe.avi") << QByteArray()
                               << QByteArray("event_20150101_12000\\xfe.avi");
}

void TestCliList::pathsAreEscaped()
{
    QFETCH(QByteArray, recording);
    QFETCH(QByteArray, printed);
    QFETCH(QByteArray, reported);
    QTemporaryDir dir;
    const QByteArray card = QFile::encodeName(dir.path());
    QVERIFY(touchBytes(card, recording));

    const RawRun run = runRaw(qEnvironmentVariable("ORV_CLI"), {"list", dir.path()});
    // Removed before any check, since a failed check would return early and QTemporaryDir cannot
    // remove a name that is not UTF-8.
    removeBytes(card, recording);
    QCOMPARE(run.status, 0);
    if (printed.isEmpty()) {
        QVERIFY(run.out.startsWith("No recordings found"));
        // The whole message must match: the program's prefix, the escaped path and the reason.
        QCOMPARE(run.err, "orv-cli list: left out " + card + '/' + reported +
                              ": its path is not valid UTF-8\n");
        return;
    }
    // One row, whatever the name holds, that reads back to the path's bytes.
    const QList<QByteArray> lines = run.out.split('\n');
    // The header, one row, and the empty text after the final newline.
    QCOMPARE(lines.size(), 3);
    QVERIFY(lines[2].isEmpty());
    // The row ends with two spaces, then the path as escaped in the table.
    QVERIFY2(lines[1].endsWith("  " + card + '/' + printed), lines[1].constData());
    QVERIFY(run.err.isEmpty());

    // JSON carries the path itself.
    QVERIFY(touchBytes(card, recording));
    const CliRun json = runList({"--format", "json", dir.path()});
    removeBytes(card, recording);
    QCOMPARE(QJsonDocument::fromJson(json.out.toUtf8()).array()[0].toObject()["path"].toString(),
             QString::fromUtf8(card + '/' + recording));
}

void TestCliList::unreadableFolderIsReported()
{
    QTemporaryDir dir;
    // The folder is opened to others for reading and entering, so the unprivileged user used when
    // running as root can still reach it.
    QVERIFY(QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                  QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                                  QFileDevice::ExeOther));
    touch(dir.path() + "/open/alwa_20150101_120000_F.avi");
    touch(dir.path() + "/shut/event_20150101_120000.avi");
    // No permissions at all on "shut", so listing it fails while "open" can still be read.
    QVERIFY(QFile::setPermissions(dir.path() + "/shut", QFileDevice::Permissions()));

    // Permissions do not stop root: run as nobody then.
    QString program = qEnvironmentVariable("ORV_CLI");
    QStringList args{"list", dir.path()};
    if (::geteuid() == 0) {
        const QString setpriv = QStandardPaths::findExecutable("setpriv");
        if (setpriv.isEmpty())
            QSKIP("running as root without setpriv to drop the rights");
        // setpriv switches to user and group 65534 and drops the supplementary groups before
        // running the program.
        args = QStringList{"--reuid=65534", "--regid=65534", "--clear-groups", program} + args;
        program = setpriv;
    }
    const RawRun run = runRaw(program, args);
    // An unreadable folder does not fail the run: status 0, the readable recording listed, and one
    // exact message on standard error.
    QCOMPARE(run.status, 0);
    QVERIFY(run.out.contains("/open/alwa_20150101_120000_F.avi\n"));
    QVERIFY(!run.out.contains("event_"));
    QCOMPARE(run.err, "orv-cli list: cannot read folder " + QFile::encodeName(dir.path()) +
                          "/shut: Permission denied\n");
}

void TestCliList::limitIsNeverSilent()
{
    QTemporaryDir dir;
    // One more than the 15000 rows listed by default.
    constexpr int kCount = 15001;
    for (int i = 0; i < kCount; ++i)
        touch(dir.path() + QString::asprintf("/alwa_20150101_%06d.avi", i));

    const CliRun limited = runList({dir.path()});
    QCOMPARE(limited.status, 0);
    // 15000 rows plus the header line; the message on standard error counts both totals and names
    // --all.
    QCOMPARE(limited.out.count(u'\n'), 15000 + 1);
    QVERIFY2(limited.err.contains("listed 15000 of 15001 recordings"), qPrintable(limited.err));
    QVERIFY(limited.err.contains("--all"));

    const CliRun all = runList({"--all", dir.path()});
    QCOMPARE(all.status, 0);
    QCOMPARE(all.out.count(u'\n'), kCount + 1);
    QVERIFY(all.err.isEmpty());
}

void TestCliList::currentFolder()
{
    const QString cli = qEnvironmentVariable("ORV_CLI");
    // A current folder that no longer exists has no path to give the
    // recordings: an error, not a walk from the root of the file system.
    QTemporaryDir dir;
    const QString gone = dir.filePath("gone");
    QVERIFY(QDir().mkdir(gone));
    // The descriptor is opened before the folder is removed, so the child can still enter it.
    const int goneFd = ::open(QFile::encodeName(gone).constData(), O_RDONLY | O_DIRECTORY);
    QVERIFY(QDir().rmdir(gone));
    const RawRun removed = runRaw(cli, {"list", "."}, goneFd);
    ::close(goneFd);
    // Status 1 with nothing on standard output: no rows are printed from anywhere else.
    QCOMPARE(removed.status, 1);
    QVERIFY(removed.out.isEmpty());
    QVERIFY2(removed.err.contains("cannot resolve the current folder"), removed.err.constData());

    // One deeper than the system's path limit is listed all the same.
    QTemporaryDir deep(DeepTree::scratchTemplate());
    // Builds the tree with the arguments 3000 and {3000, the recording name}; the expected output
    // below shows folders named "d".
    QVERIFY(DeepTree::make(deep.path(), 3000, {{3000, "event_20150101_120000.avi"}}));
    // The run starts from a descriptor of level 2990, since a path that deep cannot be passed to
    // chdir().
    const int deepFd = DeepTree::openLevel(deep.path(), 2990);
    QVERIFY(deepFd >= 0);
    const RawRun listed = runRaw(cli, {"list", "."}, deepFd);
    ::close(deepFd);
    // Removed before the checks, so a failed check does not leave the deep tree behind.
    QVERIFY(DeepTree::remove(deep.path()));
    QCOMPARE(listed.status, 0);
    QVERIFY(listed.err.isEmpty());
    // The printed paths start with the full path of the tree, even though it is longer than the
    // system's path limit.
    QVERIFY(listed.out.contains("  " + QFile::encodeName(deep.path()) + "/d/d/d/"));
    QVERIFY(listed.out.endsWith("/d/d/event_20150101_120000.avi\n"));
}

void TestCliList::badUsage_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("message");

    const QString file = _card + "/config.bin";
    // Every row must give status 2, nothing on standard output and a message containing the given
    // text.
    QTest::newRow("unknown option") << QStringList{"--sort", _card} << "unknown option";
    // "--all" right after --format is taken as the format's value and refused as a format.
    QTest::newRow("--all is no format") << QStringList{"--format", "--all", _card} << "--all";
    QTest::newRow("unknown format") << QStringList{"--format", "xml", _card} << "xml";
    QTest::newRow("format without value") << QStringList{"--format"} << "--format";
    QTest::newRow("no folder") << QStringList{} << "FOLDER";
    QTest::newRow("two folders") << QStringList{_card, _card} << "one FOLDER";
    QTest::newRow("missing folder") << QStringList{_card + "/nope"} << "does not exist";
    QTest::newRow("a file") << QStringList{file} << "not a folder";
}

void TestCliList::badUsage()
{
    QFETCH(QStringList, args);
    QFETCH(QString, message);
    const CliRun run = runList(args);
    QCOMPARE(run.status, 2);
    QVERIFY(run.out.isEmpty());
    QVERIFY2(run.err.contains(message), qPrintable(run.err));
}

void TestCliList::help()
{
    const CliRun run = runList({"--help"});
    QCOMPARE(run.status, 0);
    // Help exits 0 and mentions the JSON format option.
    QVERIFY(run.out.contains("--format json"));
}

QTEST_GUILESS_MAIN(TestCliList)
#include "tst_cli_list.moc"
