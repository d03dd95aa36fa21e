#include "CliRun.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

CliRun runList(const QStringList &args)
{
    return runOrvCli(QStringList{"list"} + args);
}

void touch(const QString &path)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
}

} // namespace

class TestCliList : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void json();
    void text();
    void emptyFolder();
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
    QCOMPARE(array.size(), 3);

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
    };
    QCOMPARE(always, expected);

    // Keys come in a fixed order that scripts may rely on.
    const QString firstObject = run.out.section(u'\n', 1, 1);
    QStringList keys;
    const QRegularExpression key(R"re("(\w+)":)re");
    for (auto it = key.globalMatch(firstObject); it.hasNext();)
        keys << it.next().captured(1);
    QCOMPARE(keys,
             (QStringList{"path", "fileName", "mediaName", "extension", "dir", "mediaDivision",
                          "year", "month", "day", "hour", "minute", "second", "mediaDirection"}));
}

void TestCliList::text()
{
    const CliRun run = runList({_card});
    QCOMPARE(run.status, 0);
    const QStringList lines = run.out.split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 4);
    QVERIFY(lines[0].contains("KIND") && lines[0].contains("PATH"));
    QVERIFY(lines[2].startsWith("event "));
    QVERIFY(lines[2].contains("2015-01-01"));
    QVERIFY(lines[2].contains("11:59:59"));
    QVERIFY(lines[2].endsWith(_card + "/EventMovie/event_20150101_115959.avi"));
    QVERIFY(lines[3].startsWith("always "));
    QVERIFY(lines[3].contains("12:00:00"));
    QVERIFY(!run.out.contains("motion_"));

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
    QCOMPARE(json.out.trimmed(), "[]");
}

void TestCliList::badUsage_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("message");

    const QString file = _card + "/config.bin";
    QTest::newRow("unknown option") << QStringList{"--sort", _card} << "unknown option";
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
    QVERIFY(run.out.contains("--format json"));
}

QTEST_GUILESS_MAIN(TestCliList)
#include "tst_cli_list.moc"
