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
// reserved sectors (-a stops mkfs.fat from raising them to align the data area). The device comes
// after "--", so that no name is ever read as an option.
QString formatProgram();
QStringList formatArguments(int clusterNumber, const QString &device);

// The number of clusters mkfs.fat lays out on `volumeSize` bytes with the recorder's layout
// (512-byte sectors, 32 reserved sectors, two FATs, no alignment) and `sectorsPerCluster`.
quint64 fat32ClusterCount(quint64 volumeSize, int sectorsPerCluster);
// FAT32 is only FAT32 from 65,525 clusters on (with fewer, readers take the FAT for FAT16 and the
// card is unusable) up to 268,435,445. Why a card of `volumeSize` bytes cannot be formatted with
// the cluster size the table gives it, or nothing when it can.
std::optional<QString> cardSizeProblem(quint64 volumeSize);
inline constexpr quint64 kFat32MinClusters = 65525;
inline constexpr quint64 kFat32MaxClusters = 0x0FFFFFF5;

// An alert to show instead of formatting: the title and the text.
struct FormatAlert
{
    QString title;
    QString text;
    bool operator==(const FormatAlert &) const = default;
};

// What stops a format before it starts, in the order the window checks it:
// nothing selected (no volume at all, or none chosen), a read-only volume, a
// volume whose size FAT32 cannot use.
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
