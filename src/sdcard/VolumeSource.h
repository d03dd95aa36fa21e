#pragma once

#include <QList>
#include <QString>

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
    QString mediaPath;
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
