#pragma once

#include "sdcard/VolumeSource.h"

// Volumes a test lists itself, in place of the system's.
class ListedVolumes : public VolumeSource
{
public:
    QList<VolumeDescription> volumes;
    QList<VolumeDescription> mountedVolumes() const override { return volumes; }
};

// A writable 8 GiB card in a USB reader, mounted at `mountPath`; a test sets
// whatever else it looks at.
inline VolumeDescription usbCard(const QString &mountPath,
                                 const QString &label = QStringLiteral("NIVO"),
                                 const QString &device = QStringLiteral("/dev/sdz1"))
{
    VolumeDescription v;
    v.mountPath = mountPath;
    v.removable = true;
    v.deviceProtocol = QStringLiteral("USB");
    v.mediaWritable = true;
    v.mediaSize = 8ULL << 30;
    v.volumeName = label;
    v.deviceName = device;
    return v;
}
