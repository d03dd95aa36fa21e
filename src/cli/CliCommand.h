#pragma once

#include <QStringList>
#include <QTextStream>

// Exit statuses shared by every orv-cli command.
enum CliExit : int
{
    CliOk = 0,
    CliFailed = 1,
    CliUsage = 2
};

// Each command gets its own arguments (without the program and command
// names) and writes to the given streams.
struct CliContext
{
    QStringList args;
    QTextStream &out;
    QTextStream &err;
};

int runTelemetryCommand(CliContext &ctx);
int runListCommand(CliContext &ctx);
int runConfigCommand(CliContext &ctx);
int runVolumesCommand(CliContext &ctx);
int runClockCommand(CliContext &ctx);
int runFormatCommand(CliContext &ctx);
int runDriveRecordsCommand(CliContext &ctx);
int runEventsCommand(CliContext &ctx);
int runExportCommand(CliContext &ctx);
// orv-cli's export: runs orv-cli-export with the same arguments.
int runExportProgram(CliContext &ctx);

// Prints "orv-cli <command>: <message>" and the hint to use --help; returns CliUsage.
int usageError(CliContext &ctx, const QString &command, const QString &message);

// Takes "--name VALUE" or "--name=VALUE" at args[*i], moving *i past a
// separate value; false when the value is missing.
bool optionValue(const QStringList &args, qsizetype *i, const QString &name, QString *value);
