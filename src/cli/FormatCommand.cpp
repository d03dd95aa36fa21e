/*
 * Implements the format command for either a card image file or a mounted removable device. The
 * arguments must name exactly one of the two. Without --yes, standard input must be a terminal and
 * the user must confirm. For an image, the size is checked first, the card's config.bin is kept
 * aside through MtoolsCardFiles, the format program runs through ProcessCommandRunner, and
 * ORVFormatSequence::finishCard completes the card with the kept copy. That copy is discarded only
 * after everything succeeds. For a device, volumes are listed through UDisks2, the matching one is
 * checked with checkBeforeFormatting, and an ORVFormatSequence runs the whole job while its
 * progress messages are printed.
 */
#include "cli/CliCommand.h"

#include "sdcard/FormatChecks.h"
#include "sdcard/MtoolsCardFiles.h"
#include "sdcard/ORVFormatSequence.h"
#include "sdcard/ProcessCommandRunner.h"
#include "sdcard/RemovableVolumes.h"
#include "sdcard/UDisks2VolumeSource.h"

#include <QFileInfo>

#include <cstdio>
#include <unistd.h>

namespace {

const char *const kFormatUsage =
    "Usage: orv-cli format (--image FILE | --device DEV) [--yes]\n"
    "\n"
    "Erases a card and leaves it as the recorder expects it: FAT32 labelled NIVO,\n"
    "two FATs, 32 reserved sectors, backup boot sector 6, 32 sectors per cluster\n"
    "below 7 GiB and 128 from 7 GiB up, the card's config.bin carried over (or\n"
    "the default record when it has none) and the folders AlwaysMovie, EventMovie\n"
    "and MotionMovie. A card too small (or too large) for FAT32 with that cluster\n"
    "size is refused before anything is erased, and so is a device that no longer\n"
    "holds the volume that was listed. A missing FILE or DEV exits with 2.\n"
    "\n"
    "Options:\n"
    "  --image FILE   format a card image file (no mount needed; write it to a\n"
    "                 card with dd afterwards)\n"
    "  --device DEV   format the mounted removable USB card whose device node is\n"
    "                 DEV (see 'orv-cli volumes'); asks for administrator rights\n"
    "  --yes          do not ask for confirmation; without it the command asks on\n"
    "                 the terminal, and refuses when there is none\n"
    "  -h, --help     show this help\n";

const QString kCommand = QStringLiteral("format");

bool confirmed(CliContext &ctx, const QString &question)
{
    ctx.out << question << " [y/N] ";
    ctx.out.flush();
    // fgets reads at most 63 characters. Any answer is trimmed and lower-cased. End of input or a
    // read error counts as "no".
    char line[64] = {};
    if (!std::fgets(line, sizeof line, stdin))
        return false;
    // Case and surrounding whitespace are ignored, so " Yes\n" counts as a yes.
    const QString answer = QString::fromLocal8Bit(line).trimmed().toLower();
    return answer == u"y" || answer == u"yes";
}

int formatImage(CliContext &ctx, const QString &image, bool yes)
{
    const QFileInfo info(image);
    if (!info.exists()) {
        ctx.err << "orv-cli format: " << image << ": no such file\n";
        // A missing image returns CliUsage, the exit status 2 described in the usage text.
        return CliUsage;
    }
    // Only a regular, non-empty file counts as a card image.
    if (!info.isFile() || info.size() <= 0) {
        ctx.err << "orv-cli format: " << image << " is not a card image file\n";
        return CliFailed;
    }
    // The size is checked before the confirmation question, so a card that would be refused is
    // never erased and the user is not asked.
    if (const std::optional<QString> problem = cardSizeProblem(quint64(info.size()))) {
        ctx.err << "orv-cli format: " << image << " was not changed: " << *problem << "\n";
        return CliFailed;
    }
    const TKUSBDiskEntity card(info.fileName(), QUrl(), image, QString(), quint64(info.size()),
                               info.isWritable(), true, QString());
    if (!yes && !confirmed(ctx, formatConfirmationText(card))) {
        ctx.out << "Nothing was changed.\n";
        return CliFailed;
    }

    MtoolsCardFiles files(image);
    QString saved;
    QString error;
    // config.bin is kept aside before anything is erased. An empty `saved` afterwards means there
    // was no config to keep, and the summary then reports the default config.bin.
    if (!ORVFormatSequence::saveConfig(files, &saved, &error)) {
        ctx.err << "orv-cli format: config.bin could not be kept aside, " << image
                << " was not changed: " << error << "\n";
        return CliFailed;
    }
    // The sectors-per-cluster value is chosen from the volume size.
    const int cluster = clusterSizeByVolumeSizeInKB(card.volumeSize());
    ProcessCommandRunner runner;
    const QVariantMap failure =
        runner.runShellScript(formatProgram(), formatArguments(cluster, image), false);
    if (CommandRunner::failed(failure)) {
        ctx.err << "orv-cli format: " << formatProgram()
                << " failed: " << failure.value(CommandRunner::kErrorMessageKey).toString() << "\n";
        // It may have written part of the image: the copy may be the only one.
        if (!saved.isEmpty())
            ctx.err << "The card's config.bin is kept in " << saved << "\n";
        return CliFailed;
    }
    if (ORVFormatSequence::finishCard(files, saved, &error) != ORVFormatResult::Succeeded) {
        ctx.err << "orv-cli format: " << image << " was formatted but not finished: " << error
                << "\n";
        if (!saved.isEmpty())
            ctx.err << "The card's config.bin is kept in " << saved << "\n";
        return CliFailed;
    }
    // The kept copy is discarded only after finishCard succeeded. On every earlier failure its
    // location is printed instead.
    ORVFormatSequence::discardSavedConfig(saved);
    ctx.out << "Formatted " << image << ": FAT32, label NIVO, " << cluster
            << " sectors per cluster, "
            << (saved.isEmpty() ? "default config.bin" : "config.bin carried over") << "\n";
    return CliOk;
}

int formatDevice(CliContext &ctx, const QString &device, bool yes)
{
    // A missing device node also exits with status 2.
    if (!QFileInfo::exists(device)) {
        ctx.err << "orv-cli format: " << device << ": no such device\n";
        return CliUsage;
    }
    UDisks2VolumeSource source;
    QList<VolumeDescription> listed;
    QString error;
    if (!source.listVolumes(&listed, &error)) {
        ctx.err << "orv-cli format: " << error << "\n";
        return CliFailed;
    }
    const QList<TKUSBDiskEntity> volumes = usbDiskEntities(listed);
    std::optional<TKUSBDiskEntity> selected;
    // If more than one listed volume has this device node, the last one wins.
    for (const TKUSBDiskEntity &v : volumes)
        if (v.deviceFilePath() == device)
            selected = v;
    if (!selected) {
        ctx.err << "orv-cli format: " << device
                << " is not a mounted removable USB volume (see 'orv-cli volumes')\n";
        return CliFailed;
    }
    // The check gets the full volume list as well as the selection.
    if (const std::optional<FormatAlert> alert = checkBeforeFormatting(volumes, selected)) {
        ctx.err << "orv-cli format: " << alert->title << "\n" << alert->text << "\n";
        return CliFailed;
    }
    if (!yes && !confirmed(ctx, formatConfirmationText(*selected))) {
        ctx.out << "Nothing was changed.\n";
        return CliFailed;
    }

    ProcessCommandRunner runner;
    ORVFormatSequence sequence(source, runner);
    // The handler is connected before run, and each message is flushed at once, so progress
    // appears while the sequence works. Using the sequence as the context object ends the
    // connection along with the sequence.
    QObject::connect(&sequence, &ORVFormatSequence::progressMessage, &sequence,
                     [&ctx](const QString &message) {
                         ctx.out << message << "\n";
                         ctx.out.flush();
                     });
    const ORVFormatResult result = sequence.run(*selected);
    const FormatAlert alert = result.alert();
    // A success alert goes to standard output and a failure alert to standard error.
    QTextStream &stream = result.succeeded() ? ctx.out : ctx.err;
    stream << alert.title << "\n" << alert.text << "\n";
    return result.succeeded() ? CliOk : CliFailed;
}

} // namespace

int runFormatCommand(CliContext &ctx)
{
    QString image;
    QString device;
    bool yes = false;
    for (qsizetype i = 0; i < ctx.args.size(); ++i) {
        const QString arg = ctx.args[i];
        if (arg == u"-h" || arg == u"--help") {
            ctx.out << kFormatUsage;
            return CliOk;
        }
        if (arg == u"--yes" || arg == u"-y") {
            yes = true;
        } else if (arg == u"--image" || arg == u"--device") {
            if (++i >= ctx.args.size())
                return usageError(ctx, kCommand, arg + " needs a value");
            (arg == u"--image" ? image : device) = ctx.args[i];
        } else {
            return usageError(ctx, kCommand, "unexpected argument '" + arg + "'");
        }
    }
    // This refuses both when neither option is given and when both are. An option given an empty
    // value counts as not given.
    if (image.isEmpty() == device.isEmpty())
        return usageError(ctx, kCommand, "give either --image FILE or --device DEV");
    // The terminal check comes before any check that the file or device exists.
    if (!yes && !isatty(STDIN_FILENO))
        return usageError(ctx, kCommand,
                          "refusing to erase a card without a terminal to confirm on; add --yes");
    return image.isEmpty() ? formatDevice(ctx, device, yes) : formatImage(ctx, image, yes);
}
