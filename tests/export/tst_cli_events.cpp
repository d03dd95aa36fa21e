/*
 * Runs the orv-cli "events" command as a child process over a small card folder and checks what it
 * prints. initTestCase writes the recordings once under m_dir, and every other slot runs runOrvCli
 * on m_card (or on m_dir) and reads stdout either as JSON or as text lines. The slots also check
 * the exit status and stderr: 0 for a clean listing, 1 when a recording can't be read, 2 for usage
 * errors. thresholds and text add a config.bin or an extra folder for one run and remove it
 * afterwards, so the shared card stays the same for the other slots.
 */
#include "CliRun.h"
#include "EventFixture.h"
#include "settings/FileData.h"
#include "settings/SettingFile.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using eventfixture::writeRecording;

class TestCliEvents : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void json();
    void thresholds_data();
    void thresholds();
    void text();
    void usage_data();
    void usage();
    void unreadableRecording();

private:
    QTemporaryDir m_dir;
    QString m_card;
};

void TestCliEvents::initTestCase()
{
    // Every path below is built inside m_dir, so it must exist first.
    QVERIFY(m_dir.isValid());
    // m_card is the card root that all slots pass to orv-cli.
    m_card = m_dir.filePath(QStringLiteral("card"));
    const QDir card(m_card);
    // Knocks of 0.35 g (z), 0.55 g (x) and 0.9 g (y); the rear twin repeats the front's.
    QVERIFY(writeRecording(card, "AlwaysMovie/alwa_20250109_070500_F.avi", 600,
                           {{100, 'z', 90}, {300, 'x', 141}}));
    // Only the _F file appears in the expected rows below, so the twin's identical knocks must not
    // add rows of their own.
    QVERIFY(writeRecording(card, "AlwaysMovie/alwa_20250109_070500_R.avi", 600,
                           {{100, 'z', 90}, {300, 'x', 141}}));
    // -231/256 ≈ -0.90 g on Y, well above the Y default of 0.45 g.
    QVERIFY(writeRecording(card, "EventMovie/event_20250109_070600.avi", 300, {{150, 'y', -231}}));
    // With no knocks, this file gives a single motion-recording row.
    QVERIFY(writeRecording(card, "MotionMovie/motion_20250109_070700.avi", 300));
}

void TestCliEvents::json()
{
    // No options, so the recorder's default thresholds apply.
    const CliRun run =
        runOrvCli({QStringLiteral("events"), QStringLiteral("--format=json"), m_card});
    // Nothing may reach stderr on a clean run.
    QCOMPARE(run.err, QString());
    QCOMPARE(run.status, 0);
    QJsonParseError error;
    const QJsonObject doc = QJsonDocument::fromJson(run.out.toUtf8(), &error).object();
    QCOMPARE(error.error, QJsonParseError::NoError);
    // The thresholds object names where the values came from, here "default" with X at 0.50 g and
    // Y at 0.45 g.
    const QJsonObject t = doc.value("thresholds").toObject();
    QCOMPARE(t.value("source").toString(), QStringLiteral("default"));
    QCOMPARE(t.value("x").toDouble(), 0.5);
    QCOMPARE(t.value("y").toDouble(), 0.45);

    const QJsonArray events = doc.value("events").toArray();
    QStringList got;
    for (const QJsonValue &v : events) {
        const QJsonObject e = v.toObject();
        // The string overload of arg takes only strings, so the integer offset_ms gets a second
        // arg call that fills %5.
        got << QStringLiteral("%1|%2|%3|%4|%5")
                   .arg(e.value("file").toString(), e.value("kind").toString(),
                        e.value("clock").toString(), e.value("axis").toString())
                   .arg(e.value("offset_ms").toInteger());
    }
    // Rows are in clock order. The 0.35 g Z knock is below Z's 0.45 g and gives no row. Recording
    // rows have an empty axis and offset 0. The x knock at 300 lands at 30000 ms, i.e. 07:05:30.
    const QStringList expected{
        "AlwaysMovie/alwa_20250109_070500_F.avi|g-peak|2025-01-09 07:05:30|x|30000",
        "EventMovie/event_20250109_070600.avi|event-recording|2025-01-09 07:06:00||0",
        "EventMovie/event_20250109_070600.avi|g-peak|2025-01-09 07:06:15|y|15000",
        "MotionMovie/motion_20250109_070700.avi|motion-recording|2025-01-09 07:07:00||0",
    };
    QCOMPARE(got, expected);
    const QJsonObject peak = events.at(2).toObject();
    // peak_g is the raw value over 256: -231/256 ≈ -0.902 g.
    QVERIFY(qAbs(peak.value("peak_g").toDouble() - -231 / 256.0) < 1e-6);
    // position is the knock's index plus a half, over the file's length: 150.5/300 ≈ 0.5017.
    QVERIFY(qAbs(peak.value("position").toDouble() - 150.5 / 300) < 1e-9);
    // A recording row carries no peak, so its peak_g is null.
    QVERIFY(events.at(1).toObject().value("peak_g").isNull());
}

void TestCliEvents::thresholds_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<int>("cardX"); // the card's X threshold in hundredths; 0: no config.bin
    QTest::addColumn<QString>("source");
    QTest::addColumn<int>("peaks");
    // Defaults: 0.55 g on X (over 0.50) and 0.90 g on Y (over 0.45) give two peaks.
    QTest::newRow("defaults") << QStringList{} << 0 << "default" << 2;
    // 0.3 g on every axis lets the 0.35 g Z knock through too, giving three.
    QTest::newRow("the option, all axes")
        << QStringList{"--threshold", "0.3"} << 0 << "option" << 3;
    // At 1.0 g even the 0.90 g Y knock stays below, giving none.
    QTest::newRow("the option, high") << QStringList{"--threshold=1.0"} << 0 << "option" << 0;
    // The card asks for 0.60 g on X: the 0.55 g knock is no longer one.
    QTest::newRow("the card's config.bin") << QStringList{} << 60 << "card" << 1;
    // The card asks for 0.60 g, but the option's 0.3 g still gives all three knocks.
    QTest::newRow("the option wins over the card")
        << QStringList{"--threshold", "0.3"} << 60 << "option" << 3;
}

void TestCliEvents::thresholds()
{
    QFETCH(QStringList, options);
    QFETCH(int, cardX);
    QFETCH(QString, source);
    QFETCH(int, peaks);
    const QString config = QDir(m_card).filePath(QStringLiteral("config.bin"));
    // Clears any config.bin left by an earlier row, so a row without a card value really has none.
    QFile::remove(config);
    if (cardX) {
        _FILEDATA record;
        fillDefaultFileData(&record);
        record.gsen_x_threshold = cardX;
        QVERIFY(!writeSettingFile(record, config));
    }
    const CliRun run =
        runOrvCli(QStringList{"events", "--format", "json"} + options + QStringList{m_card});
    // Removed before the checks, so a failing comparison can't leave a config.bin behind for json
    // and text, which expect the defaults.
    QFile::remove(config);
    QCOMPARE(run.status, 0);
    const QJsonObject doc = QJsonDocument::fromJson(run.out.toUtf8()).object();
    QCOMPARE(doc.value("thresholds").toObject().value("source").toString(), source);
    int count = 0;
    for (const QJsonValue &v : doc.value("events").toArray())
        count += v.toObject().value("kind").toString() == u"g-peak";
    QCOMPARE(count, peaks);
    // A card source also reports the absolute path of the config.bin it read.
    if (source == u"card") {
        QCOMPARE(doc.value("thresholds").toObject().value("config").toString(),
                 QFileInfo(config).absoluteFilePath());
    }
}

void TestCliEvents::text()
{
    // A folder name with a line break still gives one line per event.
    const QString odd = m_dir.filePath(QStringLiteral("odd\nname"));
    QVERIFY(writeRecording(QDir(odd), "event_20250109_080000.avi", 50));
    const CliRun run = runOrvCli({QStringLiteral("events"), m_card});
    QCOMPARE(run.status, 0);
    const QStringList lines = run.out.split(u'\n', Qt::SkipEmptyParts);
    // One thresholds line, one column header and four event rows; the odd folder lies outside
    // m_card and is not counted.
    QCOMPARE(lines.size(), 6);
    QCOMPARE(lines[0], QStringLiteral("Impact thresholds: 0.50/0.45/0.45 g (X/Y/Z), the "
                                      "recorder's defaults"));
    QVERIFY(lines[1].startsWith(QStringLiteral("KIND")));
    // simplified collapses the column padding, so only the values are compared.
    QCOMPARE(lines[2].simplified(), QStringLiteral("g-peak 2025-01-09 07:05:30 0:30.0 X +0.55 g "
                                                   "AlwaysMovie/alwa_20250109_070500_F.avi"));
    QCOMPARE(lines[3].simplified(), QStringLiteral("event-recording 2025-01-09 07:06:00 0:00.0 - "
                                                   "EventMovie/event_20250109_070600.avi"));

    // The run over m_dir also reaches the odd folder; its line break is printed as the escape
    // \x0a, so the row stays on one line.
    const CliRun oddRun = runOrvCli({QStringLiteral("events"), m_dir.path()});
    QCOMPARE(oddRun.status, 0);
    QVERIFY2(oddRun.out.contains(QStringLiteral("odd\\x0aname/event_20250109_080000.avi\n")),
             qPrintable(oddRun.out));
    // Removed so the extra recording can't turn up in later runs over m_dir.
    QDir(odd).removeRecursively();
}

void TestCliEvents::usage_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("message");
    QTest::newRow("no folder") << QStringList{"events"} << "missing FOLDER";
    QTest::newRow("threshold too low")
        << QStringList{"events", "--threshold", "0.01", "."} << "from 0.05 to 1.5";
    QTest::newRow("threshold not a number")
        << QStringList{"events", "--threshold=abc", "."} << "from 0.05 to 1.5";
    QTest::newRow("threshold without value")
        << QStringList{"events", "--threshold"} << "needs a value";
    QTest::newRow("unknown format")
        << QStringList{"events", "--format", "csv", "."} << "unknown format";
    // Every usage row expects exit status 2 and its message on stderr.
    QTest::newRow("missing folder") << QStringList{"events", "/no/such/folder"} << "does not exist";
}

void TestCliEvents::usage()
{
    QFETCH(QStringList, args);
    QFETCH(QString, message);
    const CliRun run = runOrvCli(args);
    QCOMPARE(run.status, 2);
    QVERIFY2(run.err.contains(message), qPrintable(run.err));
    // A usage error prints nothing on stdout.
    QCOMPARE(run.out, QString());
}

void TestCliEvents::unreadableRecording()
{
    QTemporaryDir dir;
    // A FIFO named like a recording is listed but never read (it would block).
    const QString fifo = QDir(dir.path()).filePath(QStringLiteral("event_20250109_090000.avi"));
    // mkfifo returns 0 on success. Opening the FIFO for reading would block with no writer, which
    // the listing must avoid.
    QCOMPARE(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    QVERIFY(writeRecording(QDir(dir.path()), "event_20250109_090100.avi", 50));
    const CliRun run = runOrvCli({QStringLiteral("events"), dir.path()});
    // Named and counted as a failure; the rest is still listed.
    QCOMPARE(run.status, 1);
    QVERIFY2(run.err.contains(QStringLiteral("event_20250109_090000.avi")), qPrintable(run.err));
    QVERIFY(run.out.contains(QStringLiteral("event_20250109_090100.avi")));
}

QTEST_GUILESS_MAIN(TestCliEvents)
#include "tst_cli_events.moc"
