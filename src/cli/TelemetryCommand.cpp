/*
 * Runs the telemetry subcommand: it parses the options and one FILE, rejects a missing path or a
 * folder, then has ORVBlackBoxData extract the recording's streams. An open error ends the run
 * before any output. Otherwise one of telemetryJson, telemetryGpx or telemetryCsv writes into a
 * TelemetrySink, which must be finished before the exit code is chosen. An incomplete recording
 * still prints what was read, then warns on standard error and exits with CliFailed.
 */
#include "cli/CliCommand.h"
#include "cli/TelemetryFormats.h"
#include "cli/TelemetrySink.h"

#include "telemetry/ORVBlackBoxData.h"

#include <QFile>
#include <QFileInfo>

namespace {

const char *const kTelemetryUsage =
    "Usage: orv-cli telemetry [--format json|csv|gpx] [--miles] FILE\n"
    "\n"
    "Prints the GPS and G-sensor telemetry that the recorder stored in the AVI\n"
    "file FILE. Exits with 1 when the file is not a complete recording of the\n"
    "recorder's form (what could be read is still printed), and when it cannot be\n"
    "read or is not a regular file (a FIFO or a device), printing nothing.\n"
    "\n"
    "Options:\n"
    "  --format csv    what the player shows at each G-sensor sample (the default):\n"
    "                  index,position,x,y,z,latitude,longitude,speed,speed_unit,\n"
    "                  hdop,satellites\n"
    "  --format json   every extracted list as one JSON object\n"
    "  --format gpx    a GPX 1.1 track with one point per GPS record\n"
    "  --miles         csv: speed in Mi/h instead of Km/h\n"
    "  -h, --help      show this help\n";

} // namespace

int runTelemetryCommand(CliContext &ctx)
{
    // The name under which every usage error below is reported.
    const QString command = QStringLiteral("telemetry");
    QString format = QStringLiteral("csv");
    bool miles = false;
    QString file;
    for (qsizetype i = 0; i < ctx.args.size(); ++i) {
        const QString &arg = ctx.args[i];
        if (arg == u"-h" || arg == u"--help") {
            ctx.out << kTelemetryUsage;
            return CliOk;
        }
        if (arg == u"--miles") {
            miles = true;
        } else if (arg == u"--format" || arg.startsWith(u"--format=")) {
            if (arg == u"--format") {
                if (++i == ctx.args.size())
                    return usageError(ctx, command, "--format needs a value: json, csv or gpx");
                format = ctx.args[i];
            } else {
                // For "--format=gpx" this keeps "gpx"; an empty value after the equals sign fails
                // the check below.
                format = arg.mid(qsizetype(qstrlen("--format=")));
            }
            if (format != u"json" && format != u"csv" && format != u"gpx")
                return usageError(ctx, command,
                                  "unknown format '" + format + "' (json, csv or gpx)");
        } else if (arg == u"--") {
            // "--" must come second to last with no FILE before it, so "-- -x.avi" takes "-x.avi"
            // as FILE even though it starts with a dash; the ++i also ends the loop.
            if (i + 2 != ctx.args.size() || !file.isNull())
                return usageError(ctx, command, "exactly one FILE must be given");
            file = ctx.args[++i];
        } else if (arg.startsWith(u'-') && arg != u"-") {
            return usageError(ctx, command, "unknown option '" + arg + "'");
        } else if (!file.isNull()) {
            return usageError(ctx, command, "only one FILE may be given");
        } else {
            file = arg;
        }
    }
    if (file.isNull())
        return usageError(ctx, command, "missing FILE");
    const QFileInfo info(file);
    if (!info.exists())
        return usageError(ctx, command, "'" + file + "' does not exist");
    if (info.isDir())
        return usageError(ctx, command, "'" + file + "' is a folder, not a recording");

    ORVBlackBoxData data;
    QString openError;
    const bool result =
        data.ExtractStreamInformation(QFile::encodeName(file).constData(), &openError);
    if (!openError.isEmpty()) {
        // Nothing was read (a FIFO, a device, no permission): no empty table either.
        ctx.err << "orv-cli telemetry: " << openError << "\n";
        return CliFailed;
    }

    TelemetrySink sink(ctx.out);
    if (format == u"json")
        telemetryJson(sink, data, file, result);
    else if (format == u"gpx")
        telemetryGpx(sink, data, file);
    else
        telemetryCsv(sink, data, miles);
    // A write failure is reported instead of the incomplete-recording warning.
    if (!sink.finish()) {
        ctx.err << "orv-cli telemetry: cannot write the output: " << sink.errorText() << "\n";
        return CliFailed;
    }
    // Warned after the output, so the partial data still goes out first.
    if (!result)
        ctx.err << "orv-cli telemetry: '" << file
                << "' is not a complete recording of the recorder's form\n";
    return result ? CliOk : CliFailed;
}
