#pragma once

#include "sdcard/TKUSBDiskEntity.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The rules of formatting a card that need no window: the cluster size, the
// command line, the checks before formatting and the texts of the alerts.

// Sectors per cluster for a card of `volumeSize` bytes: 32 below 7 GiB, else
// 128. The format window shows the same number followed by " KB".
int clusterSizeByVolumeSizeInKB(quint64 volumeSize);

// The program (mkfs.fat by its full path when installed) and the arguments that write the
// recorder's FAT32 file system on `device`: label NIVO, two FATs, backup boot sector 6, exactly 32
// reserved sectors (-a stops mkfs.fat from raising them to align the data area).
QString formatProgram();
QStringList formatArguments(int clusterNumber, const QString &device);

// An alert to show instead of formatting: the title and the text.
struct FormatAlert
{
    QString title;
    QString text;
    bool operator==(const FormatAlert &) const = default;
};

// What stops a format before it starts, in the order the window checks it:
// nothing selected (no volume at all, or none chosen), a read-only volume.
// Nothing when the selected volume may be formatted.
std::optional<FormatAlert> checkBeforeFormatting(const QList<TKUSBDiskEntity> &volumes,
                                                 const std::optional<TKUSBDiskEntity> &selected);

// The alert for a write-protected card, also given when the format command
// fails with exit status 1.
FormatAlert writeProtectedAlert(const TKUSBDiskEntity &volume);

// The question asked once before a card is erased, naming the card.
QString formatConfirmationText(const TKUSBDiskEntity &volume);

// The recording folders the recorder expects at the top of the card.
QStringList recorderFolders();
