/*
 * Implements orv-cli clock. It starts from a single reading of the local clock and lets --date and
 * --time replace either part. Each value is refused unless it has the exact shape the recorder
 * writes and a date lies in the recorder's year range. The line built by timeSetLine is then
 * written through writeTimeSetFile. Without --output, the target is the timeset.cfg found on a
 * UDisks2 volume; when none is found, the command fails without writing anything.
 */
#include "cli/CliCommand.h"

#include "sdcard/TimeSetFile.h"
#include "sdcard/UDisks2VolumeSource.h"

#include <QDateTime>
#include <QRegularExpression>

namespace {

const char *const kClockUsage =
    "Usage: orv-cli clock [--date yyyy/MM/dd] [--time HH:mm:ss] [--output PATH]\n"
    "\n"
    "Writes timeset.cfg, from which the recorder sets its clock: the date and\n"
    "time as one line \"yyyy/MM/dd HH:mm:ss\" in local time, 19 bytes with no\n"
    "line end. The file is replaced only once the new line is complete.\n"
    "\n"
    "Options:\n"
    "  --date DATE     the date to set, in the years 2000 to 2099 (default: today)\n"
    "  --time TIME     the time to set, 24-hour clock (default: now)\n"
    "  --output PATH   the file to write; by default the timeset.cfg already on\n"
    "                  the first USB volume that has one\n"
    "  -h, --help      show this help\n";

const QString kCommand = QStringLiteral("clock");

// Exactly the shape the recorder writes, so "2025/1/9" or "7:05" is refused
// rather than read loosely. ASCII digits only and nothing after the last one:
// "$" would let a trailing newline through.
QDate parseDate(const QString &text)
{
    // The shape only fixes the digits. fromString still rejects a month 13 or February 30 and
    // returns an invalid date, which the caller reports.
    static const QRegularExpression shape(QStringLiteral("\\A[0-9]{4}/[0-9]{2}/[0-9]{2}\\z"));
    if (!shape.match(text).hasMatch())
        return {};
    return QDate::fromString(text, u"yyyy/MM/dd");
}

QTime parseTime(const QString &text)
{
    // The shape alone lets "24:00:00" or "12:60:00" through; fromString turns those into an
    // invalid time.
    static const QRegularExpression shape(QStringLiteral("\\A[0-9]{2}:[0-9]{2}:[0-9]{2}\\z"));
    if (!shape.match(text).hasMatch())
        return {};
    return QTime::fromString(text, u"HH:mm:ss");
}

} // namespace

int runClockCommand(CliContext &ctx)
{
    // Both defaults come from this one reading, so a lone --time keeps today's date and a lone
    // --date keeps the current time.
    const QDateTime now = QDateTime::currentDateTime();
    QDate date = now.date();
    QTime time = now.time();
    QString output;
    // A later --date or --time replaces an earlier one. A -h prints help and succeeds only if no
    // bad argument comes before it.
    for (qsizetype i = 0; i < ctx.args.size(); ++i) {
        const QString arg = ctx.args[i];
        QString value;
        if (arg == u"-h" || arg == u"--help") {
            ctx.out << kClockUsage;
            return CliOk;
        }
        if (arg == u"--date" || arg.startsWith(u"--date=")) {
            if (!optionValue(ctx.args, &i, QStringLiteral("--date"), &value))
                return usageError(ctx, kCommand, "--date needs a value: yyyy/MM/dd");
            date = parseDate(value);
            if (!date.isValid())
                return usageError(ctx, kCommand, "invalid date '" + value + "' (yyyy/MM/dd)");
            // The shape allows any four-digit year, so the range is checked on the parsed date.
            if (date.year() < kTimeSetFirstYear || date.year() > kTimeSetLastYear)
                return usageError(ctx, kCommand,
                                  QStringLiteral("the recorder's clock takes the years %1 to %2")
                                      .arg(kTimeSetFirstYear)
                                      .arg(kTimeSetLastYear));
        } else if (arg == u"--time" || arg.startsWith(u"--time=")) {
            if (!optionValue(ctx.args, &i, QStringLiteral("--time"), &value))
                return usageError(ctx, kCommand, "--time needs a value: HH:mm:ss");
            time = parseTime(value);
            if (!time.isValid())
                return usageError(ctx, kCommand, "invalid time '" + value + "' (HH:mm:ss)");
        } else if (arg == u"--output" || arg.startsWith(u"--output=")) {
            // An empty value, as in "--output=", is refused, because an empty output means the
            // file is to be looked up on a volume.
            if (!optionValue(ctx.args, &i, QStringLiteral("--output"), &output) || output.isEmpty())
                return usageError(ctx, kCommand, "--output needs a path");
        } else {
            return usageError(ctx, kCommand, "unexpected argument '" + arg + "'");
        }
    }
    // Seconds only: the recorder's line has no fraction.
    time = QTime(time.hour(), time.minute(), time.second());

    // The volume lookup runs only when no path was given, so an explicit --output skips it
    // entirely.
    if (output.isEmpty()) {
        const UDisks2VolumeSource source;
        const std::optional<QString> found = timeSetFilePath(source);
        if (!found) {
            ctx.err << "orv-cli clock: no USB volume holds " << kTimeSetFileName
                    << "; give the file to write with --output PATH\n";
            return CliFailed;
        }
        output = *found;
    }
    // An empty result means success; otherwise it holds the text to report.
    if (const std::optional<QString> error = writeTimeSetFile(output, date, time)) {
        ctx.err << "orv-cli clock: " << *error << "\n";
        return CliFailed;
    }
    // The line is rebuilt with timeSetLine from the same date and the seconds-only time.
    ctx.out << "Wrote " << QString::fromUtf8(timeSetLine(date, time)) << " to " << output << "\n";
    return CliOk;
}
