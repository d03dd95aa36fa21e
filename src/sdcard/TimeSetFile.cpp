/*
 * Builds and writes the recorder's one-line clock file, and finds an existing copy of it on a USB
 * volume. writeTimeSetFile validates through timeSetLine first, then checks the year range, and
 * only then writes, so a rejected date never touches the file on the card.
 */
#include "sdcard/TimeSetFile.h"

#include "common/AtomicFileWriter.h"
#include "common/Logging.h"
#include "sdcard/RemovableVolumes.h"

#include <QDir>

QByteArray timeSetLine(const QDate &date, const QTime &time)
{
    if (!date.isValid() || !time.isValid())
        return {};
    // Both formats are locale-independent: the digits are always ASCII.
    return (date.toString(u"yyyy/MM/dd") + QLatin1Char(' ') + time.toString(u"HH:mm:ss")).toUtf8();
}

std::optional<QString> writeTimeSetFile(const QString &path, const QDate &date, const QTime &time)
{
    const QByteArray line = timeSetLine(date, time);
    if (line.isEmpty())
        return QStringLiteral("invalid date or time");
    // The year is checked after the validity test, so an invalid date is reported as invalid
    // rather than as out of range. For example, 2100-01-01 is valid but refused here.
    if (date.year() < kTimeSetFirstYear || date.year() > kTimeSetLastYear)
        return QStringLiteral("the recorder's clock takes the years %1 to %2, not %3")
            .arg(kTimeSetFirstYear)
            .arg(kTimeSetLastYear)
            .arg(date.year());
    QString error;
    if (AtomicFileWriter::writeFile(path, line, &error))
        return std::nullopt;
    qCWarning(lcSdCard, "error=%s", qUtf8Printable(error));
    return error;
}

std::optional<QString> timeSetFilePath(const VolumeSource &source)
{
    const std::optional<QUrl> volume = usbVolumeContainingFile(source, kTimeSetFileName);
    if (!volume)
        return std::nullopt;
    return QDir(volume->toLocalFile()).filePath(kTimeSetFileName);
}
