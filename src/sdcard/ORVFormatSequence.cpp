#include "sdcard/ORVFormatSequence.h"

#include "common/Logging.h"
#include "sdcard/DirectoryCardFiles.h"
#include "sdcard/RemovableVolumes.h"
#include "settings/FileData.h"
#include "settings/SettingFile.h"

#include <QDir>
#include <QFile>
#include <QMutex>
#include <QSet>
#include <QTemporaryDir>

namespace {

const QString kConfigName = QStringLiteral("config.bin");

// Devices with a format under way, so that no second format of the same
// card can start, whichever window or tool asks.
QMutex g_runningMutex;
QSet<QString> g_running;

std::optional<TKUSBDiskEntity> findByDevice(const QList<TKUSBDiskEntity> &volumes,
                                            const QString &device)
{
    for (const TKUSBDiskEntity &v : volumes)
        if (v.deviceFilePath() == device)
            return v;
    return std::nullopt;
}

} // namespace

ORVFormatSequence::ORVFormatSequence(VolumeSource &source, CommandRunner &runner, QObject *parent)
    : QObject(parent), m_source(source), m_runner(runner),
      m_cardFiles([](const TKUSBDiskEntity &v) -> std::unique_ptr<CardFiles> {
          return std::make_unique<DirectoryCardFiles>(v.mountedURL().toLocalFile());
      })
{}

bool ORVFormatSequence::saveConfig(const CardFiles &card, QString *savedPath, QString *errorText)
{
    savedPath->clear();
    if (!card.exists(kConfigName))
        return true;
    // QTemporaryDir makes the folder readable by its owner only.
    QTemporaryDir folder(QDir(QDir::tempPath()).filePath(QStringLiteral("orv-config-XXXXXX")));
    if (!folder.isValid()) {
        if (errorText)
            *errorText = folder.errorString();
        return false;
    }
    folder.setAutoRemove(false);
    const QString path = QDir(folder.path()).filePath(kConfigName);
    if (!card.copyOut(kConfigName, path, errorText)) {
        QDir(folder.path()).removeRecursively();
        return false;
    }
    *savedPath = path;
    return true;
}

ORVFormatResult::Status
ORVFormatSequence::finishCard(CardFiles &card, const QString &savedConfigPath, QString *errorText)
{
    if (!savedConfigPath.isEmpty()) {
        QFile saved(savedConfigPath);
        QByteArray bytes;
        if (saved.open(QIODevice::ReadOnly))
            bytes = saved.readAll();
        if (saved.error() != QFileDevice::NoError) {
            if (errorText)
                *errorText = saved.errorString();
            return ORVFormatResult::ConfigCopyFailed;
        }
        if (!card.writeFile(kConfigName, bytes, errorText)) {
            qCWarning(lcSdCard, "error=%s", errorText ? qUtf8Printable(*errorText) : "");
            return ORVFormatResult::ConfigCopyFailed;
        }
    } else {
        QString reason;
        if (!card.writeFile(kConfigName, defaultSettingFileBytes(), &reason)) {
            qCWarning(lcSdCard, "error=%s", qUtf8Printable(reason));
            if (errorText)
                //% "The file could not be saved."
                *errorText = qtTrId("msg.file_open_fail");
            return ORVFormatResult::DefaultConfigFailed;
        }
    }
    // The recorder makes missing folders itself, so a failure here is only logged.
    for (const QString &name : recorderFolders()) {
        QString reason;
        if (!card.makeFolder(name, &reason))
            qCWarning(lcSdCard, "error=%s", qUtf8Printable(reason));
    }
    return ORVFormatResult::Succeeded;
}

ORVFormatResult ORVFormatSequence::run(const TKUSBDiskEntity &volume)
{
    ORVFormatResult result;
    result.deviceFilePath = volume.deviceFilePath();
    result.displayString = volume.displayString();
    Q_EMIT progressMessage(QStringLiteral("Formatting..."));

    {
        QMutexLocker lock(&g_runningMutex);
        if (g_running.contains(volume.deviceFilePath()))
            result.status = ORVFormatResult::AlreadyRunning;
        else
            g_running.insert(volume.deviceFilePath());
    }
    if (result.status == ORVFormatResult::AlreadyRunning) {
        Q_EMIT finished(result);
        return result;
    }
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
    if (!current || volume.deviceFilePath().isEmpty()) {
        result.status = ORVFormatResult::NotRemovableUsb;
        return result;
    }
    if (!current->writable()) {
        result.status = ORVFormatResult::WriteProtected;
        return result;
    }

    const std::unique_ptr<CardFiles> before = m_cardFiles(*current);
    if (!saveConfig(*before, &result.savedConfigPath, &result.errorMessage)) {
        result.status = ORVFormatResult::ConfigNotSaved;
        return result;
    }

    const QString device = current->deviceFilePath();
    Q_EMIT progressMessage(QStringLiteral("unmount disk..."));
    QString reason;
    if (!m_source.unmountVolume(device, &reason))
        qCInfo(lcSdCard, "unmount %s: %s", qUtf8Printable(device), qUtf8Printable(reason));

    const int cluster = clusterSizeByVolumeSizeInKB(current->volumeSize());
    Q_EMIT progressMessage(QStringLiteral("formatting..."));
    const QVariantMap error =
        m_runner.runShellScript(formatProgram(), formatArguments(cluster, device), true);
    if (CommandRunner::failed(error)) {
        if (!m_source.mountVolume(device, &reason))
            qCInfo(lcSdCard, "mount %s: %s", qUtf8Printable(device), qUtf8Printable(reason));
        result.errorNumber = error.value(CommandRunner::kErrorNumberKey).toInt();
        result.errorMessage = error.value(CommandRunner::kErrorMessageKey).toString();
        result.status = result.errorNumber == 1 ? ORVFormatResult::WriteProtected
                                                : ORVFormatResult::FormatFailed;
        return result;
    }

    Q_EMIT progressMessage(QStringLiteral("try mount..."));
    if (!m_source.mountVolume(device, &reason))
        qCInfo(lcSdCard, "mount %s: %s", qUtf8Printable(device), qUtf8Printable(reason));
    Q_EMIT progressMessage(QStringLiteral("Format completed!"));
    return finish(result);
}

ORVFormatResult ORVFormatSequence::finish(ORVFormatResult result)
{
    Q_EMIT progressMessage(QStringLiteral("Disk searching..."));
    // Only the device that was formatted is finished; when it is gone, no
    // other volume gets its files, and the user learns where config.bin is.
    const std::optional<TKUSBDiskEntity> after =
        findByDevice(usbDiskEntities(m_source), result.deviceFilePath);
    if (!after) {
        result.status = ORVFormatResult::CardNotFound;
        return result;
    }
    result.displayString = after->displayString();
    const std::unique_ptr<CardFiles> card = m_cardFiles(*after);
    result.status = finishCard(*card, result.savedConfigPath, &result.errorMessage);
    return result;
}
