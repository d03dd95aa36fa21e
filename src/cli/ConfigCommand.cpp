/*
 * Implements orv-cli config over the fixed-size configuration record. show loads a whole record
 * and prints every field from fileDataFields, together with meanings from SettingChoices and the
 * stored and computed checksums, as a text table or as JSON. set first checks each FIELD=VALUE
 * against the field list. It then takes an exclusive lock on the file, reads the record through
 * the locked descriptor, applies the values, seals the record and hands it to writeSettingFile.
 * default writes the record from fillDefaultFileData without sealing it.
 */
#include "cli/CliCommand.h"
#include "cli/JsonWriter.h"
#include "cli/TelemetrySink.h"

#include "common/FileLock.h"
#include "common/RegularFile.h"
#include "settings/FileDataFields.h"
#include "settings/SettingChoices.h"
#include "settings/SettingFile.h"

#include <QFile>
#include <QFileInfo>

#include <array>

namespace {

const char *const kConfigUsage =
    "Usage: orv-cli config show [--format json|text] FILE\n"
    "       orv-cli config set FILE FIELD=VALUE...\n"
    "       orv-cli config default FILE\n"
    "\n"
    "Shows or changes the recorder's configuration record (config.bin, 464 bytes).\n"
    "\n"
    "  show      every field by name in file order, the stored checksum and\n"
    "            whether it matches the record\n"
    "  set       changes the named fields, seals the record (car number flag and\n"
    "            checksum) and replaces FILE only once the new record is complete;\n"
    "            numbers in decimal or 0x hex within the field's type, text cut to\n"
    "            the field's size, dummy as nine comma-separated numbers, with no\n"
    "            white space around a value. An unknown field or a bad value\n"
    "            changes nothing. Another 'set' on the same file waits its turn,\n"
    "            so neither change is lost.\n"
    "  default   writes the default record (not sealed: checksum 0) to FILE\n"
    "\n"
    "Options:\n"
    "  --format text   a table of offset, field, type and value, with what a\n"
    "                  value means on the settings pages in brackets (the default)\n"
    "  --format json   one object with the fields in file order, and the\n"
    "                  meanings of the values that have one\n"
    "  -h, --help      show this help\n";

const QString kCommand = QStringLiteral("config");

// Renders one value for the text table. A list shows its numbers comma-joined with no spaces, the
// same form the usage text gives for set. Anything that is neither text nor a list is printed as a
// signed 64-bit number.
QString valueText(const QVariant &value)
{
    // Quoted and escaped like JSON, so that spaces and controls show.
    if (value.metaType() == QMetaType::fromType<QString>())
        return QString::fromStdString(JsonWriter::quoted(value.toString()));
    if (value.metaType() == QMetaType::fromType<QVariantList>()) {
        QStringList parts;
        for (const QVariant &v : value.toList())
            parts.append(QString::number(v.toLongLong()));
        return parts.join(',');
    }
    return QString::number(value.toLongLong());
}

// The JSON counterpart of valueText: text as a JSON string, a list as an array of numbers,
// anything else as one number.
void writeValue(JsonWriter &json, const QVariant &value)
{
    if (value.metaType() == QMetaType::fromType<QString>()) {
        json.string(value.toString());
    } else if (value.metaType() == QMetaType::fromType<QVariantList>()) {
        json.beginArray();
        for (const QVariant &v : value.toList())
            json.number(v.toLongLong());
        json.endArray();
    } else {
        json.number(value.toLongLong());
    }
}

// What a number field's value stands for on the settings pages, empty when it
// speaks for itself.
QString meaningOf(const _FILEDATA &record, const FileDataField &field)
{
    const QVariant value = fileDataFieldValue(record, field);
    // Only plain integer fields can carry a meaning; text and list fields give an empty string.
    if (value.metaType() != QMetaType::fromType<qint64>())
        return QString();
    return SettingChoices::meaning(field.name, value.toLongLong());
}

QString withMeaning(const QString &meaning)
{
    // Two spaces and then the meaning in brackets. A field without a meaning ends at its value.
    return meaning.isEmpty() ? QString() : "  (" + meaning + ")";
}

QString hex16(std::uint16_t v)
{
    // Zero-padded to four lowercase hex digits, so 171 prints as 0x00ab.
    return QStringLiteral("0x%1").arg(v, 4, 16, QLatin1Char('0'));
}

// Each member a line, indented; a field's list of numbers stays on its line.
bool showJson(TelemetrySink &sink, const _FILEDATA &record, const QString &file)
{
    JsonWriter json(sink, {.lineDepth = 2, .indent = 2});
    json.beginObject().key("file").string(file).key("fields").beginObject();
    for (const FileDataField &field : fileDataFields()) {
        json.key(field.name);
        writeValue(json, fileDataFieldValue(record, field));
    }
    json.endObject().key("meanings").beginObject();
    for (const FileDataField &field : fileDataFields()) {
        const QString meaning = meaningOf(record, field);
        if (!meaning.isEmpty())
            json.key(field.name).string(meaning);
    }
    // Computed from the record as read, so checksumMatches tells whether the stored checksum
    // agrees with the current field values.
    const std::uint16_t computed = fileDataChecksum(record);
    json.endObject()
        .key("checksum")
        .number(record.checksum)
        .key("computedChecksum")
        .number(computed)
        .key("checksumMatches")
        .boolean(record.checksum == computed)
        .endObject();
    // A false result makes runShow print the sink's error text and fail.
    return json.finish();
}

QString showText(const _FILEDATA &record)
{
    // Names are left-aligned in 26 columns, offsets right-aligned in 6 and type names left-aligned
    // in 5, so the header's FIELD lines up with the rows.
    QString out = QStringLiteral("OFFSET  %1  TYPE   VALUE\n").arg("FIELD", -26);
    for (const FileDataField &field : fileDataFields())
        out += QStringLiteral("%1  %2  %3  %4\n")
                   .arg(field.offset, 6)
                   .arg(field.name, -26)
                   .arg(FileDataField::typeName(field.type), -5)
                   .arg(valueText(fileDataFieldValue(record, field)) +
                        withMeaning(meaningOf(record, field)));
    const std::uint16_t computed = fileDataChecksum(record);
    // Both outcomes go to standard output; a mismatch still leaves show returning CliOk.
    if (record.checksum == computed)
        out += "checksum " + hex16(record.checksum) + " matches the record\n";
    else
        out += "checksum " + hex16(record.checksum) + " does not match the record (computed " +
               hex16(computed) + ")\n";
    return out;
}

// A missing file is a usage error, as for every command; it is told apart
// before anything is opened.
bool reportMissing(CliContext &ctx, const QString &file, int *status)
{
    // Checked before anything is opened, so a missing file exits with CliUsage rather than
    // CliFailed.
    if (QFileInfo::exists(file))
        return false;
    *status = usageError(ctx, kCommand, "'" + file + "' does not exist");
    return true;
}

// Only a whole record is shown or changed: anything else is not a config.bin,
// and a record patched together from part of one must not be written back.
int loadRecord(CliContext &ctx, const QString &file, QFile &opened, _FILEDATA *record)
{
    const qint64 size = opened.size();
    // A file of the wrong length is refused from its size alone, before any byte is read.
    if (size != qint64(_FILEDATA::kSize)) {
        ctx.err << "orv-cli config: '" << file << "' is " << size
                << " bytes long; a configuration record is " << _FILEDATA::kSize << "\n";
        return CliFailed;
    }
    std::array<std::uint8_t, _FILEDATA::kSize> bytes{};
    qint64 total = 0;
    // A read may return fewer bytes than asked for, so reading repeats until the record is full or
    // a read returns 0 or an error.
    while (total < size) {
        const qint64 n = opened.read(reinterpret_cast<char *>(bytes.data()) + total, size - total);
        if (n <= 0)
            break;
        total += n;
    }
    // A short read, for example a file that shrank after its size was taken, fails here instead of
    // yielding a record whose tail stays zero.
    if (total != size) {
        ctx.err << "orv-cli config: cannot read '" << file << "': " << opened.errorString() << "\n";
        return CliFailed;
    }
    *record = _FILEDATA::fromBytes(bytes);
    return CliOk;
}

// The path show takes: check the file exists, open it through RegularFile, then load it. set reads
// through its lock's descriptor instead.
int loadRecord(CliContext &ctx, const QString &file, _FILEDATA *record)
{
    int status = CliOk;
    if (reportMissing(ctx, file, &status))
        return status;
    QFile opened;
    QString error;
    if (!RegularFile::openForReading(opened, file, &error)) {
        ctx.err << "orv-cli config: " << error << "\n";
        return CliFailed;
    }
    return loadRecord(ctx, file, opened, record);
}

int writeRecord(CliContext &ctx, const _FILEDATA &record, const QString &file)
{
    QString reason;
    if (!writeSettingFile(record, file, &reason))
        return CliOk;
    ctx.err << "orv-cli config: " << reason << "\n";
    return CliFailed;
}

int runShow(CliContext &ctx, const QStringList &args)
{
    // --format may be repeated. The last value wins, but each one is checked as it comes.
    QString format = QStringLiteral("text");
    QString file;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString &arg = args[i];
        if (arg == u"--format" || arg.startsWith(u"--format=")) {
            // Both "--format json" and "--format=json" are taken; an empty value after '=' is
            // refused as an unknown format.
            if (arg == u"--format") {
                if (++i == args.size())
                    return usageError(ctx, kCommand, "--format needs a value: json or text");
                format = args[i];
            } else {
                format = arg.mid(qsizetype(qstrlen("--format=")));
            }
            if (format != u"json" && format != u"text")
                return usageError(ctx, kCommand, "unknown format '" + format + "' (json or text)");
        } else if (arg.startsWith(u'-')) {
            return usageError(ctx, kCommand, "unknown option '" + arg + "'");
        } else if (!file.isNull()) {
            return usageError(ctx, kCommand, "only one FILE may be given");
        } else {
            file = arg;
        }
    }
    if (file.isNull())
        return usageError(ctx, kCommand, "missing FILE");
    _FILEDATA record;
    if (const int status = loadRecord(ctx, file, &record); status != CliOk)
        return status;
    // Anything other than json can only be text here, since the loop refuses every other value.
    if (format != u"json") {
        ctx.out << showText(record);
        return CliOk;
    }
    TelemetrySink sink(ctx.out);
    if (!showJson(sink, record, file)) {
        ctx.err << "orv-cli config: cannot write the output: " << sink.errorText() << "\n";
        return CliFailed;
    }
    return CliOk;
}

int runSet(CliContext &ctx, const QStringList &args)
{
    // FILE comes first and at least one assignment must follow; --help was already handled by
    // runConfigCommand.
    if (args.isEmpty())
        return usageError(ctx, kCommand, "missing FILE");
    if (args.size() < 2)
        return usageError(ctx, kCommand, "missing FIELD=VALUE");
    const QString file = args.first();

    // Every assignment is checked on a copy before the file is touched.
    _FILEDATA record;
    QList<std::pair<const FileDataField *, QString>> changes;
    for (qsizetype i = 1; i < args.size(); ++i) {
        const qsizetype eq = args[i].indexOf(u'=');
        // A missing '=' (-1) or an empty name (0, as in "=5") is refused. An empty value is kept
        // and judged later by setFileDataFieldValue.
        if (eq <= 0)
            return usageError(ctx, kCommand, "'" + args[i] + "' is not FIELD=VALUE");
        const QString name = args[i].left(eq);
        const FileDataField *field = findFileDataField(name);
        if (!field)
            return usageError(ctx, kCommand, "unknown field '" + name + "'");
        // sealFileData sets these two, so a value given by hand would be overwritten.
        if (name == u"checksum" || name == u"osd_plate_flag")
            return usageError(ctx, kCommand, name + " is computed when the record is sealed");
        // Only the field and its raw text are kept. Values are parsed after the record is read,
        // and still before anything is written.
        changes.append({field, args[i].mid(eq + 1)});
    }
    int status = CliOk;
    // Checked after the assignments, so an unknown field is reported even when the file is
    // missing.
    if (reportMissing(ctx, file, &status))
        return status;
    // Held from the read to the rename of the new record: another 'config set'
    // on the same file waits, then reads what this one wrote.
    QString error;
    const FileLock lock = FileLock::lockExclusive(file, &error);
    if (!lock) {
        ctx.err << "orv-cli config: " << error << "\n";
        return CliFailed;
    }
    QFile opened;
    // The descriptor stays owned by the lock, so closing this QFile does not release the lock
    // before the new record is written.
    if (!opened.open(lock.descriptor(), QIODevice::ReadOnly, QFileDevice::DontCloseHandle)) {
        ctx.err << "orv-cli config: cannot read '" << file << "': " << opened.errorString() << "\n";
        return CliFailed;
    }
    status = loadRecord(ctx, file, opened, &record);
    if (status != CliOk)
        return status;
    for (const auto &[field, value] : changes)
        if (const auto fieldError = setFileDataFieldValue(&record, *field, value))
            return usageError(ctx, kCommand, *fieldError);
    // Sealing comes after every change, so the checksum covers all the new values.
    sealFileData(&record);
    return writeRecord(ctx, record, file);
}

} // namespace

int runConfigCommand(CliContext &ctx)
{
    // A help flag anywhere wins over the subcommand, even one placed after FILE or a FIELD=VALUE.
    if (ctx.args.contains(u"-h") || ctx.args.contains(u"--help")) {
        ctx.out << kConfigUsage;
        return CliOk;
    }
    if (ctx.args.isEmpty())
        return usageError(ctx, kCommand, "missing show, set or default");
    const QString sub = ctx.args.first();
    const QStringList args = ctx.args.mid(1);
    if (sub == u"show")
        return runShow(ctx, args);
    if (sub == u"set")
        return runSet(ctx, args);
    if (sub == u"default") {
        // Exactly one argument that doesn't look like an option. The default record is written
        // unsealed, so its checksum stays 0.
        if (args.size() != 1 || args.first().startsWith(u'-'))
            return usageError(ctx, kCommand, "default takes one FILE");
        _FILEDATA record;
        fillDefaultFileData(&record);
        return writeRecord(ctx, record, args.first());
    }
    return usageError(ctx, kCommand, "unknown subcommand '" + sub + "' (show, set or default)");
}
