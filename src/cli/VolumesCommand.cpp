/*
 * Runs the `volumes` command. It parses the options, asks UDisks2 once for the mounted volumes,
 * turns them into USB disk entities and picks the recorder's card among them. It then prints
 * either tab-separated text or a JSON object. It returns the usage error for bad options and
 * CliFailed when the volume service gives no answer or the JSON cannot be written.
 */
#include "cli/CliCommand.h"
#include "cli/JsonWriter.h"
#include "cli/TelemetrySink.h"

#include "sdcard/RemovableVolumes.h"
#include "sdcard/UDisks2VolumeSource.h"

namespace {

const char *const kVolumesUsage =
    "Usage: orv-cli volumes [--format json|text]\n"
    "\n"
    "Lists the mounted removable USB volumes as UDisks2 reports them and names\n"
    "the one taken to be the recorder's card: a writable volume labelled NIVO\n"
    "holding config.bin first, then a writable NIVO, any NIVO, any writable\n"
    "volume, and lastly the first one. Exits with 1 when the volume service\n"
    "cannot be reached.\n"
    "\n"
    "Options:\n"
    "  --format text   one line per volume: [size] label <model>, device, mount point\n"
    "  --format json   an object with the volumes and the chosen card\n"
    "  -h, --help      show this help\n";

const QString kCommand = QStringLiteral("volumes");

// deviceModel is the only field written as null when empty; the other strings go out as they are,
// even when empty.
void writeVolume(JsonWriter &json, const TKUSBDiskEntity &e)
{
    json.beginObject()
        .key("volumeName")
        .string(e.volumeName())
        .key("mountedURL")
        .string(e.mountedURL().toString())
        .key("deviceFilePath")
        .string(e.deviceFilePath())
        .key("deviceModel");
    if (e.deviceModel().isEmpty())
        json.null();
    else
        json.string(e.deviceModel());
    json.key("volumeSize")
        .number(e.volumeSize())
        .key("writable")
        .boolean(e.writable())
        .key("mediaWhole")
        .boolean(e.mediaWhole())
        .key("key")
        .string(e.key())
        .key("displayString")
        .string(e.displayString())
        .endObject();
}

} // namespace

int runVolumesCommand(CliContext &ctx)
{
    QString format = QStringLiteral("text");
    // Options may repeat and the last --format wins: "--format text --format=json" gives json. -h
    // anywhere returns the help at once, and anything else unknown stops with a usage error.
    for (qsizetype i = 0; i < ctx.args.size(); ++i) {
        const QString &arg = ctx.args[i];
        if (arg == u"-h" || arg == u"--help") {
            ctx.out << kVolumesUsage;
            return CliOk;
        }
        if (arg == u"--format" || arg.startsWith(u"--format=")) {
            if (arg == u"--format") {
                // The value is the next argument whatever it is, so "--format --help" rejects
                // "--help" as a format rather than showing the help.
                if (++i == ctx.args.size())
                    return usageError(ctx, kCommand, "--format needs a value: json or text");
                format = ctx.args[i];
            } else {
                // "--format=json" leaves "json"; "--format=" leaves an empty string, which the
                // check below rejects.
                format = arg.mid(qsizetype(qstrlen("--format=")));
            }
            if (format != u"json" && format != u"text")
                return usageError(ctx, kCommand, "unknown format '" + format + "' (json or text)");
        } else {
            return usageError(ctx, kCommand, "unexpected argument '" + arg + "'");
        }
    }

    const UDisks2VolumeSource source;
    // One scan for both answers, so the chosen card is one of the listed volumes.
    QList<VolumeDescription> volumes;
    QString error;
    if (!source.listVolumes(&volumes, &error)) {
        // Never "no volumes" for a question nobody answered.
        ctx.err << "orv-cli volumes: " << error << "\n";
        return CliFailed;
    }
    const QList<TKUSBDiskEntity> entities = usbDiskEntities(volumes);
    // Empty when no entity qualifies, which the output shows as null or "none".
    const std::optional<TKUSBDiskEntity> card = findRecorderDisk(entities);

    if (format == u"json") {
        TelemetrySink sink(ctx.out);
        JsonWriter json(sink, {.lineDepth = 3, .indent = 4});
        json.beginObject().key("volumes").beginArray();
        for (const TKUSBDiskEntity &e : entities)
            writeVolume(json, e);
        json.endArray().key("recorderDisk");
        if (card)
            json.string(card->deviceFilePath());
        else
            json.null();
        json.endObject();
        // A failed write is reported with the sink's reason and ends in CliFailed, so cut-short
        // JSON does not pass as success.
        if (!json.finish()) {
            ctx.err << "orv-cli volumes: cannot write the output: " << sink.errorText() << "\n";
            return CliFailed;
        }
        return CliOk;
    }
    // Even with no volumes, the "Recorder card: none" line still follows.
    if (entities.isEmpty())
        ctx.out << "No removable USB volumes.\n";
    for (const TKUSBDiskEntity &e : entities)
        ctx.out << e.displayString() << "\t" << e.deviceFilePath() << "\t"
                << e.mountedURL().toLocalFile() << "\n";
    ctx.out << "Recorder card: " << (card ? card->deviceFilePath() : QStringLiteral("none"))
            << "\n";
    return CliOk;
}
