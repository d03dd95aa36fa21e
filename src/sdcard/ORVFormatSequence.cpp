/*
 * Carries out a card format from the chosen volume to a finished card, stopping at the first check
 * that fails. run() claims the device path in a process-wide set. runLocked() checks that the node
 * still holds the same removable, writable card of a usable size, and keeps config.bin aside.
 * format() unmounts, runs the format command and waits for the new file system. finish() finds the
 * card again and hands it to finishCard(). Each stage takes the ORVFormatResult by value and
 * returns it with its status, messages and savedConfigPath filled in, and each identity check
 * compares against the VolumeIdentity taken from the user's choice.
 */
#include "sdcard/ORVFormatSequence.h"

#include "common/Logging.h"
#include "sdcard/DirectoryCardFiles.h"
#include "sdcard/RemovableVolumes.h"
#include "settings/FileData.h"
#include "settings/SettingFile.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QSet>
#include <QTemporaryDir>
#include <QThread>

namespace {

// The one file carried across a format; discardSavedConfig also uses this name to recognise a kept
// copy before removing anything.
const QString kConfigName = QStringLiteral("config.bin");
const QString kRecorderLabel = QStringLiteral("NIVO");
// saveConfig names its folders with this prefix and discardSavedConfig removes only folders whose
// name starts with it, so the two must stay in step.
const QString kSavedFolderPrefix = QStringLiteral("orv-config-");
// Pause between probes in awaitFormatted; with the default settle timeout of 10000 ms that allows
// about 50 probes.
constexpr int kSettlePollMs = 200;

// Devices with a format under way, so that no second format of the same
// card can start, whichever window or tool asks.
QMutex g_runningMutex;
// Guarded by g_runningMutex; run() adds a device path before runLocked and removes it afterwards,
// whatever the outcome.
QSet<QString> g_running;

std::optional<TKUSBDiskEntity> findByDevice(const QList<TKUSBDiskEntity> &volumes,
                                            const QString &device)
{
    // Returns the first volume whose device path matches; nullopt when none does, including for an
    // empty list.
    for (const TKUSBDiskEntity &v : volumes)
        if (v.deviceFilePath() == device)
            return v;
    return std::nullopt;
}

} // namespace

ORVFormatSequence::ORVFormatSequence(VolumeSource &source, CommandRunner &runner, QObject *parent)
    : QObject(parent), m_source(source), m_runner(runner),
      m_cardFiles([](const TKUSBDiskEntity &v) -> std::unique_ptr<CardFiles> {
          // By default a card's files are reached through the local path of its mount URL;
          // setCardFilesFactory replaces this.
          return std::make_unique<DirectoryCardFiles>(v.mountedURL().toLocalFile());
      })
{}

bool ORVFormatSequence::saveConfig(const CardFiles &card, QString *savedPath, QString *errorText)
{
    // Cleared first so that a caller never keeps a path from an earlier call, even when false is
    // returned.
    savedPath->clear();
    // With no config.bin there is nothing to keep, and finishCard later writes the default record
    // instead.
    if (!card.exists(kConfigName))
        return true;
    // QTemporaryDir makes the folder readable by its owner only.
    QTemporaryDir folder(QDir(QDir::tempPath()).filePath(kSavedFolderPrefix + "XXXXXX"));
    if (!folder.isValid()) {
        if (errorText)
            *errorText = folder.errorString();
        return false;
    }
    // Without this, the folder and the copy would be deleted when `folder` leaves scope, before
    // the format has used them.
    folder.setAutoRemove(false);
    const QString path = QDir(folder.path()).filePath(kConfigName);
    // A failed copy removes the new folder, so no partial copy is left behind and savedPath stays
    // empty.
    if (!card.copyOut(kConfigName, path, errorText)) {
        QDir(folder.path()).removeRecursively();
        return false;
    }
    *savedPath = path;
    return true;
}

void ORVFormatSequence::discardSavedConfig(const QString &savedPath)
{
    if (savedPath.isEmpty())
        return;
    const QFileInfo file(savedPath);
    QDir folder = file.dir();
    // Only ever the folder saveConfig made: never a folder that merely holds
    // a file of that name.
    if (file.fileName() != kConfigName || !folder.dirName().startsWith(kSavedFolderPrefix))
        return;
    // The file goes first because rmdir below removes only an empty folder, so anything else
    // placed in it is left alone.
    QFile::remove(savedPath);
    const QString name = folder.dirName();
    // Moves to the parent so that the folder can be removed by name.
    if (folder.cdUp())
        folder.rmdir(name);
}

ORVFormatResult::Status ORVFormatSequence::finishCard(CardFiles &card,
                                                      const QString &savedConfigPath,
                                                      QString *errorText, const Guard &stillTheCard)
{
    // An empty guard means the card is never treated as changed, so finishCard also works without
    // one.
    const auto changed = [&] { return stillTheCard && !stillTheCard(errorText); };
    if (changed())
        return ORVFormatResult::ChangedAfterFormat;
    if (!savedConfigPath.isEmpty()) {
        QFile saved(savedConfigPath);
        QByteArray bytes;
        // A failed open leaves bytes empty but sets error(), so the check below catches both a
        // failed open and a failed read; a kept file that is really empty is written back empty.
        if (saved.open(QIODevice::ReadOnly))
            bytes = saved.readAll();
        if (saved.error() != QFileDevice::NoError) {
            if (errorText)
                *errorText = saved.errorString();
            return ORVFormatResult::ConfigCopyFailed;
        }
        // writeFile fills errorText with its own reason, and that reason reaches the alert.
        if (!card.writeFile(kConfigName, bytes, errorText)) {
            qCWarning(lcSdCard, "error=%s", errorText ? qUtf8Printable(*errorText) : "");
            return ORVFormatResult::ConfigCopyFailed;
        }
    } else {
        QString reason;
        // Here the low-level reason is only logged, and the alert gets a fixed translated text.
        if (!card.writeFile(kConfigName, defaultSettingFileBytes(), &reason)) {
            qCWarning(lcSdCard, "error=%s", qUtf8Printable(reason));
            if (errorText)
                //% "The file could not be saved."
                *errorText = qtTrId("msg.file_open_fail");
            return ORVFormatResult::DefaultConfigFailed;
        }
    }
    // Checked again after config.bin is written, so the folders are created only on the same card.
    if (changed())
        return ORVFormatResult::ChangedAfterFormat;
    // The recorder makes missing folders itself, so a failure here is only logged.
    for (const QString &name : recorderFolders()) {
        QString reason;
        if (!card.makeFolder(name, &reason))
            qCWarning(lcSdCard, "error=%s", qUtf8Printable(reason));
    }
    // Succeeded even when some folders could not be made.
    return ORVFormatResult::Succeeded;
}

ORVFormatResult ORVFormatSequence::run(const TKUSBDiskEntity &volume)
{
    ORVFormatResult result;
    result.deviceFilePath = volume.deviceFilePath();
    result.displayString = volume.displayString();
    Q_EMIT progressMessage(QStringLiteral("Formatting..."));

    {
        // The check and the insert happen under one lock, so of two runs on one device only the
        // first goes ahead.
        QMutexLocker lock(&g_runningMutex);
        if (g_running.contains(volume.deviceFilePath()))
            result.status = ORVFormatResult::AlreadyRunning;
        else
            g_running.insert(volume.deviceFilePath());
    }
    // A refused run leaves the set alone, because the entry belongs to the run that holds the
    // device.
    if (result.status == ORVFormatResult::AlreadyRunning) {
        Q_EMIT finished(result);
        return result;
    }
    // Every path out of runLocked comes back here, so the device is released from the set even
    // after a refusal.
    result = runLocked(volume, result);
    {
        QMutexLocker lock(&g_runningMutex);
        g_running.remove(volume.deviceFilePath());
    }
    Q_EMIT finished(result);
    return result;
}

ORVFormatResult ORVFormatSequence::runLocked(const TKUSBDiskEntity &volume, ORVFormatResult result)
{
    // Only a device that is now a removable USB volume is erased: a stale
    // selection must never reach a fixed disk.
    const std::optional<TKUSBDiskEntity> current =
        findByDevice(usbDiskEntities(m_source), volume.deviceFilePath());
    // An empty device path is refused as well, even if the scan listed a volume with one.
    if (!current || volume.deviceFilePath().isEmpty()) {
        result.status = ORVFormatResult::NotRemovableUsb;
        return result;
    }
    // The identity of the user's choice is the reference for every later check in format() and
    // finish().
    const VolumeIdentity chosen = VolumeIdentity::of(volume);
    // Any difference between the chosen volume and what the node holds now, such as another card
    // inserted since the list was made, refuses the format.
    const QString changes = chosen.differences(VolumeIdentity::of(*current));
    if (!changes.isEmpty()) {
        result.status = ORVFormatResult::VolumeChanged;
        result.errorMessage = QStringLiteral("%1: %2").arg(volume.deviceFilePath(), changes);
        return result;
    }
    if (!current->writable()) {
        result.status = ORVFormatResult::WriteProtected;
        return result;
    }
    // cardSizeProblem returns a message for a size FAT32 cannot use, and that message becomes the
    // result's error text.
    if (const std::optional<QString> problem = cardSizeProblem(current->volumeSize())) {
        result.status = ORVFormatResult::TooSmall;
        result.errorMessage = *problem;
        return result;
    }

    const std::unique_ptr<CardFiles> before = m_cardFiles(*current);
    // Saved before anything is unmounted: if the copy fails, the card is never erased.
    if (!saveConfig(*before, &result.savedConfigPath, &result.errorMessage)) {
        result.status = ORVFormatResult::ConfigNotSaved;
        return result;
    }
    result = format(*current, chosen, result);
    // The kept copy goes with the format, unless the card was erased and did
    // not get it back: then it is the only copy and the alert names it.
    const bool keep = !result.nothingErased() && result.status != ORVFormatResult::Succeeded;
    // The copy is discarded when nothingErased() holds or the status is Succeeded. It is kept
    // otherwise, for example ConfigCopyFailed after an erase, so that savedConfigPath names the
    // only copy.
    if (!keep) {
        discardSavedConfig(result.savedConfigPath);
        result.savedConfigPath.clear();
    }
    return result;
}

ORVFormatResult ORVFormatSequence::format(const TKUSBDiskEntity &current,
                                          const VolumeIdentity &chosen, ORVFormatResult result)
{
    const QString device = current.deviceFilePath();
    QString reason;
    // Right before unmounting: still the chosen card, mounted where it was.
    const std::optional<TKUSBDiskEntity> mounted = mountedNow(chosen, &reason);
    if (!mounted || mounted->mountedURL() != current.mountedURL()) {
        result.status = ORVFormatResult::VolumeChanged;
        // A moved mount point is reported with both paths; otherwise the reason from mountedNow
        // explains what was lost.
        result.errorMessage = mounted ? QStringLiteral("%1 moved from %2 to %3")
                                            .arg(device, current.mountedURL().toLocalFile(),
                                                 mounted->mountedURL().toLocalFile())
                                      : reason;
        return result;
    }

    Q_EMIT progressMessage(QStringLiteral("unmount disk..."));
    // A failed unmount is only logged; the presence check below decides whether the format goes
    // ahead.
    if (!m_source.unmountVolume(device, &reason))
        qCInfo(lcSdCard, "unmount %s: %s", qUtf8Printable(device), qUtf8Printable(reason));

    // Right before the format command: the node, now unmounted, still holds it.
    if (presence(chosen, &reason) != Presence::Same) {
        result.status = ORVFormatResult::VolumeChanged;
        result.errorMessage = reason;
        return result;
    }

    // The cluster size is derived from the volume size, the same value the window shows as the
    // allocation unit.
    const int cluster = clusterSizeByVolumeSizeInKB(current.volumeSize());
    Q_EMIT progressMessage(QStringLiteral("formatting..."));
    const QVariantMap error =
        m_runner.runShellScript(formatProgram(), formatArguments(cluster, device), true);
    // On failure the card is mounted again, and exit status 1 is reported as WriteProtected, any
    // other status as FormatFailed.
    if (CommandRunner::failed(error)) {
        if (!m_source.mountVolume(device, &reason))
            qCInfo(lcSdCard, "mount %s: %s", qUtf8Printable(device), qUtf8Printable(reason));
        result.errorNumber = error.value(CommandRunner::kErrorNumberKey).toInt();
        result.errorMessage = error.value(CommandRunner::kErrorMessageKey).toString();
        result.status = result.errorNumber == 1 ? ORVFormatResult::WriteProtected
                                                : ORVFormatResult::FormatFailed;
        // The old file system, label and serial as they were: the command
        // wrote nothing, and the card still holds its own config.bin.
        QString unused;
        // When the node still holds the unchanged card, its own config.bin is intact and the kept
        // copy is discarded; clearing the path makes the later discard in runLocked do nothing.
        if (presence(chosen, &unused) == Presence::Same) {
            discardSavedConfig(result.savedConfigPath);
            result.savedConfigPath.clear();
        }
        return result;
    }

    // From here on the medium carries the new file system.
    const VolumeIdentity formatted = chosen.afterFormat(kRecorderLabel);
    // The expected identity now carries the recorder label. Other is retried until the settle
    // timeout, while Gone is final at once.
    switch (awaitFormatted(formatted, &reason)) {
    case Presence::Same:
        break;
    case Presence::Gone:
        // CardNotFound here carries no error text in the result; the reason goes only to the log.
        qCWarning(lcSdCard, "%s", qUtf8Printable(reason));
        result.status = ORVFormatResult::CardNotFound;
        return result;
    case Presence::Other:
        result.status = ORVFormatResult::ChangedAfterFormat;
        result.errorMessage = reason;
        return result;
    }
    Q_EMIT progressMessage(QStringLiteral("try mount..."));
    // A failed mount is only logged; finish() then relies on the re-scan to decide whether the
    // card can be reached.
    if (!m_source.mountVolume(device, &reason))
        qCInfo(lcSdCard, "mount %s: %s", qUtf8Printable(device), qUtf8Printable(reason));
    Q_EMIT progressMessage(QStringLiteral("Format completed!"));
    return finish(formatted, result);
}

ORVFormatResult ORVFormatSequence::finish(const VolumeIdentity &formatted, ORVFormatResult result)
{
    Q_EMIT progressMessage(QStringLiteral("Disk searching..."));
    // Only the device that was formatted is finished; when it is gone, no
    // other volume gets its files, and the user learns where config.bin is.
    const std::optional<TKUSBDiskEntity> after =
        findByDevice(usbDiskEntities(m_source), result.deviceFilePath);
    // Looked up only by the device path the user chose, so no other volume is finished in its
    // place.
    if (!after) {
        result.status = ORVFormatResult::CardNotFound;
        return result;
    }
    // The label line is taken from the re-scan so the alert shows the card as it is now.
    result.displayString = after->displayString();
    const QString changes = formatted.differences(VolumeIdentity::of(*after));
    if (!changes.isEmpty()) {
        result.status = ORVFormatResult::ChangedAfterFormat;
        result.errorMessage = QStringLiteral("%1: %2").arg(result.deviceFilePath, changes);
        return result;
    }
    // Each step writes through the mount point found here: it must still be
    // the formatted card's.
    const Guard stillTheCard = [this, formatted, mount = after->mountedURL()](QString *reason) {
        // The guard passes only when the node still shows the formatted identity at the mount
        // point found above; a moved mount fills reason with both paths.
        const std::optional<TKUSBDiskEntity> now = mountedNow(formatted, reason);
        if (now && now->mountedURL() != mount && reason)
            *reason = QStringLiteral("%1 moved from %2 to %3")
                          .arg(formatted.deviceName(), mount.toLocalFile(),
                               now->mountedURL().toLocalFile());
        return now && now->mountedURL() == mount;
    };
    const std::unique_ptr<CardFiles> card = m_cardFiles(*after);
    // finishCard writes its error text straight into the result.
    result.status = finishCard(*card, result.savedConfigPath, &result.errorMessage, stillTheCard);
    return result;
}

std::optional<TKUSBDiskEntity> ORVFormatSequence::mountedNow(const VolumeIdentity &expected,
                                                             QString *reason) const
{
    QList<VolumeDescription> volumes;
    // A failed listing returns nothing, with the reason the source gave.
    if (!m_source.listVolumes(&volumes, reason))
        return std::nullopt;
    // Only mounted removable USB volumes are searched, by device name, so an unmounted card counts
    // as missing here.
    const std::optional<TKUSBDiskEntity> now =
        findByDevice(usbDiskEntities(volumes), expected.deviceName());
    if (!now) {
        if (reason)
            *reason = QStringLiteral("%1 is no longer a mounted removable USB volume")
                          .arg(expected.deviceName());
        return std::nullopt;
    }
    const QString changes = expected.differences(VolumeIdentity::of(*now));
    if (!changes.isEmpty()) {
        if (reason)
            *reason = QStringLiteral("%1: %2").arg(expected.deviceName(), changes);
        return std::nullopt;
    }
    return now;
}

ORVFormatSequence::Presence ORVFormatSequence::presence(const VolumeIdentity &expected,
                                                        QString *reason) const
{
    // Asks about the node itself, so an unmounted card is still seen, unlike in mountedNow.
    const std::optional<VolumeDescription> now =
        m_source.describeDevice(expected.deviceName(), reason);
    if (!now)
        return Presence::Gone;
    // A node that now holds a device that is not a removable USB volume is Other, never Same, so
    // it is never formatted.
    if (!isRemovableUsb(*now)) {
        if (reason)
            *reason =
                QStringLiteral("%1 is no longer a removable USB volume").arg(expected.deviceName());
        return Presence::Other;
    }
    const QString changes = expected.differences(VolumeIdentity::of(*now));
    if (!changes.isEmpty()) {
        if (reason)
            *reason = QStringLiteral("%1: %2").arg(expected.deviceName(), changes);
        return Presence::Other;
    }
    return Presence::Same;
}

ORVFormatSequence::Presence ORVFormatSequence::awaitFormatted(const VolumeIdentity &expected,
                                                              QString *reason) const
{
    // The deadline starts with the first probe; with the default 10000 ms timeout and 200 ms
    // pauses, the loop probes about 50 times before giving up with Other.
    const QDeadlineTimer deadline(m_settleTimeoutMs);
    for (;;) {
        const Presence now = presence(expected, reason);
        // Same and Gone return at once; only Other waits for the platform to probe the new file
        // system.
        if (now != Presence::Other || deadline.hasExpired())
            return now;
        QThread::msleep(kSettlePollMs);
    }
}

#include "moc_ORVFormatSequence.cpp"
