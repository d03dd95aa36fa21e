/*
 * Implements the export command. It gathers the clock range, layout, overlay, mile and overwrite
 * options and the folder into a ClipExporter::Request and checks them in a fixed order. It then
 * installs SIGINT and SIGTERM handlers that only set an atomic flag, and runs ClipExporter::run
 * with that flag and a progress callback. A cancellation or an error is reported on standard error
 * with exit status 1. A range narrower than the one asked for is noted. On success, each written
 * file is printed on its own line on standard output.
 */
#include "cli/CliCommand.h"

#include "export/ClipExporter.h"
#include "export/ClipLayout.h"
#include "export/ClipPlan.h"
#include "export/ClipTelemetry.h"

#include <QDateTime>
#include <QFileInfo>
#include <QRegularExpression>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <unistd.h>

namespace {

const char *const kExportUsage =
    "Usage: orv-cli export --start \"YYYY-MM-DD HH:MM:SS\" --end \"YYYY-MM-DD HH:MM:SS\"\n"
    "                      [--layout front|rear|pip|side-by-side] [--overlay] [--force]\n"
    "                      --output OUT.mp4 FOLDER\n"
    "\n"
    "Exports the recordings of FOLDER between two clock times as one MP4 clip\n"
    "(H.264 picture, AAC sound from the front camera), joining consecutive\n"
    "recordings. The times are the recordings' own clock: the time in a file's\n"
    "name plus the position in it; the end is not included. Beside the clip go\n"
    "files of the same base name: .gpx (the GPS track of the range), .csv (the\n"
    "telemetry rows of the range with their clock time) and .sha256 (checksums\n"
    "of the clip, the sidecars and the source recordings; run 'sha256sum -c' on\n"
    "it in the clip's folder). Nothing is left behind when the export fails or\n"
    "is interrupted. Exits with 1 when no recording covers the range.\n"
    "\n"
    "Options:\n"
    "  --start TIME    the first moment of the clip\n"
    "  --end TIME      the moment the clip ends\n"
    "  --layout L      front (the default), rear, pip (the rear camera inset\n"
    "                  bottom-right) or side-by-side\n"
    "  --overlay       draw the time, the speed and the position onto the picture\n"
    "  --miles         the overlay's and the CSV's speed in Mi/h\n"
    "  --output PATH   the clip to write\n"
    "  --force         replace a clip or sidecars that exist already\n"
    "  -h, --help      show this help\n";

const QString kCommand = QStringLiteral("export");

// This flag is shared between the signal handler and the running export, which polls it to cancel.
std::atomic_bool g_interrupted{false};

void onInterrupt(int)
{
    // Storing the flag is all the handler does. The cancelling and clean-up happen in the export,
    // outside the handler.
    g_interrupted.store(true);
}

// "YYYY-MM-DD HH:MM:SS" exactly, on the recorder's clock (see ClipPlan).
bool parseClock(const QString &text, std::int64_t *us)
{
    // The pattern is anchored with \A and \z and insists on two-digit fields, so trailing text or
    // a single-digit month fails before any date parsing.
    static const QRegularExpression shape(
        QStringLiteral("\\A[0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2}\\z"));
    if (!shape.match(text).hasMatch())
        return false;
    QDateTime time = QDateTime::fromString(text, u"yyyy-MM-dd HH:mm:ss");
    // The shape check passes impossible values such as month 13. fromString rejects those here.
    if (!time.isValid())
        return false;
    // The same date and time are taken as UTC, so the local time zone and its shifts never move
    // the recorder's clock values. The result is in microseconds: milliseconds times 1000.
    time = QDateTime(time.date(), time.time(), Qt::UTC);
    *us = time.toMSecsSinceEpoch() * 1000;
    return true;
}

} // namespace

int runExportCommand(CliContext &ctx)
{
    ClipExporter::Request request;
    QString start, end, layout = QStringLiteral("front"), folder;
    for (qsizetype i = 0; i < ctx.args.size(); ++i) {
        const QString &arg = ctx.args[i];
        QString value;
        if (arg == u"-h" || arg == u"--help") {
            ctx.out << kExportUsage;
            return CliOk;
        } else if (arg == u"--overlay") {
            request.encoder.overlay = true;
        } else if (arg == u"--miles") {
            request.mileDisplay = true;
        } else if (arg == u"--force") {
            request.overwrite = true;
        } else if (arg == u"--start" || arg.startsWith(u"--start=")) {
            if (!optionValue(ctx.args, &i, QStringLiteral("--start"), &start))
                return usageError(ctx, kCommand, "--start needs a time");
        } else if (arg == u"--end" || arg.startsWith(u"--end=")) {
            if (!optionValue(ctx.args, &i, QStringLiteral("--end"), &end))
                return usageError(ctx, kCommand, "--end needs a time");
        } else if (arg == u"--layout" || arg.startsWith(u"--layout=")) {
            if (!optionValue(ctx.args, &i, QStringLiteral("--layout"), &layout))
                return usageError(ctx, kCommand, "--layout needs a value");
        } else if (arg == u"--output" || arg.startsWith(u"--output=")) {
            if (!optionValue(ctx.args, &i, QStringLiteral("--output"), &request.outputPath))
                return usageError(ctx, kCommand, "--output needs a path");
        } else if (arg == u"--") {
            if (i + 2 != ctx.args.size() || !folder.isNull())
                return usageError(ctx, kCommand, "exactly one FOLDER must be given");
            folder = ctx.args[++i];
        } else if (arg.startsWith(u'-')) {
            return usageError(ctx, kCommand, "unknown option '" + arg + "'");
        } else if (!folder.isNull()) {
            return usageError(ctx, kCommand, "only one FOLDER may be given");
        } else {
            folder = arg;
        }
    }
    if (start.isNull() || end.isNull())
        return usageError(ctx, kCommand, "--start and --end are needed");
    if (!parseClock(start, &request.startUs))
        return usageError(ctx, kCommand, "'" + start + "' is not a time YYYY-MM-DD HH:MM:SS");
    if (!parseClock(end, &request.endUs))
        return usageError(ctx, kCommand, "'" + end + "' is not a time YYYY-MM-DD HH:MM:SS");
    // The end is exclusive, so an end equal to the start would select nothing and is refused.
    if (request.endUs <= request.startUs)
        return usageError(ctx, kCommand, "the end must come after the start");
    const std::optional<ClipLayout> chosen = clipLayoutFromName(layout);
    if (!chosen)
        return usageError(ctx, kCommand,
                          "unknown layout '" + layout + "' (front, rear, pip or side-by-side)");
    request.encoder.layout = *chosen;
    if (request.outputPath.isEmpty())
        return usageError(ctx, kCommand, "--output is needed");
    if (folder.isNull())
        return usageError(ctx, kCommand, "missing FOLDER");
    if (!QFileInfo(folder).isDir())
        return usageError(ctx, kCommand, "'" + folder + "' is not a folder");
    request.folder = folder;

    // An interrupt cancels the export, which then removes its temporary files.
    struct sigaction action = {};
    action.sa_handler = onInterrupt;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);

    // Progress is drawn only when standard error is a terminal.
    const bool showProgress = isatty(STDERR_FILENO);
    int shown = -1;
    const ClipExporter::Result result = ClipExporter::run(
        request,
        [&](double done) {
            // The percentage is truncated, and the line is redrawn only when the whole percent
            // changes. The leading \r rewrites the same terminal line each time.
            const int percent = int(done * 100);
            if (!showProgress || percent == shown)
                return;
            shown = percent;
            std::fprintf(stderr, "\rExporting: %3d %%", percent);
            std::fflush(stderr);
        },
        &g_interrupted);
    // shown stays -1 unless a progress line was drawn. The newline closes that line so that later
    // messages start on a fresh one.
    if (showProgress && shown >= 0)
        std::fprintf(stderr, "\n");
    if (result.cancelled) {
        ctx.err << "orv-cli export: interrupted; nothing was written\n";
        return CliFailed;
    }
    if (!result) {
        ctx.err << "orv-cli export: " << result.error << "\n";
        return CliFailed;
    }
    // The result's bounds differ from the request's when the recordings cover only part of the
    // range. The export still succeeds, with a note.
    if (result.startUs != request.startUs || result.endUs != request.endUs)
        ctx.err << "orv-cli export: the recordings cover only "
                << QString::fromStdString(ClipTelemetry::clockText(result.startUs, true)) << " to "
                << QString::fromStdString(ClipTelemetry::clockText(result.endUs, true)) << "\n";
    for (const QString &file : result.files)
        ctx.out << file << "\n";
    return CliOk;
}
