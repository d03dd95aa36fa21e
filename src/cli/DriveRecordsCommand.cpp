/*
 * Implements the drive-records command. It parses the arguments into an optional CSV target and
 * one file, then reads the file with ORVFlashDataFile::doReadFlashDataFile. It then either prints
 * an aligned table, using ORVFlashDataTable's column names and cell texts, or writes the table's
 * CSV export to a file or to standard output. A file that cannot be opened, or whose header is cut
 * short, stops the command before any output. Any other problem the reader reports is noted on
 * standard error after the output and makes the exit status a failure, but the records read so far
 * are still shown.
 */
#include "cli/CliCommand.h"

#include "records/ORVFlashDataFile.h"
#include "records/ORVFlashDataTable.h"

#include <QFileInfo>

#include <algorithm>
#include <array>

namespace {

const char *const kDriveRecordsUsage =
    "Usage: orv-cli drive-records [--csv OUT] FILE\n"
    "\n"
    "Shows the recorder's drive records (DrvInfo/nivo_000.drv) as the settings\n"
    "window's drive records page does: one row per record with the same cell texts.\n"
    "\n"
    "Options:\n"
    "  --csv OUT   write the page's export to OUT instead (UTF-8, comma-separated,\n"
    "              the title line then one line per record), replacing OUT only\n"
    "              once the new file is complete; '-' writes it to standard output\n"
    "  -h, --help  show this help\n"
    "\n"
    "A file shorter than its record count is shown (or exported) as far as it\n"
    "goes, with a note on standard error and exit status 1; so is a file that\n"
    "does not look like a drive record file (its size is not 12 + 40 bytes per\n"
    "counted record, or most records hold no real date and time).\n";

const QString kCommand = QStringLiteral("drive-records");

// Two passes: the first finds each column's width, the second writes the rows
// one by one, so a long file never becomes one string of padded text.
void printTable(QTextStream &out, const QList<_FLASH_SAVE_VALUE_STRUCT> &records)
{
    constexpr int kColumns = ORVFlashDataTable::kColumnCount;
    // Each width starts at its column name's length, so a column is never narrower than its
    // heading, even when there are no records.
    std::array<qsizetype, kColumns> widths{};
    for (int c = 0; c < kColumns; ++c)
        widths[c] = ORVFlashDataTable::columnName(c).size();
    for (qsizetype row = 0; row < records.size(); ++row)
        for (int c = 0; c < kColumns; ++c)
            widths[c] = std::max(
                widths[c], ORVFlashDataTable::stringForColumnIndex(records[row], row, c).size());

    QString line;
    // The lambda builds every row in the one `line` buffer. It asks cellOf for column c's text,
    // right-justifies it to that column's width and puts two spaces between columns. For example,
    // a width of 5 turns the cell "12" into "   12".
    const auto printRow = [&](auto cellOf) {
        line.clear();
        for (int c = 0; c < kColumns; ++c) {
            if (c > 0)
                line += u"  ";
            // rightJustified never truncates here: each width is the maximum over the heading and
            // every cell of its column.
            line += cellOf(c).rightJustified(widths[c]);
        }
        line += u'\n';
        out << line;
    };
    printRow([](int c) { return ORVFlashDataTable::columnName(c); });
    for (qsizetype row = 0; row < records.size(); ++row)
        printRow(
            [&](int c) { return ORVFlashDataTable::stringForColumnIndex(records[row], row, c); });
}

} // namespace

int runDriveRecordsCommand(CliContext &ctx)
{
    QString csvPath;
    QString file;
    for (qsizetype i = 0; i < ctx.args.size(); ++i) {
        const QString &arg = ctx.args[i];
        if (arg == u"-h" || arg == u"--help") {
            ctx.out << kDriveRecordsUsage;
            return CliOk;
        }
        if (arg == u"--csv") {
            if (++i == ctx.args.size())
                return usageError(ctx, kCommand, "--csv needs a file name");
            csvPath = ctx.args[i];
        } else if (arg.startsWith(u"--csv=")) {
            // The "--csv=OUT" form takes everything after the '='. A bare "--csv=" leaves csvPath
            // empty, and the check below rejects that.
            csvPath = arg.mid(int(qstrlen("--csv=")));
        } else if (arg.startsWith(u'-') && arg != u"-") {
            return usageError(ctx, kCommand, "unknown option '" + arg + "'");
        } else if (!file.isNull()) {
            return usageError(ctx, kCommand, "only one FILE may be given");
        } else {
            file = arg;
        }
        // This catches an empty value from either form, including "--csv" followed by an empty
        // argument. Because of this check, an empty csvPath later means only that --csv was never
        // given.
        if (arg.startsWith(u"--csv") && csvPath.isEmpty())
            return usageError(ctx, kCommand, "--csv needs a file name");
    }
    if (file.isNull())
        return usageError(ctx, kCommand, "missing FILE");
    // A missing file is a usage error here, before the reader ever runs.
    if (!QFileInfo::exists(file))
        return usageError(ctx, kCommand, "'" + file + "' does not exist");

    const ORVFlashDataFile data = ORVFlashDataFile::doReadFlashDataFile(file);
    if (data.status == ORVFlashDataFile::Status::OpenFailed) {
        // The reader's reason names the file already.
        ctx.err << "orv-cli drive-records: " << data.problemText() << "\n";
        return CliFailed;
    }
    // A header cut short leaves no record count to go by, so nothing is shown.
    if (data.status == ORVFlashDataFile::Status::HeaderCutShort) {
        ctx.err << "orv-cli drive-records: '" << file << "': " << data.problemText() << "\n";
        return CliFailed;
    }

    int status = CliOk;
    if (csvPath.isEmpty()) {
        printTable(ctx.out, data.records);
    } else if (data.records.isEmpty()) {
        // The page exports nothing when there is nothing to show.
        ctx.err << "orv-cli drive-records: '" << file << "' holds no records; nothing exported\n";
        status = CliFailed;
    } else if (csvPath == u"-") {
        // Standard output has no all-or-nothing replacement. Flushing and then checking the stream
        // status is the only way a failed write is detected.
        ctx.out << QString::fromUtf8(ORVFlashDataTable::csvText(data.records));
        ctx.out.flush();
        if (ctx.out.status() != QTextStream::Ok) {
            ctx.err << "orv-cli drive-records: cannot write the export to standard output\n";
            return CliFailed;
        }
    } else {
        QString error;
        if (!ORVFlashDataTable::doWriteCSVFile(csvPath, data.records, &error)) {
            ctx.err << "orv-cli drive-records: " << error << "\n";
            return CliFailed;
        }
    }
    if (data.hasProblem()) {
        // Output is flushed first so that, on a shared terminal, the note follows the table or
        // export instead of appearing inside it.
        ctx.out.flush();
        ctx.err << "orv-cli drive-records: '" << file << "': " << data.problemText() << "\n";
        status = CliFailed;
    }
    return status;
}
