#include "sdcard/FormatChecks.h"

#include <QStandardPaths>

namespace {

constexpr quint64 kGiB = quint64(1) << 30;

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
            device};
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
