/*
 * Turns the source's volume descriptions into card entities, keeping removable USB volumes only,
 * picks the recorder's card by tests from strictest to loosest, and formats byte counts for
 * display. Every function enumerates the source afresh and keeps the source's order.
 */
#include "sdcard/RemovableVolumes.h"

#include "common/Logging.h"

#include <QDir>
#include <QFileInfo>

#include <functional>

namespace {

const QString kUsbProtocol = QStringLiteral("USB");
const QString kRecorderLabel = QStringLiteral("NIVO");
const QString kConfigFile = QStringLiteral("config.bin");

// True only for a regular file at the top of the mount; a directory of that name does not count.
bool fileExistsOn(const QUrl &mount, const QString &name)
{
    return QFileInfo(QDir(mount.toLocalFile()).filePath(name)).isFile();
}

} // namespace

bool isRemovableUsb(const VolumeDescription &v)
{
    return v.removable && v.deviceProtocol == kUsbProtocol;
}

TKUSBDiskEntity diskEntityOf(const VolumeDescription &v)
{
    return TKUSBDiskEntity(v.volumeName, QUrl::fromLocalFile(v.mountPath), v.deviceName,
                           v.deviceModel, v.mediaSize, v.mediaWritable, v.mediaWhole, v.mediaPath,
                           v.driveSerial, v.filesystemUuid);
}

QList<QUrl> removableVolumeURLs(const VolumeSource &source)
{
    QList<QUrl> urls;
    // No USB test here: any removable volume is listed.
    for (const VolumeDescription &v : source.mountedVolumes())
        if (v.removable)
            urls.append(QUrl::fromLocalFile(v.mountPath));
    return urls;
}

QList<QUrl> usbVolumeURLs(const VolumeSource &source)
{
    QList<QUrl> urls;
    for (const VolumeDescription &v : source.mountedVolumes())
        if (isRemovableUsb(v))
            urls.append(QUrl::fromLocalFile(v.mountPath));
    return urls;
}

QList<TKUSBDiskEntity> usbDiskEntities(const QList<VolumeDescription> &volumes)
{
    QList<TKUSBDiskEntity> entities;
    for (const VolumeDescription &v : volumes) {
        // A removable USB volume with an empty device name gives no entity.
        if (!isRemovableUsb(v) || v.deviceName.isEmpty())
            continue;
        qCInfo(lcSdCard, "%s", qUtf8Printable(v.mountPath));
        entities.append(diskEntityOf(v));
    }
    return entities;
}

QList<TKUSBDiskEntity> usbDiskEntities(const VolumeSource &source)
{
    return usbDiskEntities(source.mountedVolumes());
}

std::optional<QUrl> usbVolumeContainingFile(const VolumeSource &source, const QString &name)
{
    for (const QUrl &url : usbVolumeURLs(source))
        if (fileExistsOn(url, name))
            return url;
    return std::nullopt;
}

std::optional<TKUSBDiskEntity> findRecorderDisk(const QList<TKUSBDiskEntity> &entities)
{
    using Test = std::function<bool(const TKUSBDiskEntity &)>;
    const auto named = [](const TKUSBDiskEntity &e) { return e.volumeName() == kRecorderLabel; };
    // Each pass scans the whole list before a looser one starts, so for [A writable, unlabeled; B
    // "NIVO", read-only] the third pass returns B ahead of A. The last pass accepts anything, so
    // only an empty list gives nothing.
    const Test passes[] = {
        [&](const TKUSBDiskEntity &e) {
            return named(e) && e.writable() && fileExistsOn(e.mountedURL(), kConfigFile);
        },
        [&](const TKUSBDiskEntity &e) { return named(e) && e.writable(); },
        named,
        [](const TKUSBDiskEntity &e) { return e.writable(); },
        [](const TKUSBDiskEntity &) { return true; },
    };
    for (const Test &pass : passes)
        for (const TKUSBDiskEntity &e : entities)
            if (pass(e))
                return e;
    return std::nullopt;
}

std::optional<TKUSBDiskEntity> findRecorderDisk(const VolumeSource &source)
{
    return findRecorderDisk(usbDiskEntities(source));
}

QString humanReadableSize(quint64 bytes)
{
    static constexpr char kUnits[] = "kMGTPEZY";
    if (bytes == 0)
        return QStringLiteral("0 B");
    if (bytes < 1024)
        return QStringLiteral("%1 B").arg(bytes);

    // Integer division by 1024 until the quotient fits; `sticky` remembers
    // whether anything below the last remainder was lost, for rounding halves.
    quint64 q = bytes;
    quint64 rem = 0;
    bool sticky = false;
    int divisions = 0;
    // E.g. 1536 bytes: one division leaves q=1, rem=512, unit 0 ("k").
    do {
        sticky = sticky || rem != 0;
        rem = q % 1024;
        q /= 1024;
        ++divisions;
    } while (q >= 1024 && divisions < 8);
    const int unit = divisions - 1;

    QString text;
    // Ten or more: a whole number, with a remainder of exactly half rounded to even unless lower
    // bits were lost. E.g. 1048064 bytes gives q=1023, rem=512; odd q rounds to 1024, shown as
    // "1.0 MB".
    if (q >= 10) {
        if (rem > 512 || (rem == 512 && (q % 2 == 1 || sticky)))
            ++q;
        if (q == 1024 && unit + 1 < 8)
            text = QStringLiteral("1.0 %1B").arg(QLatin1Char(kUnits[unit + 1]));
        else
            text = QStringLiteral("%1 %2B").arg(q).arg(QLatin1Char(kUnits[unit]));
    } else if (rem >= 950) {
        // The decimal is counted in hundreds of the remainder, not tenths of
        // 1024: 950 and above already round to the next whole number.
        text = q + 1 == 10 ? QStringLiteral("10 %1B").arg(QLatin1Char(kUnits[unit]))
                           : QStringLiteral("%1.0 %2B").arg(q + 1).arg(QLatin1Char(kUnits[unit]));
    } else {
        // For 1536 bytes: d=5, r=12, so "1.5 kB".
        quint64 d = rem / 100;
        const quint64 r = rem % 100;
        if (r > 50 || (r == 50 && (d % 2 == 1 || sticky)))
            ++d;
        text = QStringLiteral("%1.%2 %3B").arg(q).arg(d).arg(QLatin1Char(kUnits[unit]));
    }
    // Cuts longer text to six characters, e.g. "1000 kB" becomes "1000 k".
    return text.left(6);
}
