/*
 * Drives ProcessCommandRunner::runShellScript with /bin/sh, /bin/false, touch and small generated
 * scripts, then reads the returned map through CommandRunner::failed and the error number and
 * message keys. Every script is written into one temporary folder that lives as long as the test
 * object, so initTestCase has to confirm that folder before any test writes to it. Each test
 * builds its own runner, and the elevation tests point it at a script and clear the administrator
 * flag before they ask for rights.
 */
#include "sdcard/ProcessCommandRunner.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// The runner's contract, with real programs: an empty result on success, the
// exit status and standard error otherwise, and administrator rights through
// an elevation program that the test replaces with a script.

class TestCommandRunner : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void reportsExitStatusAndErrorText_data();
    void reportsExitStatusAndErrorText();
    void passesArgumentsWithoutAShell();
    void refusedAuthorisationIsAnError();

private:
    QString writeScript(const QString &name, const QByteArray &body);

    QTemporaryDir m_dir;
};

// Prepends a /bin/sh shebang to the body and returns the script's path, or an empty string if the
// file cannot be opened or written, so callers check the result with isEmpty.
QString TestCommandRunner::writeScript(const QString &name, const QByteArray &body)
{
    const QString path = m_dir.filePath(name);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write("#!/bin/sh\n" + body) < 0)
        return {};
    f.close();
    // Owner execute permission lets the runner start the script directly by its path.
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

void TestCommandRunner::initTestCase()
{
    QVERIFY(m_dir.isValid());
}

void TestCommandRunner::reportsExitStatusAndErrorText_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("fails");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("message");

    // The success row prints to standard output yet expects an empty map, so output alone is not
    // an error. The silent row has no standard error, so the message falls back to "exit status
    // 1". A program that cannot be started reports 127.
    QTest::newRow("success") << "/bin/sh" << QStringList{"-c", "echo out; exit 0"} << false << 0
                             << QString();
    QTest::newRow("exit 1") << "/bin/sh" << QStringList{"-c", "echo err >&2; exit 1"} << true << 1
                            << "err";
    QTest::newRow("exit 1, silent")
        << "/bin/false" << QStringList{} << true << 1 << "exit status 1";
    QTest::newRow("no such program")
        << "/nonexistent/program" << QStringList{} << true << 127 << QString();
}

void TestCommandRunner::reportsExitStatusAndErrorText()
{
    QFETCH(QString, program);
    QFETCH(QStringList, arguments);
    QFETCH(bool, fails);
    QFETCH(int, number);
    QFETCH(QString, message);

    ProcessCommandRunner runner;
    const QVariantMap info = runner.runShellScript(program, arguments, false);
    QCOMPARE(CommandRunner::failed(info), fails);
    if (!fails) {
        QVERIFY(info.isEmpty());
        return;
    }
    QCOMPARE(info.value(CommandRunner::kErrorNumberKey).toInt(), number);
    QVERIFY(info.contains(CommandRunner::kErrorMessageKey));
    // An empty message column means the message only has to be present, whatever its text.
    if (!message.isEmpty())
        QCOMPARE(info.value(CommandRunner::kErrorMessageKey).toString(), message);
}

void TestCommandRunner::passesArgumentsWithoutAShell()
{
    // A device name full of shell syntax reaches the program as one argument
    // and runs nothing, with and without the elevation program in between.
    const QString marker = m_dir.filePath("ran");
    const QString hostile = QStringLiteral("/dev/sdz; touch %1 $(touch %1) `touch %1`").arg(marker);
    // The script execs its own arguments, so an elevated run reaches the same program with the
    // same arguments.
    const QString elevate = writeScript("elevate", "exec \"$@\"\n");
    QVERIFY(!elevate.isEmpty());

    for (bool administrator : {false, true}) {
        ProcessCommandRunner runner;
        runner.setElevationProgram(elevate);
        // With the flag cleared, the pass with administrator true has to go through the elevation
        // script.
        runner.setRunningAsAdministrator(false);
        const QVariantMap info = runner.runShellScript(
            "/bin/sh", {"-c", "printf '%s' \"$1\" >&2; exit 3", "sh", hostile}, administrator);
        QCOMPARE(info.value(CommandRunner::kErrorNumberKey).toInt(), 3);
        QCOMPARE(info.value(CommandRunner::kErrorMessageKey).toString(), hostile);
        // The marker is missing only if none of the ;, $( ) or backtick forms was run.
        QVERIFY(!QFile::exists(marker));
    }
}

void TestCommandRunner::refusedAuthorisationIsAnError()
{
    // The elevation program exits 126 when the user dismisses the request.
    const QString refuse =
        writeScript("refuse", "echo 'Error executing command as another user: Not authorized' >&2\n"
                              "exit 126\n");
    QVERIFY(!refuse.isEmpty());
    const QString ran = m_dir.filePath("formatted");

    ProcessCommandRunner runner;
    runner.setElevationProgram(refuse);
    runner.setRunningAsAdministrator(false);
    // touch would create the file, so its absence after the refusal shows that the command never
    // ran.
    const QVariantMap info = runner.runShellScript("/usr/bin/touch", {ran}, true);
    QCOMPARE(info.value(CommandRunner::kErrorNumberKey).toInt(), 126);
    QVERIFY(info.value(CommandRunner::kErrorMessageKey).toString().contains("Not authorized"));
    QVERIFY(!QFile::exists(ran));

    // Already administrator: the elevation program is not asked at all.
    runner.setRunningAsAdministrator(true);
    // With the flag set, touch runs directly and the refusing script is not used, so the run
    // succeeds and creates the file.
    QVERIFY(runner.runShellScript("/usr/bin/touch", {ran}, true).isEmpty());
    QVERIFY(QFile::exists(ran));
}

QTEST_GUILESS_MAIN(TestCommandRunner)
#include "tst_command_runner.moc"
