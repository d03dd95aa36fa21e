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
};
