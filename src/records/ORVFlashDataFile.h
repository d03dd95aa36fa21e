#pragma once

#include "records/FlashSaveValue.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <cstdint>

class QIODevice;

// The recorder's drive record file (DrvInfo/nivo_000.drv): a 12-byte header
// whose first four bytes count the 40-byte records that follow. The recorder
// writes the count before the records, so a card pulled mid-write leaves a
// file shorter than its count; and a damaged header can claim billions of
// records. Reading therefore keeps only the records actually present and never
// allocates more than the file holds.
class ORVFlashDataFile
{
public:
    static constexpr std::size_t kHeaderSize = 12;
    // Where the recorder keeps the file, under its card's mount path.
    static constexpr const char *kCardPath = "DrvInfo/nivo_000.drv";

    enum class Status
    {
        Ok,             // every counted record was read
        CutShort,       // fewer records present than the header counts
        HeaderCutShort, // the file ends inside its header: no count, no records
        OpenFailed,     // the file could not be opened or read
    };

    Status status = Status::OpenFailed;
    std::uint32_t declaredCount = 0; // the header's count
    QList<_FLASH_SAVE_VALUE_STRUCT> records;
    QString errorText;               // why the file could not be opened or read
    qint64 fileSize = -1;            // the bytes the file held when read
    qsizetype outOfRangeRecords = 0; // records whose date or time no clock shows

    bool isComplete() const { return status == Status::Ok; }
    // Whether the bytes have the drive record file's shape: nothing beyond the
    // header and its count of records, and most records hold a real date and
    // time. Any other file opened by mistake (a recording renamed ".drv") gives
    // rows of nonsense such as "1956/18/00" and is flagged instead.
    bool looksLikeDriveRecords() const;
    bool hasProblem() const { return !isComplete() || !looksLikeDriveRecords(); }
    // For the user: empty without a problem, otherwise what is wrong, e.g. "The
    // drive record file is cut short: 3 of 10 records are present."
    QString problemText() const;

    // Reads the whole file; runs in the background, touches nothing shared.
    static ORVFlashDataFile doReadFlashDataFile(const QString &path);
    // The same reading over the file's bytes already in memory.
    static ORVFlashDataFile doReadFlashDataBytes(const QByteArray &bytes);

private:
    static ORVFlashDataFile readFrom(QIODevice &device, const QString &name);
};
