#include "records/ORVFlashDataFile.h"

#include "common/ByteReader.h"
#include "common/Logging.h"
#include "common/RegularFile.h"

#include <QBuffer>
#include <QFile>

#include <algorithm>

namespace {

// Records are read in slices so that the memory in use follows the bytes that
// really arrive, whatever the header claims and whatever size the file reports.
constexpr qint64 kRecordsPerSlice = 4096;

bool dateAndTimeInRange(const _FLASH_SAVE_VALUE_STRUCT &r)
{
    // Any year fits the byte (1900 to 2155); the rest must be on a calendar and a clock.
    return r.month >= 1 && r.month <= 12 && r.day >= 1 && r.day <= 31 && r.hour <= 23 &&
           r.minute <= 59 && r.second <= 59;
}

} // namespace

bool ORVFlashDataFile::looksLikeDriveRecords() const
{
    // Nothing was read to judge: the other problem texts say why.
    if (status == Status::OpenFailed || status == Status::HeaderCutShort)
        return true;
    // A file shorter than its count is the recorder's file cut short (a card
    // pulled mid-write) and is reported as such; bytes beyond the counted
    // records are something the recorder never writes.
    const qint64 expectedSize =
        qint64(kHeaderSize) + qint64(declaredCount) * qint64(_FLASH_SAVE_VALUE_STRUCT::kSize);
    const bool sizeFits = status == Status::CutShort || fileSize == expectedSize;
    return sizeFits && outOfRangeRecords * 2 <= records.size();
}

// Fixed English texts, like the other messages that carry numbers or the system's words.
QString ORVFlashDataFile::problemText() const
{
    const QString notRecords = looksLikeDriveRecords()
                                   ? QString()
                                   : QStringLiteral("This file does not look like the recorder's "
                                                    "drive record file (%1). ")
                                         .arg(QLatin1String(kCardPath));
    switch (status) {
    case Status::Ok:
        return notRecords.trimmed();
    case Status::CutShort:
        return notRecords + QStringLiteral("The drive record file is cut short: %1 of %2 records "
                                           "are present.")
                                .arg(records.size())
                                .arg(declaredCount);
    case Status::HeaderCutShort:
        return QStringLiteral("The drive record file is cut short: it ends inside its header.");
    case Status::OpenFailed:
        break;
    }
    return QStringLiteral("The drive record file cannot be read: %1").arg(errorText);
}

ORVFlashDataFile ORVFlashDataFile::doReadFlashDataFile(const QString &path)
{
    // A FIFO would block the reader and a device such as /dev/urandom would
    // feed it records without end: only a regular file is read.
    QFile file;
    QString error;
    if (!RegularFile::openForReading(file, path, &error)) {
        qCWarning(lcRecords, "fopen fail:%s", qUtf8Printable(path));
        ORVFlashDataFile result;
        result.errorText = error;
        return result;
    }
    return readFrom(file, path);
}

ORVFlashDataFile ORVFlashDataFile::doReadFlashDataBytes(const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return readFrom(buffer, QStringLiteral("(memory)"));
}

ORVFlashDataFile ORVFlashDataFile::readFrom(QIODevice &file, const QString &name)
{
    ORVFlashDataFile result;
    result.fileSize = file.size();
    const QByteArray header = file.read(kHeaderSize);
    if (header.size() < qsizetype(kHeaderSize)) {
        if (header.size() < 0) {
            result.errorText = QStringLiteral("%1: %2").arg(name, file.errorString());
            return result;
        }
        result.status = Status::HeaderCutShort;
        return result;
    }
    const auto headerBytes = std::span(reinterpret_cast<const std::uint8_t *>(header.constData()),
                                       std::size_t(header.size()));
    result.declaredCount = ByteReader::peekAt<std::uint32_t>(headerBytes, 0);

    // The size is only a hint (a device or a growing file may say otherwise);
    // the count checked by division keeps the reservation within the file.
    const qint64 left = std::max<qint64>(0, file.size() - qint64(kHeaderSize));
    const qint64 fitting = left / qint64(_FLASH_SAVE_VALUE_STRUCT::kSize);
    result.records.reserve(qsizetype(std::min<qint64>(result.declaredCount, fitting)));

    qint64 wanted = result.declaredCount;
    while (wanted > 0) {
        const qint64 slice = std::min(wanted, kRecordsPerSlice);
        const QByteArray bytes = file.read(slice * qint64(_FLASH_SAVE_VALUE_STRUCT::kSize));
        if (bytes.size() < 0) {
            result.errorText = file.errorString();
            break;
        }
        const auto span = std::span(reinterpret_cast<const std::uint8_t *>(bytes.constData()),
                                    std::size_t(bytes.size()));
        for (std::size_t at = 0; _FLASH_SAVE_VALUE_STRUCT::kSize <= span.size() - at;
             at += _FLASH_SAVE_VALUE_STRUCT::kSize) {
            result.records.append(_FLASH_SAVE_VALUE_STRUCT::fromBytes(span.subspan(at)));
            if (!dateAndTimeInRange(result.records.constLast()))
                ++result.outOfRangeRecords;
        }
        if (bytes.size() < slice * qint64(_FLASH_SAVE_VALUE_STRUCT::kSize))
            break; // end of file: a trailing partial record is dropped
        wanted -= slice;
    }

    result.status = qint64(result.records.size()) == qint64(result.declaredCount)
                        ? Status::Ok
                        : Status::CutShort;
    if (result.status == Status::CutShort)
        qCWarning(lcRecords, "drive records cut short: %lld of %u in %s",
                  qlonglong(result.records.size()), unsigned(result.declaredCount),
                  qUtf8Printable(name));
    return result;
}
