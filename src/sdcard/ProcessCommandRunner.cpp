/*
 * Runs one program through QProcess and reports its failure as a map holding an error number and a
 * message under CommandRunner's keys; an empty map means it exited with status 0. When
 * administrator rights are asked for and the process is not already privileged, the elevation
 * program runs instead, with the real program as its first argument. Standard output and input go
 * to the null device, so only standard error can become the message. Every run is logged.
 */
#include "sdcard/ProcessCommandRunner.h"

#include "common/Logging.h"

#include <QProcess>

#include <unistd.h>

namespace {

QVariantMap errorInfo(int number, const QString &message)
{
    return {{CommandRunner::kErrorNumberKey, number}, {CommandRunner::kErrorMessageKey, message}};
}

// Renders the map for the log, e.g. {message = "denied"; number = 126;}: keys in the map's sorted
// order, int values bare and any other value quoted; an empty map gives "{}".
QString describe(const QVariantMap &info)
{
    QStringList entries;
    for (auto it = info.begin(); it != info.end(); ++it)
        entries << (it.value().metaType() == QMetaType::fromType<int>()
                        ? QStringLiteral("%1 = %2;").arg(it.key(), it.value().toString())
                        : QStringLiteral("%1 = \"%2\";").arg(it.key(), it.value().toString()));
    return QStringLiteral("{%1}").arg(entries.join(QLatin1Char(' ')));
}

} // namespace

// Privilege is decided once, here, from the effective user id, unless a test overrides it.
ProcessCommandRunner::ProcessCommandRunner()
    : m_elevationProgram(QStringLiteral("pkexec")), m_runningAsAdministrator(geteuid() == 0)
{}

QVariantMap ProcessCommandRunner::runShellScript(const QString &program,
                                                 const QStringList &arguments, bool administrator)
{
    QString runProgram = program;
    QStringList runArguments = arguments;
    // E.g. "mkfs" with ["-x"] becomes "pkexec mkfs -x"; the caller's list is left untouched.
    if (administrator && !m_runningAsAdministrator) {
        runProgram = m_elevationProgram;
        runArguments.prepend(program);
    }

    QProcess process;
    process.setProgram(runProgram);
    process.setArguments(runArguments);
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardInputFile(QProcess::nullDevice());
    process.start();

    QVariantMap info;
    // No timeout. A program that cannot be started gives kNotStarted with Qt's own error text.
    if (!process.waitForStarted(-1)) {
        info = errorInfo(kNotStarted, process.errorString());
    } else {
        // A format takes as long as it takes; there is no sensible limit.
        process.waitForFinished(-1);
        // Trimmed so that output of only blank lines counts as empty and the fallback message is
        // used.
        const QString stdErr = QString::fromLocal8Bit(process.readAllStandardError()).trimmed();
        // A crash is checked first: after a crash the exit code carries no meaning.
        if (process.exitStatus() == QProcess::CrashExit)
            info = errorInfo(kCrashed, stdErr.isEmpty() ? process.errorString() : stdErr);
        else if (process.exitCode() != 0)
            info = errorInfo(process.exitCode(),
                             stdErr.isEmpty()
                                 ? QStringLiteral("exit status %1").arg(process.exitCode())
                                 : stdErr);
    }

    // Success is logged at info level as "{}", failures as warnings.
    if (info.isEmpty())
        qCInfo(lcSdCard, "ERROR=%s", qUtf8Printable(describe(info)));
    else
        qCWarning(lcSdCard, "ERROR=%s", qUtf8Printable(describe(info)));
    return info;
}
