#include "sdcard/FormatChecks.h"

#include "sdcard/RemovableVolumes.h"

#include <QLocale>
#include <QStandardPaths>

namespace {

constexpr quint64 kGiB = quint64(1) << 30;
constexpr quint64 kSectorSize = 512;
constexpr quint64 kReservedSectors = 32;
constexpr quint64 kFats = 2;
constexpr quint64 kFatEntrySize = 4;

} // namespace

int clusterSizeByVolumeSizeInKB(quint64 volumeSize)
{
    return volumeSize / kGiB < 7 ? 32 : 128;
}

QString formatProgram()
{
    // By full path: pkexec looks the name up in the caller's PATH, which for
    // an ordinary user often lacks the sbin folders.
    const QString found = QStandardPaths::findExecutable(
        QStringLiteral("mkfs.fat"), {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin"),
                                     QStringLiteral("/usr/bin"), QStringLiteral("/bin")});
    return found.isEmpty() ? QStringLiteral("mkfs.fat") : found;
}

QStringList formatArguments(int clusterNumber, const QString &device)
{
    return {QStringLiteral("-a"),
            QStringLiteral("-F"),
            QStringLiteral("32"),
            QStringLiteral("-n"),
            QStringLiteral("NIVO"),
            QStringLiteral("-f"),
            QStringLiteral("2"),
            QStringLiteral("-b"),
            QStringLiteral("6"),
            QStringLiteral("-R"),
            QStringLiteral("32"),
            QStringLiteral("-s"),
            QString::number(clusterNumber),
            QStringLiteral("--"),
            device};
}

quint64 fat32ClusterCount(quint64 volumeSize, int sectorsPerCluster)
{
    const quint64 sectors = volumeSize / kSectorSize;
    if (sectorsPerCluster <= 0 || sectors <= kReservedSectors)
        return 0;
    const quint64 dataSectors = sectors - kReservedSectors;
    const quint64 spc = quint64(sectorsPerCluster);
    // mkfs.fat's own estimate: each cluster costs its sectors plus one FAT
    // entry in each FAT; the FAT size follows from it, and the clusters are
    // what is left once both FATs are taken out.
    quint64 clusters =
        (dataSectors * kSectorSize - kFats * 8) / (spc * kSectorSize + kFats * kFatEntrySize);
    const quint64 fatSectors = ((clusters + 2) * kFatEntrySize + kSectorSize - 1) / kSectorSize;
    if (kFats * fatSectors >= dataSectors)
        return 0;
    clusters = (dataSectors - kFats * fatSectors) / spc;
    return clusters;
}

std::optional<QString> cardSizeProblem(quint64 volumeSize)
{
    const int sectorsPerCluster = clusterSizeByVolumeSizeInKB(volumeSize);
    const quint64 clusters = fat32ClusterCount(volumeSize, sectorsPerCluster);
    if (clusters >= kFat32MinClusters && clusters <= kFat32MaxClusters)
        return std::nullopt;
    QLocale c = QLocale::c();
    c.setNumberOptions(QLocale::DefaultNumberOptions); // with the thousands separator
    const bool tooSmall = clusters < kFat32MinClusters;
    return QStringLiteral("A card of %1 bytes (%2) is too %3 for FAT32 with %4 sectors per "
                          "cluster: it would have %5 clusters, and FAT32 needs %6 %7.")
        .arg(c.toString(volumeSize), humanReadableSize(volumeSize),
             tooSmall ? QStringLiteral("small") : QStringLiteral("large"))
        .arg(sectorsPerCluster)
        .arg(c.toString(clusters),
             tooSmall ? QStringLiteral("at least") : QStringLiteral("at most"),
             c.toString(tooSmall ? kFat32MinClusters : kFat32MaxClusters));
}

std::optional<FormatAlert> checkBeforeFormatting(const QList<TKUSBDiskEntity> &volumes,
                                                 const std::optional<TKUSBDiskEntity> &selected)
{
    if (!selected) {
        if (volumes.isEmpty())
            return FormatAlert{QStringLiteral("NIVO"), QStringLiteral("There is no USB drive.")};
        return FormatAlert{QStringLiteral("NIVO"), QStringLiteral("Please select USB drive.")};
    }
    if (!selected->writable())
        return writeProtectedAlert(*selected);
    if (const std::optional<QString> problem = cardSizeProblem(selected->volumeSize()))
        //% "The card cannot be formatted."
        return FormatAlert{qtTrId("msg.cannot_format"),
                           QStringLiteral("%1\n%2").arg(selected->displayString(), *problem)};
    return std::nullopt;
}

FormatAlert writeProtectedAlert(const TKUSBDiskEntity &volume)
{
    //% "The card cannot be formatted."
    const QString title = qtTrId("msg.cannot_format");
    //% "The card could not be written: it may be write-protected (slide the "
    //% "lock switch on the card to unlock it) or full."
    const QString reason = qtTrId("msg.write_protected_disk");
    return FormatAlert{title, QStringLiteral("%1\n%2").arg(volume.displayString(), reason)};
}

QString formatConfirmationText(const TKUSBDiskEntity &volume)
{
    //% "Format %1? Every recording on it will be erased."
    return qtTrId("msg.format_confirm").arg(volume.displayString());
}

QStringList recorderFolders()
{
    return {QStringLiteral("AlwaysMovie"), QStringLiteral("EventMovie"),
            QStringLiteral("MotionMovie")};
}
