/*
 * Runs the orv-cli drive-records command on drive record files built in a temporary folder and
 * checks its exit status, standard output and standard error. Each case writes a file through the
 * fixture, runs the program through runOrvCli, and compares the printed table or the CSV with what
 * ORVFlashDataTable makes from the same records, so the command and the page agree. Status 0 means
 * all went well. Status 1 means the file or the export had a problem, though what could be read
 * was still printed or written. Status 2 marks a refused command line or an input file that does
 * not exist.
 */
#include "CliRun.h"

#include "DriveRecordFixture.h"

#include "common/ORVLanguage.h"
#include "records/ORVFlashDataTable.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Every run goes through the drive-records command, and the given arguments follow it in the order
// each test chooses.
CliRun runCli(const QStringList &args)
{
    return runOrvCli(QStringList{"drive-records"} + args);
}

// Two sample records and a third with battery 5 and weekday 7, so the last row shows the padded
// battery text and the weekday placeholder.
QList<_FLASH_SAVE_VALUE_STRUCT> threeRecords()
{
    _FLASH_SAVE_VALUE_STRUCT low = sampleDriveRecord(3);
    low.battery = 5;
    low.yoil = 7;
    return {sampleDriveRecord(1), sampleDriveRecord(2), low};
}

} // namespace

class TestCliDriveRecords : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // orv-cli prints the English texts, as the application shows them.
    void initTestCase() { ORVLanguage::installTranslations(QStringLiteral("en")); }
    void printsTheTable();
    void cutShortPrintsWhatIsThere();
    void csvIsThePageExport();
    void failures_data();
    void failures();

private:
    // Holds the files of every test; several tests reuse the name nivo_000.drv and overwrite it.
    QTemporaryDir m_dir;
};

// Each row holds the page's cell texts in column order, right-aligned under the titles.
void TestCliDriveRecords::printsTheTable()
{
    const QString file = m_dir.filePath("nivo_000.drv");
    const auto records = threeRecords();
    QVERIFY(writeBytes(file, driveRecordFile(records)));
    const CliRun run = runCli({file});
    QCOMPARE(run.status, 0);
    QCOMPARE(run.err, QString());
    const QStringList lines = run.out.split('\n', Qt::SkipEmptyParts);
    // One title line and one line for each of the three records, with empty lines dropped.
    QCOMPARE(lines.size(), 4);
    QVERIFY(lines[0].trimmed().startsWith("No."));
    for (int row = 0; row < 3; ++row) {
        QStringList cells;
        for (int c = 0; c < ORVFlashDataTable::kColumnCount; ++c)
            cells.append(ORVFlashDataTable::stringForColumnIndex(records[row], row, c).trimmed());
        // Splitting on spaces gives back the cells only because no trimmed cell text has a space
        // inside it; the battery text " 0.5" loses its padding in the trim.
        QCOMPARE(lines[row + 1].split(' ', Qt::SkipEmptyParts), cells);
        // Each row is padded to the title line's width, so the columns line up under the titles.
        QCOMPARE(lines[row + 1].size(), lines[0].size());
    }
    // The last row's battery cell keeps its padding, " 0.5", with space before it as well.
    QVERIFY(lines[3].endsWith("  0.5"));
}

void TestCliDriveRecords::cutShortPrintsWhatIsThere()
{
    const QString file = m_dir.filePath("pulled.drv");
    // The header claims ten records, but only three follow.
    QVERIFY(writeBytes(file, driveRecordFile(threeRecords(), 10)));
    const CliRun run = runCli({file});
    // Status 1, yet the title and the three rows present are still printed, with the shortfall on
    // standard error.
    QCOMPARE(run.status, 1);
    QCOMPARE(run.out.count('\n'), 4);
    QVERIFY2(run.err.contains("3 of 10 records"), qPrintable(run.err));
}

void TestCliDriveRecords::csvIsThePageExport()
{
    const QString file = m_dir.filePath("nivo_000.drv");
    QVERIFY(writeBytes(file, driveRecordFile(threeRecords())));
    const QString out = m_dir.filePath("out.csv");
    // With --csv the table goes only to the file, and standard output stays empty.
    const CliRun run = runCli({"--csv", out, file});
    QCOMPARE(run.status, 0);
    QCOMPARE(run.out, QString());
    QCOMPARE(readFileBytes(out), ORVFlashDataTable::csvText(threeRecords()));

    // "-" is standard output, with the same bytes; no file of that name is made.
    const CliRun toStdout = runCli({"--csv", "-", file});
    QCOMPARE(toStdout.status, 0);
    QCOMPARE(toStdout.err, QString());
    QCOMPARE(toStdout.out.toUtf8(), ORVFlashDataTable::csvText(threeRecords()));
    // Checked in the test's working directory, where a file named "-" would appear if the name
    // were taken literally.
    QVERIFY(!QFileInfo::exists("-"));

    // Cut short: the records present are exported, and the caller is told.
    QVERIFY(writeBytes(file, driveRecordFile(threeRecords(), 1000)));
    const CliRun cut = runCli({"--csv=" + out, file});
    QCOMPARE(cut.status, 1);
    QVERIFY2(cut.err.contains("3 of 1000 records"), qPrintable(cut.err));
    // The three records present still replace the earlier export.
    QCOMPARE(readFileBytes(out), ORVFlashDataTable::csvText(threeRecords()));
}

// Each row gives the arguments, the expected exit status and a text the error output must contain.
void TestCliDriveRecords::failures_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("message");

    const QString good = m_dir.filePath("good.drv");
    QVERIFY(writeBytes(good, driveRecordFile(threeRecords())));
    auto badDates = threeRecords();
    for (auto &r : badDates)
        r.month = 18;
    const QString notRecords = m_dir.filePath("renamed.drv");
    // The right shape, but every month is 18, so the command must reject it as not drive records.
    QVERIFY(writeBytes(notRecords, driveRecordFile(badDates)));
    const QString empty = m_dir.filePath("empty.drv");
    QVERIFY(writeBytes(empty, driveRecordFile({})));

    QTest::newRow("no file") << QStringList{} << 2 << "missing FILE";
    QTest::newRow("two files") << QStringList{good, good} << 2 << "only one FILE";
    QTest::newRow("unknown option") << QStringList{"--tsv", good} << 2 << "unknown option";
    QTest::newRow("--csv without a name") << QStringList{good, "--csv"} << 2 << "--csv needs";
    QTest::newRow("--csv= empty") << QStringList{"--csv=", good} << 2 << "--csv needs";
    QTest::newRow("missing file") << QStringList{m_dir.filePath("none.drv")} << 2
                                  << "does not exist";
    // The message names the target path before saying it cannot be created.
    QTest::newRow("export folder missing")
        << QStringList{"--csv", m_dir.filePath("gone/out.csv"), good} << 1
        << m_dir.filePath("gone/out.csv") + ": cannot create";
    QTest::newRow("not drive records") << QStringList{notRecords} << 1 << "does not look like";
    // A valid file with no records leaves nothing to export.
    QTest::newRow("nothing to export")
        << QStringList{"--csv", m_dir.filePath("e.csv"), empty} << 1 << "nothing exported";
}

void TestCliDriveRecords::failures()
{
    QFETCH(QStringList, args);
    QFETCH(int, status);
    QFETCH(QString, message);
    const CliRun run = runCli(args);
    QCOMPARE(run.status, status);
    QVERIFY2(run.err.contains(message), qPrintable(run.err));
    // Checked for every row: no failing run leaves e.csv behind, the empty export included.
    QVERIFY(!QFileInfo::exists(m_dir.filePath("e.csv")));
}

QTEST_GUILESS_MAIN(TestCliDriveRecords)
#include "tst_cli_drive_records.moc"
