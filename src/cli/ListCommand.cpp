#include "cli/CliCommand.h"
#include "cli/JsonWriter.h"
#include "cli/TelemetrySink.h"

#include "library/DirectoryWalker.h"
#include "library/ORVMediaPairing.h"

#include <QFileInfo>

#include <algorithm>

namespace {

const char *const kListUsage =
    "Usage: orv-cli list [--format json|text] [--all] FOLDER\n"
    "\n"
    "Lists the recorder's recordings under FOLDER and all its subfolders, in\n"
    "recording order (within one second: event, motion, then always).\n"
    "Like the recorder, a folder stops listing once 15000 recordings are listed;\n"
    "what is left out is counted on standard error.\n"
    "\n"
    "In the text table a path's control characters and backslashes are written\n"
    "as \\n, \\t, \\r, \\\\ or \\xHH (its bytes in hexadecimal). A recording whose\n"
    "path is not valid UTF-8 is left out of both formats and named, escaped the\n"
    "same way, on standard error, as is a folder that cannot be read.\n"
    "\n"
    "Options:\n"
    "  --format text   a table of kind, date, time and path (the default)\n"
    "  --format json   an array of objects, one per recording; \"partner\" is the\n"
    "                  other camera's recording of the same moment, or null\n"
    "  --all           list every recording, without the limit of 15000\n"
    "  -h, --help      show this help\n";

// The output is built in one string without temporaries: a card holds tens
// of thousands of recordings and the listing should cost little beside the walk.
template <typename Text> void appendNumber(Text &out, int value, int width = 0)
{
    char digits[16];
    char *const end = digits + sizeof digits;
    char *p = end;
    const bool negative = value < 0;
    unsigned magnitude = negative ? 0u - unsigned(value) : unsigned(value);
    do {
        *--p = char('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    while (end - p < width && p > digits + 1)
        *--p = '0';
    if (negative)
        *--p = '-';
    out.append(p, end - p);
}

// The length of the valid UTF-8 sequence at the start of text, 0 when there
// is none (a stray byte, an overlong form, a surrogate, past U+10FFFF).
qsizetype utf8SequenceLength(QByteArrayView text)
{
    const auto byte = [&text](qsizetype i) { return static_cast<unsigned char>(text[i]); };
    const unsigned lead = byte(0);
    if (lead < 0x80)
        return 1;
    qsizetype length = 0;
    char32_t code = 0;
    char32_t least = 0;
    if ((lead & 0xe0) == 0xc0) {
        length = 2, code = lead & 0x1f, least = 0x80;
    } else if ((lead & 0xf0) == 0xe0) {
        length = 3, code = lead & 0x0f, least = 0x800;
    } else if ((lead & 0xf8) == 0xf0) {
        length = 4, code = lead & 0x07, least = 0x10000;
    } else {
        return 0;
    }
    if (text.size() < length)
        return 0;
    for (qsizetype i = 1; i < length; ++i) {
        if ((byte(i) & 0xc0) != 0x80)
            return 0;
        code = code << 6 | (byte(i) & 0x3f);
    }
    if (code < least || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff))
        return 0;
    return length;
}

// A path as one line of a table: a newline in a folder name would otherwise
// start a row of its own, and an escape sequence would reach the terminal.
// Control characters (C0, DEL and C1), bytes that are not UTF-8 and the
// backslash itself are escaped, so every printed path reads back to its bytes.
template <typename Bytes> void appendEscapedPath(Bytes &out, QByteArrayView path)
{
    static const char hex[] = "0123456789abcdef";
    const auto escapeByte = [&out](unsigned char c) {
        out += "\\x";
        out += hex[c >> 4];
        out += hex[c & 0xf];
    };
    for (qsizetype i = 0; i < path.size();) {
        const auto c = static_cast<unsigned char>(path[i]);
        if (c >= 0x20 && c < 0x7f && c != '\\') {
            out += char(c);
            ++i;
            continue;
        }
        if (c == '\\' || c == '\n' || c == '\t' || c == '\r') {
            out += '\\';
            out += c == '\\' ? '\\' : c == '\n' ? 'n' : c == '\t' ? 't' : 'r';
            ++i;
            continue;
        }
        const qsizetype length = c < 0x80 ? 1 : utf8SequenceLength(path.sliced(i));
        // C1 controls are U+0080 to U+009F: 0xc2 then 0x80 to 0x9f.
        const bool control = c < 0x80 || (length == 2 && c == 0xc2 &&
                                          static_cast<unsigned char>(path[i + 1]) < 0xa0);
        if (length == 0 || control) {
            for (qsizetype k = 0; k < std::max<qsizetype>(length, 1); ++k)
                escapeByte(static_cast<unsigned char>(path[i + k]));
            i += std::max<qsizetype>(length, 1);
            continue;
        }
        out.append(path.data() + i, length);
        i += length;
    }
}

// The same from the path as text: a path of plain ASCII, nearly every one,
// is copied without a UTF-8 copy on the way.
void appendEscapedText(std::string &out, const QString &path)
{
    const char16_t *unit = QStringView(path).utf16();
    const char16_t *const end = unit + path.size();
    const std::size_t start = out.size();
    out.resize(start + std::size_t(path.size()));
    char *p = out.data() + start;
    while (unit < end && *unit >= 0x20 && *unit < 0x7f && *unit != u'\\')
        *p++ = char(*unit++);
    out.resize(std::size_t(p - out.data()));
    if (unit < end)
        appendEscapedPath(out, QByteArrayView(QStringView(unit, end).toUtf8()));
}

QString escapedPath(QByteArrayView path)
{
    QByteArray out;
    appendEscapedPath(out, path);
    return QString::fromUtf8(out);
}

// One object a line: a listing is read by line-oriented tools, too.
void jsonListing(TelemetrySink &sink, const QList<ORVMediaPtr> &medias)
{
    JsonWriter json(sink, {.lineDepth = 1});
    json.beginArray();
    // The other camera's recording of the same moment, so scripts see the pairs.
    const QList<qsizetype> partners = ORVMediaPairing::partnerIndexes(medias);
    qsizetype index = 0;
    for (const ORVMediaPtr &m : medias) {
        ORVMedia::prefetchAhead(medias, index);
        json.beginObject()
            .key("path")
            .string(m->path())
            .key("fileName")
            // Written from its parts: joining them first cost a tenth of the listing.
            .string({m->mediaName(), u".", m->extension()})
            .key("mediaName")
            .string(m->mediaName())
            .key("extension")
            .string(m->extension())
            .key("dir")
            .string(m->dir())
            .key("mediaDivision")
            .number(m->mediaDivision())
            .key("year")
            .number(m->year())
            .key("month")
            .number(m->month())
            .key("day")
            .number(m->day())
            .key("hour")
            .number(m->hour())
            .key("minute")
            .number(m->minute())
            .key("second")
            .number(m->second())
            .key("mediaDirection")
            .number(m->mediaDirection())
            .key("partner");
        if (const qsizetype partner = partners[index++]; partner >= 0)
            json.string(medias[partner]->path());
        else
            json.null();
        json.endObject();
    }
    json.endArray();
}

const char *kindName(const ORVMedia &m)
{
    if (m.isEventMedia())
        return "event   ";
    if (m.isMotionMedia())
        return "motion  ";
    return "always  ";
}

void textListing(TelemetrySink &sink, const QList<ORVMediaPtr> &medias, const QString &folder)
{
    std::string &out = sink.text();
    if (medias.isEmpty()) {
        out += "No recordings found in ";
        appendEscapedPath(out, folder.toUtf8());
        out += ".\n";
        return;
    }
    out += "KIND    DATE        TIME      PATH\n";
    for (qsizetype i = 0; i < medias.size(); ++i) {
        ORVMedia::prefetchAhead(medias, i);
        const ORVMedia *m = medias[i].get();
        out += kindName(*m);
        // A name without a valid time shows dashes rather than a zero date.
        if (m->year() == 0) {
            out += "----------  --------  ";
        } else {
            appendNumber(out, m->year(), 4);
            out += '-';
            appendNumber(out, m->month(), 2);
            out += '-';
            appendNumber(out, m->day(), 2);
            out += "  ";
            appendNumber(out, m->hour(), 2);
            out += ':';
            appendNumber(out, m->minute(), 2);
            out += ':';
            appendNumber(out, m->second(), 2);
            out += "  ";
        }
        appendEscapedText(out, m->path());
        out += '\n';
        sink.rowDone();
    }
}

QString problemText(const DirectoryWalker::Problem &problem)
{
    const QString path = escapedPath(problem.path);
    const QString reason = problem.error ? ": " + qt_error_string(problem.error) : QString();
    switch (problem.kind) {
    case DirectoryWalker::Problem::UnreadableFolder:
        return "cannot read folder " + path + reason;
    case DirectoryWalker::Problem::FolderChanged:
        return "folder " + path +
               " changed while it was listed; its remaining subfolders "
               "were not listed" +
               reason;
    case DirectoryWalker::Problem::UndecodablePath:
        return "left out " + path + ": its path is not valid UTF-8";
    }
    return path;
}

} // namespace

int runListCommand(CliContext &ctx)
{
    QString format = QStringLiteral("text");
    QString folder;
    bool all = false;
    for (qsizetype i = 0; i < ctx.args.size(); ++i) {
        const QString &arg = ctx.args[i];
        if (arg == u"-h" || arg == u"--help") {
            ctx.out << kListUsage;
            return CliOk;
        }
        if (arg == u"--all") {
            all = true;
        } else if (arg == u"--format" || arg.startsWith(u"--format=")) {
            if (arg == u"--format") {
                if (++i == ctx.args.size())
                    return usageError(ctx, "list", "--format needs a value: json or text");
                format = ctx.args[i];
            } else {
                format = arg.mid(int(qstrlen("--format=")));
            }
            if (format != u"json" && format != u"text")
                return usageError(ctx, "list", "unknown format '" + format + "' (json or text)");
        } else if (arg.startsWith(u'-') && arg != u"-") {
            return usageError(ctx, "list", "unknown option '" + arg + "'");
        } else if (!folder.isNull()) {
            return usageError(ctx, "list", "only one FOLDER may be given");
        } else {
            folder = arg;
        }
    }
    if (folder.isNull())
        return usageError(ctx, "list", "missing FOLDER");
    const QFileInfo info(folder);
    if (!info.exists())
        return usageError(ctx, "list", "'" + folder + "' does not exist");
    if (!info.isDir())
        return usageError(ctx, "list", "'" + folder + "' is not a folder");

    DirectoryWalker walker;
    walker.setLimit(all ? 0 : DirectoryWalker::kDefaultLimit);
    // Reported as they are met; the listing itself comes whole at the end.
    walker.setProblemSink([&ctx](const DirectoryWalker::Problem &problem) {
        ctx.err << "orv-cli list: " << problemText(problem) << '\n';
    });
    DirectoryWalker::Result result;
    // Kept to the end of the process: freeing tens of thousands of recordings
    // one by one, in date order scattered over the heap, costs about a tenth
    // of the whole listing, and the process ends right after it.
    static const QList<ORVMediaPtr> *kept = nullptr;
    kept = new QList<ORVMediaPtr>(walker.scan(folder, &result));
    const QList<ORVMediaPtr> &medias = *kept;
    if (!result) {
        ctx.err << "orv-cli list: " << result.error << '\n';
        return CliFailed;
    }
    if (result.leftOut > 0) {
        ctx.err << "orv-cli list: listed " << medias.size() << " of "
                << medias.size() + result.leftOut
                << " recordings: like the recorder, a folder stops listing at "
                << DirectoryWalker::kDefaultLimit
                << "; list a sub-folder, or use --all to list them all\n";
    }
    ctx.err.flush();
    TelemetrySink sink(ctx.out);
    if (format == u"json") {
        jsonListing(sink, medias);
        sink.text() += '\n';
    } else {
        textListing(sink, medias, folder);
    }
    if (!sink.finish()) {
        ctx.err << "orv-cli list: cannot write the output: " << sink.errorText() << '\n';
        return CliFailed;
    }
    return CliOk;
}
