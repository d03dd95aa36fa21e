#pragma once

#include "sdcard/VolumeSource.h"

#include <QDBusConnection>
#include <QObject>

class QDBusMessage;

// The mounted volumes as the UDisks2 daemon on the system bus describes them:
// a Filesystem with a mount point is a volume; its Drive tells the bus ("usb")
// and whether the medium is removable; a Block without a Partition is the
// whole medium. Volumes are ordered by device node for a stable order.
class UDisks2VolumeSource : public QObject, public VolumeSource
{
    Q_OBJECT
public:
    explicit UDisks2VolumeSource(QObject *parent = nullptr);
    UDisks2VolumeSource(const QDBusConnection &bus, QObject *parent = nullptr);

    // One synchronous GetManagedObjects call, bounded by a timeout; meant for
    // scans, not for code that runs on every repaint.
    QList<VolumeDescription> mountedVolumes() const override;
    bool listVolumes(QList<VolumeDescription> *volumes, QString *errorText) const override;
    // Any block device of the daemon's, mounted or not.
    std::optional<VolumeDescription> describeDevice(const QString &deviceName,
                                                    QString *errorText) const override;
    // Filesystem.Unmount and Filesystem.Mount on the block device whose node
    // is `deviceName`. Mounting waits a while for the daemon to see a file
    // system freshly written on the device.
    bool unmountVolume(const QString &deviceName, QString *errorText) override;
    bool mountVolume(const QString &deviceName, QString *errorText) override;
    // Filesystem.SetLabel on the block device whose node is `deviceName`.
    bool relabelVolume(const QString &deviceName, const QString &label,
                       QString *errorText) override;

    static constexpr int kCallTimeoutMs = 5000;

Q_SIGNALS:
    // A drive, partition or file system came or went, or a volume was mounted
    // or unmounted: lists of volumes should be refreshed.
    void volumesChanged();

private Q_SLOTS:
    void onObjectsChanged(const QDBusMessage &message);
    void onPropertiesChanged(const QDBusMessage &message);

private:
    // The object path of the block device `deviceName` that carries a file
    // system; empty when there is none.
    QString filesystemObject(const QString &deviceName, QString *errorText) const;
    bool callFilesystem(const QString &deviceName, const QString &method, QString *errorText);

    QDBusConnection m_bus;
};
