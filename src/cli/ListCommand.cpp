#include "cli/CliCommand.h"

#include "library/ORVMediaList.h"

#include <QFileInfo>
#include <QIODevice>

#include <algorithm>

namespace {

const char *const kListUsage =
    "Usage: orv-cli list [--format json|text] FOLDER\n"
    "\n"
    "Lists the recorder's recordings under FOLDER and all its subfolders, in\n"
    "recording order (within one second: event, motion, then always).\n"
    "\n"
    "Options:\n"
    "  --format text   a table of kind, date, time and path (the default)\n"
    "  --format json   an array of objects, one per recording\n"
    "  -h, --help      show this help\n";

// The output is built in one string without temporaries: a card holds tens
// of thousands of recordings and the listing should cost little beside the walk.
void appendNumber(QString &out, int value, int width = 0)
{
    char digits[16];
    int n = 0;
    const bool negative = value < 0;
    unsigned magnitude = negative ? 0u - unsigned(value) : unsigned(value);
    do {
        digits[n++] = char('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (negative)
        out += u'-';
    for (int pad = n; pad < width; ++pad)
        out += u'0';
    while (n > 0)
        out += QLatin1Char(digits[--n]);
}

void appendJsonString(QString &out, const QString &text)
{
    out += u'"';
    const bool plain = std::none_of(text.cbegin(), text.cend(), [](QChar c) {
        return c.unicode() < 0x20 || c == u'"' || c == u'\\';
    });
    if (plain) {
        out += text;
        out += u'"';
        return;
    }
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'"':
            out += u"\\\"";
            break;
        case u'\\':
            out += u"\\\\";
            break;
        case u'\n':
            out += u"\\n";
            break;
        case u'\r':
            out += u"\\r";
            break;
        case u'\t':
            out += u"\\t";
            break;
        default:
            if (c.unicode() < 0x20) {
                out += u"\\u00";
                out += QLatin1Char("0123456789abcdef"[c.unicode() >> 4]);
                out += QLatin1Char("0123456789abcdef"[c.unicode() & 0xf]);
            } else {
                out += c;
            }
        }
    }
    out += u'"';
}

QString jsonListing(const QList<ORVMediaPtr> &medias)
{
    QString out;
    out.reserve(medias.size() * 400 + 8);
    out += u'[';
    bool first = true;
    const auto field = [&out](QLatin1StringView key, int value) {
        out += u",\"";
        out += key;
        out += u"\":";
        appendNumber(out, value);
    };
    for (const ORVMediaPtr &m : medias) {
        out += first ? u"\n{\"path\":" : u",\n{\"path\":";
        first = false;
        appendJsonString(out, m->path());
        out += u",\"fileName\":";
        appendJsonString(out, m->fileName());
        out += u",\"mediaName\":";
        appendJsonString(out, m->mediaName());
        out += u",\"extension\":";
        appendJsonString(out, m->extension());
        out += u",\"dir\":";
        appendJsonString(out, m->dir());
        field(QLatin1StringView("mediaDivision"), m->mediaDivision());
        field(QLatin1StringView("year"), m->year());
        field(QLatin1StringView("month"), m->month());
        field(QLatin1StringView("day"), m->day());
        field(QLatin1StringView("hour"), m->hour());
        field(QLatin1StringView("minute"), m->minute());
        field(QLatin1StringView("second"), m->second());
        field(QLatin1StringView("mediaDirection"), m->mediaDirection());
        out += u'}';
    }
    out += first ? u"]\n" : u"\n]\n";
    return out;
}

QLatin1StringView kindName(const ORVMedia &m)
{
    if (m.isEventMedia())
        return QLatin1StringView("event   ");
    if (m.isMotionMedia())
        return QLatin1StringView("motion  ");
    return QLatin1StringView("always  ");
}

QString textListing(const QList<ORVMediaPtr> &medias, const QString &folder)
{
    if (medias.isEmpty())
        return "No recordings found in " + folder + ".\n";
    QString out;
    out.reserve(medias.size() * 100 + 64);
    out += u"KIND    DATE        TIME      PATH\n";
    for (const ORVMediaPtr &m : medias) {
        out += kindName(*m);
        // A name without a valid time shows dashes rather than a zero date.
        if (m->year() == 0) {
            out += u"----------  --------  ";
        } else {
            appendNumber(out, m->year(), 4);
            out += u'-';
            appendNumber(out, m->month(), 2);
            out += u'-';
            appendNumber(out, m->day(), 2);
            out += u"  ";
            appendNumber(out, m->hour(), 2);
            out += u':';
            appendNumber(out, m->minute(), 2);
            out += u':';
            appendNumber(out, m->second(), 2);
            out += u"  ";
        }
        out += m->path();
        out += u'\n';
    }
    return out;
}

} // namespace

int runListCommand(CliContext &ctx)
{
    QString format = QStringLiteral("text");
    QString folder;
    for (qsizetype i = 0; i < ctx.args.size(); ++i) {
        const QString &arg = ctx.args[i];
        if (arg == u"-h" || arg == u"--help") {
            ctx.out << kListUsage;
            return CliOk;
        }
        if (arg == u"--format" || arg.startsWith(u"--format=")) {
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

    const QList<ORVMediaPtr> medias = ORVMediaList::scanDirectory(folder);
    const QString listing = format == u"json" ? jsonListing(medias) : textListing(medias, folder);
    // Straight to the stream's device when it has one: the stream would copy
    // the whole listing into its own buffer first.
    ctx.out.flush();
    if (QIODevice *device = ctx.out.device())
        device->write(listing.toUtf8());
    else
        ctx.out << listing;
    return CliOk;
}
