#pragma once

#include <QList>
#include <QString>

#include <optional>

// What the card tools need to know of one mounted volume and its medium.
struct VolumeDescription
{
    QString mountPath;
    bool removable = false;
    QString deviceProtocol; // "USB" for a medium attached over USB
    bool mediaWritable = false;
    bool mediaWhole = false;
    quint64 mediaSize = 0;
    QString volumeName;
    QString deviceName; // the device node; empty when the platform gives none
    QString deviceModel;
    QString mediaPath;   // where the platform keeps the description (UDisks2: the object path)
    QString driveSerial; // the serial number the drive reports; empty when it gives none
    // The file system's own identifier (the FAT volume serial), which a new
    // file system replaces; empty when the platform gives none.
    QString filesystemUuid;
};

// The mounted volumes of the machine, in a stable order that every list of
// the card tools keeps. Behind an interface so that tests and tools can give
// their own volumes instead of the system's.
class VolumeSource
{
public:
    virtual ~VolumeSource() = default;
    // A fresh enumeration on every call, so that inserted and ejected cards are
    // seen at once; an unreachable platform service gives an empty list.
    virtual QList<VolumeDescription> mountedVolumes() const = 0;

    // As mountedVolumes, but false with the reason when the platform's volume
    // service could not be asked, so that "no volumes" is never said for "no
    // answer".
    virtual bool listVolumes(QList<VolumeDescription> *volumes, QString *errorText) const
    {
        Q_UNUSED(errorText);
        *volumes = mountedVolumes();
        return true;
    }

    // The device node `deviceName` as the platform describes it now, mounted
    // or not (mountPath is then empty): the format sequence compares it with
    // the volume the user chose before each step. Nothing, with the reason,
    // when the node is gone or the platform cannot be asked.
    virtual std::optional<VolumeDescription> describeDevice(const QString &deviceName,
                                                            QString *errorText) const
    {
        QList<VolumeDescription> volumes;
        if (!listVolumes(&volumes, errorText))
            return std::nullopt;
        for (const VolumeDescription &v : volumes)
            if (v.deviceName == deviceName)
                return v;
        if (errorText)
            *errorText = QStringLiteral("%1 is not there any more").arg(deviceName);
        return std::nullopt;
    }

    // Unmounting and mounting again the file system on the device node
    // `deviceName` (the format sequence's steps around the format command).
    // Return false with a reason in `errorText` when it could not be done; a
    // source that cannot change mounts says so.
    virtual bool unmountVolume(const QString &deviceName, QString *errorText)
    {
        Q_UNUSED(deviceName);
        if (errorText)
            *errorText = QStringLiteral("this volume source cannot unmount volumes");
        return false;
    }
    virtual bool mountVolume(const QString &deviceName, QString *errorText)
    {
        Q_UNUSED(deviceName);
        if (errorText)
            *errorText = QStringLiteral("this volume source cannot mount volumes");
        return false;
    }
    // Gives the file system on the device node `deviceName` the label `label`.
    virtual bool relabelVolume(const QString &deviceName, const QString &label, QString *errorText)
    {
        Q_UNUSED(deviceName);
        Q_UNUSED(label);
        if (errorText)
            *errorText = QStringLiteral("this volume source cannot relabel volumes");
        return false;
    }
};
