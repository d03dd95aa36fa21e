#include "records/ORVFlashDataFile.h"
#include "records/ORVFlashDataTable.h"

#include <QLoggingCategory>

#include <cmath>
#include <cstddef>
#include <cstdint>

namespace {

[[noreturn]] void fail()
{
    __builtin_trap();
}

// The reader keeps exactly the whole records present, up to the count, and
// says so in its status.
void checkFile(const ORVFlashDataFile &file, std::size_t size)
{
    using Status = ORVFlashDataFile::Status;
    const auto kept = static_cast<std::size_t>(file.records.size());
    if (size < ORVFlashDataFile::kHeaderSize) {
        if (file.status != Status::HeaderCutShort || kept != 0)
            fail();
        return;
    }
    const std::size_t fitting =
        (size - ORVFlashDataFile::kHeaderSize) / _FLASH_SAVE_VALUE_STRUCT::kSize;
    const std::size_t expected = std::min<std::size_t>(file.declaredCount, fitting);
    if (kept != expected)
        fail();
    const Status status = kept == file.declaredCount ? Status::Ok : Status::CutShort;
    // A whole file may still not look like the recorder's (a renamed video):
    // that is a problem to tell as well.
    if (file.status != status || file.isComplete() != (status == Status::Ok) ||
        file.problemText().isEmpty() == file.hasProblem())
        fail();
}

// Cells go into the export unquoted: none may break a line or a field.
void checkCells(const QList<_FLASH_SAVE_VALUE_STRUCT> &records)
{
    for (qsizetype row = 0; row < records.size(); ++row) {
        for (int c = 0; c < ORVFlashDataTable::kColumnCount; ++c) {
            const QString cell = ORVFlashDataTable::stringForColumnIndex(records[row], row, c);
            if (cell.contains(QLatin1Char(',')) || cell.contains(QLatin1Char('\n')))
                fail();
        }
        if (const auto at = ORVFlashDataTable::mapPosition(records[row]))
            if (!std::isfinite(at->latitude) || !std::isfinite(at->longitude) ||
                at->latitude == 0 || at->longitude == 0)
                fail();
    }
    const QByteArray csv = ORVFlashDataTable::csvText(records);
    if (csv.count('\n') != records.size() + 1 || !csv.endsWith('\n'))
        fail();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    // One warning per cut-short input would drown the fuzzer's own output.
    QLoggingCategory::setFilterRules(QStringLiteral("orv.records.warning=false"));
    return 0;
}

// Any bytes as a drive records file, read in memory, then every cell, map
// position and the export of what was read.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const ORVFlashDataFile file = ORVFlashDataFile::doReadFlashDataBytes(
        QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
    checkFile(file, size);
    checkCells(file.records);
    return 0;
}
