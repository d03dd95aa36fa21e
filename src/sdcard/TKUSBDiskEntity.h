#pragma once

#include <QString>
#include <QUrl>

// One mounted removable USB volume as the card tools see it. Immutable: every
// field is set by the constructor.
class TKUSBDiskEntity
{
public:
    TKUSBDiskEntity(const QString &volumeName, const QUrl &mountedURL,
                    const QString &deviceFilePath, const QString &deviceModel, quint64 volumeSize,
                    bool writable, bool mediaWhole, const QString &key,
                    const QString &driveSerial = QString(),
                    const QString &filesystemUuid = QString());

    bool writable() const { return m_writable; }
    // No partition map: the volume is the whole medium (decides how to unmount it).
    bool mediaWhole() const { return m_mediaWhole; }
    QString volumeName() const { return m_volumeName; }
    QUrl mountedURL() const { return m_mountedURL; }
    // The device node, the argument of every format command and the key by which
    // a volume is found again after a re-scan.
    QString deviceFilePath() const { return m_deviceFilePath; }
    // Empty when the reader reports no model.
    QString deviceModel() const { return m_deviceModel; }
    quint64 volumeSize() const { return m_volumeSize; }
    // Where the platform keeps the medium's description; stored, not matched.
    QString key() const { return m_key; }
    // With the key, the size and the label, what tells this medium from
    // another one put in the same reader (see VolumeIdentity).
    QString driveSerial() const { return m_driveSerial; }
    QString filesystemUuid() const { return m_filesystemUuid; }

    // "[3.7 GB] NIVO <Card Reader>"; without a model the label ends after the
    // volume name and its blank.
    QString displayString() const;

    bool operator==(const TKUSBDiskEntity &) const = default;

private:
    bool m_writable;
    bool m_mediaWhole;
    QString m_volumeName;
    QUrl m_mountedURL;
    QString m_deviceFilePath;
    QString m_deviceModel;
    quint64 m_volumeSize;
    QString m_key;
    QString m_driveSerial;
    QString m_filesystemUuid;
};
