/*
 * Captures the identifying facts of a medium from either representation and compares two captures,
 * reporting each mismatch in words. Both of() overloads fill the same fields. An identity taken
 * from the chosen TKUSBDiskEntity can therefore be checked against one taken from a fresh
 * VolumeDescription. afterFormat adjusts the expected label and drops the file-system check before
 * the post-format comparison.
 */
#include "sdcard/VolumeIdentity.h"

#include "sdcard/RemovableVolumes.h"

#include <QStringList>

namespace {

QString shown(const QString &text)
{
    // Empty values print as "none", so a missing serial reads "its drive serial is none, not …"
    // instead of leaving a gap.
    return text.isEmpty() ? QStringLiteral("none") : text;
}

} // namespace

VolumeIdentity VolumeIdentity::of(const TKUSBDiskEntity &volume)
{
    VolumeIdentity id;
    id.m_deviceName = volume.deviceFilePath();
    id.m_objectPath = volume.key();
    id.m_driveSerial = volume.driveSerial();
    id.m_size = volume.volumeSize();
    id.m_label = volume.volumeName();
    id.m_filesystemUuid = volume.filesystemUuid();
    return id;
}

VolumeIdentity VolumeIdentity::of(const VolumeDescription &volume)
{
    VolumeIdentity id;
    id.m_deviceName = volume.deviceName;
    id.m_objectPath = volume.mediaPath;
    id.m_driveSerial = volume.driveSerial;
    id.m_size = volume.mediaSize;
    id.m_label = volume.volumeName;
    id.m_filesystemUuid = volume.filesystemUuid;
    return id;
}

VolumeIdentity VolumeIdentity::afterFormat(const QString &label) const
{
    VolumeIdentity id = *this;
    id.m_label = label;
    id.m_filesystemUuid.clear();
    id.m_compareFilesystem = false;
    return id;
}

QString VolumeIdentity::differences(const VolumeIdentity &now) const
{
    QStringList found;
    const auto differ = [&](const char *what, const QString &then, const QString &nowText) {
        if (then != nowText)
            found << QStringLiteral("its %1 is %2, not %3")
                         .arg(QLatin1String(what), shown(nowText), shown(then));
    };
    differ("device node", m_deviceName, now.m_deviceName);
    differ("UDisks2 object", m_objectPath, now.m_objectPath);
    differ("drive serial", m_driveSerial, now.m_driveSerial);
    // Sizes are compared as exact byte counts; only the wording chooses between the short form and
    // bytes.
    if (m_size != now.m_size) {
        QString nowSize = humanReadableSize(now.m_size);
        QString thenSize = humanReadableSize(m_size);
        // Short texts can round two sizes alike; bytes never do.
        if (nowSize == thenSize) {
            nowSize = QStringLiteral("%1 bytes").arg(now.m_size);
            thenSize = QStringLiteral("%1 bytes").arg(m_size);
        }
        // The newer value is named first, in the same "its X is now, not then" order as the lines
        // written by differ.
        found << QStringLiteral("its size is %1, not %2").arg(nowSize, thenSize);
    }
    differ("label", m_label, now.m_label);
    if (m_compareFilesystem)
        differ("file system serial", m_filesystemUuid, now.m_filesystemUuid);
    return found.join(QStringLiteral("; "));
}
