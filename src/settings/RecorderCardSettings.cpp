#include "settings/RecorderCardSettings.h"

#include "common/Logging.h"
#include "sdcard/RemovableVolumes.h"
#include "sdcard/VolumeSource.h"
#include "settings/SettingFile.h"

#include <QDir>
#include <QFileInfo>

namespace {

const QString kConfigFile = QStringLiteral("config.bin");

// The recorder writes config.bin at exactly this size; any other file is not
// its record and is left alone.
bool holdsRecord(const QString &path)
{
    const QFileInfo config(path);
    return config.isFile() && config.size() == qint64(_FILEDATA::kSize);
}

} // namespace

QString RecorderCardSettings::configPathOn(const TKUSBDiskEntity &card)
{
    return QDir(card.mountedURL().toLocalFile()).filePath(kConfigFile);
}

RecorderCardState RecorderCardSettings::load(VolumeSource &volumes, const QString &openFolder,
                                             const _FILEDATA &base, Relabel relabel)
{
    RecorderCardState state;
    state.record = base;

    QList<VolumeDescription> listed;
    QString error;
    // Without volumes there is no card; the source has logged why.
    volumes.listVolumes(&listed, nullptr);
    std::optional<TKUSBDiskEntity> card = findRecorderDisk(usbDiskEntities(listed));
    state.recorderDisk = card;

    if (card) {
        if (holdsRecord(configPathOn(*card))) {
            const QString label = QString::fromLatin1(kRecorderLabel);
            if (relabel == Relabel::IfNeeded && card->volumeName() != label) {
                if (!volumes.relabelVolume(card->deviceFilePath(), label, &error)) {
                    qCWarning(lcSettings, "error=%s", qUtf8Printable(error));
                } else {
                    // Found again by its device node: the relabelled volume may
                    // have a new mount path, and it must be this card, not
                    // another one.
                    for (const TKUSBDiskEntity &entity : usbDiskEntities(volumes)) {
                        if (entity.deviceFilePath() == card->deviceFilePath()) {
                            card = entity;
                            break;
                        }
                    }
                }
            }
            state.settingFilePath = configPathOn(*card);
            state.card = card;
        }
    } else if (!openFolder.isEmpty()) {
        const QString path = QDir(openFolder).filePath(kConfigFile);
        if (holdsRecord(path)) {
            state.settingFilePath = path;
            state.fromOpenFolder = true;
        }
    }

    if (!state.settingFilePath.isEmpty())
        state.recordRead = readSettingFile(state.settingFilePath, &state.record) >= 0;
    return state;
}

std::optional<bool> RecorderCardSettings::displayMile(const RecorderCardState &state)
{
    if (!state.recordRead)
        return std::nullopt;
    return (state.record.speed_disp_unit & 0xFF) != 0;
}
