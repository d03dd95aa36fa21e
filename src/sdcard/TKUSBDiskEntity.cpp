/*
 * Builds the immutable volume record from its parts and renders the one-line label shown in volume
 * lists. The label is the size in brackets and the volume name, then the model in angle brackets
 * when one is known.
 */
#include "sdcard/TKUSBDiskEntity.h"

#include "sdcard/RemovableVolumes.h"

// Every argument is stored as given. driveSerial and filesystemUuid stay empty when the platform
// reports none.
TKUSBDiskEntity::TKUSBDiskEntity(const QString &volumeName, const QUrl &mountedURL,
                                 const QString &deviceFilePath, const QString &deviceModel,
                                 quint64 volumeSize, bool writable, bool mediaWhole,
                                 const QString &key, const QString &driveSerial,
                                 const QString &filesystemUuid)
    : m_writable(writable), m_mediaWhole(mediaWhole), m_volumeName(volumeName),
      m_mountedURL(mountedURL), m_deviceFilePath(deviceFilePath), m_deviceModel(deviceModel),
      m_volumeSize(volumeSize), m_key(key), m_driveSerial(driveSerial),
      m_filesystemUuid(filesystemUuid)
{}

QString TKUSBDiskEntity::displayString() const
{
    QString text = QStringLiteral("[%1] %2 ").arg(humanReadableSize(m_volumeSize), m_volumeName);
    if (!m_deviceModel.isEmpty())
        text += QLatin1Char('<') + m_deviceModel + QLatin1Char('>');
    return text;
}
