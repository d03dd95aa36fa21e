#pragma once

#include "sdcard/CommandRunner.h"

// Runs programs through QProcess. Administrator rights come from the
// elevation program (pkexec) unless the process already runs as root; a
// refused authorisation comes back as the elevation program's exit status
// (126 or 127) like any other failure.
class ProcessCommandRunner : public CommandRunner
{
public:
    ProcessCommandRunner();

    QVariantMap runShellScript(const QString &program, const QStringList &arguments,
                               bool administrator) override;

    // For tests: another elevation program, and whether the process counts
    // as already running with administrator rights (by default: effective
    // user id 0).
    void setElevationProgram(const QString &program) { m_elevationProgram = program; }
    void setRunningAsAdministrator(bool yes) { m_runningAsAdministrator = yes; }

    // Exit status given when the program could not be started at all, as a
    // shell reports a command it cannot find.
    static constexpr int kNotStarted = 127;
    // Error number for a program killed by a signal: no exit status exists.
    static constexpr int kCrashed = -1;

private:
    QString m_elevationProgram;
    bool m_runningAsAdministrator;
};
