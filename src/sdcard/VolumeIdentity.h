#pragma once

#include "sdcard/TKUSBDiskEntity.h"
#include "sdcard/VolumeSource.h"

#include <QString>

// What tells one medium from another behind the same device node. A card
// swapped in the reader keeps the node (and, in UDisks2, the object path), so
// the node alone proves nothing: the drive's serial, the size, the label and
// the file system's own identifier are compared as well.
class VolumeIdentity
{
public:
    static VolumeIdentity of(const TKUSBDiskEntity &volume);
    static VolumeIdentity of(const VolumeDescription &volume);

    // The same medium once it carries a new file system labelled `label`:
    // the old file system's identifier no longer applies.
    VolumeIdentity afterFormat(const QString &label) const;

    // Empty when `now` is this medium; otherwise what differs, in words
    // ("its size is 3.0 GB, not 2.0 GB; its label is BACKUP, not NIVO").
    QString differences(const VolumeIdentity &now) const;

    QString deviceName() const { return m_deviceName; }
    QString label() const { return m_label; }

private:
    QString m_deviceName;
    QString m_objectPath;
    QString m_driveSerial;
    quint64 m_size = 0;
    QString m_label;
    QString m_filesystemUuid;
    // False after a format: the new file system's identifier is not known.
    bool m_compareFilesystem = true;
};
