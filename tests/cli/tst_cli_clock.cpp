/*
 * Runs the CLI's clock command as a child process, with the system bus pointed at a socket that
 * does not exist. It checks the exit status, the standard error text and the bytes written to the
 * file named by --output. writesOrRefuses fills that file with "old" beforehand, so a refused run
 * can be seen to have left it untouched.
 */
#include "CliRun.h"

#include <QDateTime>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

CliRun runCli(const QStringList &args)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // No system bus: no card is found, whatever this machine has plugged in.
    env.insert("DBUS_SYSTEM_BUS_ADDRESS", "unix:path=/nonexistent/orv-test-bus");
    // Every run prepends "clock" as the command, so tests pass only its options.
    return runOrvCli(QStringList{"clock"} + args, env);
}

} // namespace

class TestCliClock : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void writesOrRefuses_data();
    void writesOrRefuses();
    void defaultsToNow();
    void failsWithoutACardOrOutput();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestCliClock::init()
{
    // QtTest calls init before each test, so each one gets a new empty directory, and replacing
    // the pointer deletes the previous one.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void TestCliClock::writesOrRefuses_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("bytes");

    // Status 0 means the time was written as 19 bytes "yyyy/MM/dd HH:mm:ss"; status 2 means an
    // argument was refused.
    QTest::newRow("date and time") << QStringList{"--date", "2025/01/09", "--time", "07:05:03"} << 0
                                   << QByteArray("2025/01/09 07:05:03");
    QTest::newRow("= forms") << QStringList{"--date=2024/02/29", "--time=23:59:59"} << 0
                             << QByteArray("2024/02/29 23:59:59");
    const QByteArray untouched = "old";
    // The refused rows cover a day that does not exist, fields with too few digits, hour 24 and
    // second 60.
    QTest::newRow("no such day") << QStringList{"--date", "2025/02/30"} << 2 << untouched;
    QTest::newRow("digits missing") << QStringList{"--date", "2025/1/9"} << 2 << untouched;
    QTest::newRow("hour 24") << QStringList{"--time", "24:00:00"} << 2 << untouched;
    QTest::newRow("one-digit hour") << QStringList{"--time", "7:05:03"} << 2 << untouched;
    QTest::newRow("second 60") << QStringList{"--time", "07:05:60"} << 2 << untouched;
    QTest::newRow("date without value") << QStringList{"--date"} << 2 << untouched;
    // "$" in a pattern matches before a final newline; the date must end at its last digit.
    QTest::newRow("date ending in a newline")
        << QStringList{"--date", "2025/01/09\n"} << 2 << untouched;
    QTest::newRow("time ending in a newline")
        << QStringList{"--time", "07:05:03\n"} << 2 << untouched;
    // These digits are not ASCII; the date must be refused even though each character is a digit.
    QTest::newRow("non-ASCII digits")
        << QStringList{QString::fromUtf8("--date=٢٠٢٥/01/09")} << 2 << untouched;
    // The recorder's clock keeps the years 2000 to 2099.
    QTest::newRow("first year") << QStringList{"--date", "2000/01/01", "--time", "00:00:00"} << 0
                                << QByteArray("2000/01/01 00:00:00");
    QTest::newRow("last year") << QStringList{"--date", "2099/12/31", "--time", "23:59:59"} << 0
                               << QByteArray("2099/12/31 23:59:59");
    // 1999 and 2100 sit just outside the accepted years, and 0001 and 9999 sit far outside them.
    QTest::newRow("year 1999") << QStringList{"--date", "1999/12/31"} << 2 << untouched;
    QTest::newRow("year 2100") << QStringList{"--date", "2100/01/01"} << 2 << untouched;
    QTest::newRow("year 0001") << QStringList{"--date", "0001/01/01"} << 2 << untouched;
    QTest::newRow("year 9999") << QStringList{"--date", "9999/12/31"} << 2 << untouched;
}

void TestCliClock::writesOrRefuses()
{
    QFETCH(QStringList, args);
    QFETCH(int, status);
    QFETCH(QByteArray, bytes);

    const QString path = m_dir->filePath("timeset.cfg");
    {
        // The file is filled with "old" first, so the comparison below proves a refused run left
        // it unchanged.
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old");
    }
    const CliRun run = runCli(args + QStringList{"--output", path});
    QCOMPARE(run.status, status);
    QCOMPARE(readFileBytes(path), bytes);
    // A refusal must also explain itself on standard error.
    if (status != 0)
        QVERIFY(!run.err.isEmpty());
}

void TestCliClock::defaultsToNow()
{
    const QString path = m_dir->filePath("timeset.cfg");
    // The window is widened by a second at each end because the written time has no milliseconds.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    QCOMPARE(runCli({"--output", path}).status, 0);
    const QDateTime after = QDateTime::currentDateTime().addSecs(1);

    const QByteArray bytes = readFileBytes(path);
    // 19 bytes are 10 for the date, 1 for the space and 8 for the time.
    QCOMPARE(bytes.size(), 19);
    const QDateTime written =
        QDateTime::fromString(QString::fromLatin1(bytes), "yyyy/MM/dd HH:mm:ss");
    QVERIFY2(written.isValid(), bytes.constData());
    // The lower bound is cut to whole seconds: a start of 12:00:00.700 compares against
    // 12:00:00.000.
    QVERIFY(written >= before.addMSecs(-before.time().msec()));
    QVERIFY(written <= after);
}

void TestCliClock::failsWithoutACardOrOutput()
{
    // Without --output and with no card found, the command must fail with status 1 and name both
    // the file and the option.
    const CliRun run = runCli({"--date", "2025/01/09"});
    QCOMPARE(run.status, 1);
    QVERIFY(run.err.contains("timeset.cfg"));
    QVERIFY(run.err.contains("--output"));
}

QTEST_GUILESS_MAIN(TestCliClock)
#include "tst_cli_clock.moc"
