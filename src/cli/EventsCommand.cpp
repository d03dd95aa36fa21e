/*
 * Implements the events command. It chooses impact thresholds: one value for all axes from
 * --threshold, otherwise ImpactThresholds::forFolder, which also reports the config path it used.
 * It walks the folder with no limit on recordings, and FolderEvents::scan finds the events.
 * Unreadable folders, undecodable paths and recordings that fail to scan are reported on standard
 * error and set the exit status to 1, while everything else is still listed. The listing is built
 * in a TelemetrySink, either as a padded text table from textListing or as JSON through
 * JsonWriter, and is written when the sink finishes. In the text listing every path goes through
 * appendPlainPath.
 */
#include "cli/CliCommand.h"
#include "cli/JsonWriter.h"
#include "cli/TelemetrySink.h"
#include "common/NumberText.h"

#include "export/FolderEvents.h"
#include "export/ImpactThresholds.h"
#include "library/DirectoryWalker.h"

#include <QDir>
#include <QFileInfo>
#include <QIODevice>

#include <cctype>
#include <cmath>
#include <optional>
#include <string>

namespace {

const char *const kEventsUsage =
    "Usage: orv-cli events [--threshold G] [--format json|text] FOLDER\n"
    "\n"
    "Lists the events of the recordings under FOLDER and all its subfolders, in\n"
    "recording order: the recorder's event and motion recordings, and the G\n"
    "peaks in every recording's telemetry. A G peak is an impact: a sample\n"
    "whose departure from its axis's running baseline (the median of the\n"
    "samples within 2 seconds, which takes out gravity and the mounting tilt)\n"
    "exceeds the axis's threshold; samples less than 2 seconds apart are one\n"
    "peak, at the largest departure. A rear recording whose front recording is\n"
    "listed shares its telemetry and adds no peaks of its own.\n"
    "\n"
    "The thresholds are the recorder's driving impact thresholds from the\n"
    "card's config.bin (at the top of FOLDER or one level up), else the\n"
    "recorder's defaults (X 0.50 g, Y and Z 0.45 g).\n"
    "\n"
    "Exits with 1 when a recording could not be read (the others are still\n"
    "listed and the unreadable ones named on standard error).\n"
    "\n"
    "Options:\n"
    "  --threshold G   one threshold in g for all three axes, 0.05 to 1.5\n"
    "  --format text   a table of kind, clock time, offset, peak and file (the default)\n"
    "  --format json   an object with the thresholds and an array of events\n"
    "  -h, --help      show this help\n";

// These are the lower-case digits used for the \xHH escapes.
const char kHex[] = "0123456789abcdef";

bool isControl(char16_t u)
{
    // This matches the C0 controls below 0x20 and the range 0x7f to 0x9f, which is DEL plus the C1
    // controls.
    return u < 0x20 || (u >= 0x7f && u < 0xa0);
}

// Appends text as UTF-8, with escape(out, u) for the characters that need it.
// Plain runs are converted whole, so surrogate pairs come through intact.
template <typename NeedsEscape, typename Escape>
void appendEscaped(std::string &out, const QString &text, NeedsEscape needsEscape, Escape escape)
{
    // runStart is the index of the first character of the current run that needs no escape.
    qsizetype runStart = 0;
    const auto flush = [&](qsizetype end) {
        if (end > runStart)
            out += QStringView(text).sliced(runStart, end - runStart).toUtf8().toStdString();
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = text[i].unicode();
        if (!needsEscape(u))
            continue;
        flush(i);
        escape(out, u);
        // The escaped character has already been written, so the next plain run starts right after
        // it.
        runStart = i + 1;
    }
    flush(text.size());
}

// A path as one line of text: control characters and the backslash as \xHH,
// so that a name can neither break a row nor drive the terminal.
void appendPlainPath(std::string &out, const QString &path)
{
    appendEscaped(
        out, path, [](char16_t u) { return isControl(u) || u == u'\\'; },
        [](std::string &o, char16_t u) {
            o += "\\x";
            // Only the low byte is written. That is enough, because every character escaped here
            // is below 0xa0. A newline becomes "\x0a" and a backslash becomes "\x5c".
            o += kHex[(u >> 4) & 0xf];
            o += kHex[u & 0xf];
        });
}

std::string utf8(const QString &text)
{
    return text.toUtf8().toStdString();
}

void appendG(std::string &out, double g, bool sign)
{
    // Only zero and positive values get an explicit '+'. Negative values are left to appendFixed.
    if (sign && g >= 0)
        out += '+';
    numbertext::appendFixed(out, g, 2);
}

// "m:ss.s" from the recording's start.
void appendOffset(std::string &out, qint64 ms)
{
    // The offset is truncated to tenths, then split into minutes, two-digit seconds and tenths.
    // For example, 125300 ms gives 1253 tenths, which is 2 minutes, 125 % 60 = 5 seconds (written
    // "05") and 3 tenths, so "2:05.3". Minutes are not capped at 59.
    const qint64 tenths = ms / 100;
    numbertext::appendInteger(out, tenths / 600);
    out += ':';
    const qint64 seconds = (tenths / 10) % 60;
    if (seconds < 10)
        out += '0';
    numbertext::appendInteger(out, seconds);
    out += '.';
    numbertext::appendInteger(out, tenths % 10);
}

const char *sourceName(ImpactThresholds::Source source)
{
    // Default breaks out of the switch to the shared return, so any value outside the three cases
    // also reads as "default".
    switch (source) {
    case ImpactThresholds::Source::Card:
        return "card";
    case ImpactThresholds::Source::User:
        return "option";
    case ImpactThresholds::Source::Default:
        break;
    }
    return "default";
}

void appendPadded(std::string &out, const std::string &text, std::size_t width)
{
    out += text;
    // Width is counted in UTF-16 units of the decoded text, not in UTF-8 bytes, so a non-ASCII
    // name is not under-padded. Text already at or past the width gets no spaces.
    for (std::size_t n = QString::fromStdString(text).size(); n < width; ++n)
        out += ' ';
}

std::string textListing(const QList<FolderEvent> &events, const QDir &folder,
                        const ImpactThresholds &thresholds, const QString &configPath)
{
    std::string out = "Impact thresholds: ";
    out += utf8(thresholds.text());
    // The axis marker is added only when the three thresholds differ.
    if (!(thresholds.x == thresholds.y && thresholds.y == thresholds.z))
        out += " (X/Y/Z)";
    // A threshold from --threshold (Source::User) gets no note after its values.
    if (thresholds.source == ImpactThresholds::Source::Card) {
        out += ", from ";
        appendPlainPath(out, configPath);
    } else if (thresholds.source == ImpactThresholds::Source::Default) {
        out += ", the recorder's defaults";
    }
    out += '\n';
    // The thresholds line is printed even when there are no events.
    if (events.isEmpty()) {
        out += "No events.\n";
        return out;
    }
    // The heading's spacing matches the pad widths used below: 18, 21, 10 and 12.
    out += "KIND              CLOCK                OFFSET    PEAK        FILE\n";
    for (const FolderEvent &e : events) {
        appendPadded(out, FolderEvent::kindName(e.kind), 18);
        const QString clock = e.clockText();
        appendPadded(out, clock.isEmpty() ? std::string("-") : utf8(clock), 21);
        std::string offset;
        appendOffset(offset, e.offsetMs);
        appendPadded(out, offset, 10);
        std::string peak;
        if (e.kind == FolderEvent::Kind::GPeak) {
            // The axis letter is converted through unsigned char, because std::toupper needs a
            // value representable as unsigned char.
            peak += char(std::toupper(static_cast<unsigned char>(e.peak.axis)));
            peak += ' ';
            appendG(peak, e.peak.departure, true);
            peak += " g";
        }
        appendPadded(out, peak.empty() ? std::string("-") : peak, 12);
        // Paths are shown relative to the folder that was walked.
        appendPlainPath(out, folder.relativeFilePath(e.media->path()));
        out += '\n';
    }
    return out;
}

// The thresholds in hundredths of g, as a JSON number of g.
double thresholdG(int hundredths)
{
    // For example, 45 hundredths becomes 0.45.
    return hundredths / 100.0;
}

void jsonListing(TelemetrySink &sink, const QList<FolderEvent> &events, const QDir &folder,
                 const ImpactThresholds &thresholds, const QString &configPath)
{
    // One event a line, as the list's objects are.
    JsonWriter json(sink, {.lineDepth = 2});
    json.beginObject().key("folder").string(folder.absolutePath());
    json.key("thresholds")
        .beginObject()
        .key("x")
        .number(thresholdG(thresholds.x))
        .key("y")
        .number(thresholdG(thresholds.y))
        .key("z")
        .number(thresholdG(thresholds.z))
        .key("source")
        .string(QString::fromLatin1(sourceName(thresholds.source)))
        .key("config");
    // configPath is filled only by forFolder, so it is written only when the thresholds came from
    // the card. In every other case it is null.
    if (thresholds.source == ImpactThresholds::Source::Card)
        json.string(configPath);
    else
        json.null();
    json.endObject();
    json.key("events").beginArray();
    for (const FolderEvent &e : events) {
        json.beginObject()
            .key("file")
            .string(folder.relativeFilePath(e.media->path()))
            .key("path")
            .string(e.media->path())
            .key("kind")
            .string(QString::fromLatin1(FolderEvent::kindName(e.kind)))
            .key("clock");
        const QString clock = e.clockText();
        if (clock.isEmpty())
            json.null();
        else
            json.string(clock);
        // offset_ms and position are written for every event kind.
        json.key("offset_ms").number(e.offsetMs).key("position").number(e.position);
        if (e.kind == FolderEvent::Kind::GPeak) {
            json.key("axis")
                .string(QString(QLatin1Char(e.peak.axis)))
                .key("peak_g")
                .number(e.peak.departure)
                .key("value_g")
                .number(e.peak.value);
        } else {
            // Events without a peak still carry the three peak keys as null, so every event object
            // has the same keys.
            json.key("axis").null().key("peak_g").null().key("value_g").null();
        }
        json.endObject();
        // Each finished event object is reported to the sink as one row.
        sink.rowDone();
    }
    json.endArray().endObject();
}

} // namespace

int runEventsCommand(CliContext &ctx)
{
    const QString command = QStringLiteral("events");
    QString format = QStringLiteral("text");
    std::optional<int> threshold;
    QString folder;
    // The lambda reads an option's value from either "--opt VALUE" or "--opt=VALUE". It fails only
    // when the separate form is the last argument. In the '=' form, mid(size + 1) skips the '=',
    // so "--format=" yields an empty value, which the format check then rejects.
    const auto value = [&](qsizetype &i, const QString &arg, const char *name,
                           QString *out) -> bool {
        const QString option = QLatin1String(name);
        if (arg == option) {
            if (++i == ctx.args.size())
                return false;
            *out = ctx.args[i];
        } else {
            *out = arg.mid(option.size() + 1);
        }
        return true;
    };
    for (qsizetype i = 0; i < ctx.args.size(); ++i) {
        const QString &arg = ctx.args[i];
        if (arg == u"-h" || arg == u"--help") {
            ctx.out << kEventsUsage;
            return CliOk;
        }
        QString text;
        if (arg == u"--format" || arg.startsWith(u"--format=")) {
            if (!value(i, arg, "--format", &format))
                return usageError(ctx, command, "--format needs a value: json or text");
            if (format != u"json" && format != u"text")
                return usageError(ctx, command, "unknown format '" + format + "' (json or text)");
        } else if (arg == u"--threshold" || arg.startsWith(u"--threshold=")) {
            if (!value(i, arg, "--threshold", &text))
                return usageError(ctx, command, "--threshold needs a value in g");
            threshold = ImpactThresholds::parseG(text);
            if (!threshold)
                return usageError(ctx, command,
                                  "the threshold must be a number of g from 0.05 to 1.5, not '" +
                                      text + "'");
        } else if (arg == u"--") {
            // "--" must be followed by exactly one last argument. That argument becomes FOLDER
            // even if it starts with '-'.
            if (i + 2 != ctx.args.size() || !folder.isNull())
                return usageError(ctx, command, "exactly one FOLDER must be given");
            folder = ctx.args[++i];
        } else if (arg.startsWith(u'-') && arg != u"-") {
            return usageError(ctx, command, "unknown option '" + arg + "'");
        } else if (!folder.isNull()) {
            return usageError(ctx, command, "only one FOLDER may be given");
        } else {
            folder = arg;
        }
    }
    if (folder.isNull())
        return usageError(ctx, command, "missing FOLDER");
    const QFileInfo info(folder);
    if (!info.exists())
        return usageError(ctx, command, "'" + folder + "' does not exist");
    if (!info.isDir())
        return usageError(ctx, command, "'" + folder + "' is not a folder");

    QString configPath;
    // A --threshold value overrides the card's thresholds, and configPath then stays null.
    const ImpactThresholds thresholds = threshold
                                            ? ImpactThresholds::uniform(*threshold)
                                            : ImpactThresholds::forFolder(folder, &configPath);

    bool failed = false;
    // Every recording counts: an event is worth finding wherever it lies.
    DirectoryWalker walker;
    walker.setLimit(0);
    // Each problem is reported and marks the run as failed, but the walk continues over the
    // remaining folders.
    walker.setProblemSink([&ctx, &failed](const DirectoryWalker::Problem &problem) {
        std::string path;
        appendPlainPath(path, QString::fromUtf8(problem.path));
        ctx.err << "orv-cli events: "
                << (problem.kind == DirectoryWalker::Problem::UndecodablePath
                        ? "left out a recording whose path is not valid UTF-8: "
                        : "cannot read folder ")
                << QString::fromStdString(path) << '\n';
        failed = true;
    });
    DirectoryWalker::Result walked;
    const QList<ORVMediaPtr> medias = walker.scan(folder, &walked);
    // A failed result here means the walk as a whole failed, so there is nothing to list.
    if (!walked) {
        ctx.err << "orv-cli events: " << walked.error << '\n';
        return CliFailed;
    }
    const FolderEvents::Result result = FolderEvents::scan(medias, thresholds);
    for (const FolderEvents::Problem &problem : result.problems) {
        ctx.err << "orv-cli events: " << problem.error << '\n';
        failed = true;
    }
    // Problems are flushed before the listing starts, so they do not interleave with it.
    ctx.err.flush();

    // The absolute path is used so that the JSON "folder" field and the relative file paths share
    // one base.
    const QDir dir(info.absoluteFilePath());
    TelemetrySink sink(ctx.out);
    if (format == u"json") {
        jsonListing(sink, result.events, dir, thresholds, configPath);
        // The JSON writer ends without a newline, so one is added here.
        sink.text() += '\n';
    } else {
        sink.text() += textListing(result.events, dir, thresholds, configPath);
    }
    // Write errors surface only when the sink finishes. A failed write outranks the scan problems
    // and returns at once.
    if (!sink.finish()) {
        ctx.err << "orv-cli events: cannot write the output: " << sink.errorText() << '\n';
        return CliFailed;
    }
    return failed ? CliFailed : CliOk;
}
