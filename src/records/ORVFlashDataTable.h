#pragma once

#include "records/FlashSaveValue.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

// What the drive records page shows, as pure functions over the records, so
// that the page, the export and orv-cli give the same texts. Fifteen columns;
// the cell of column c in row r is cellText(records[r], r, c).
class ORVFlashDataTable
{
public:
    static constexpr int kColumnCount = 15;

    static QString columnName(int column);     // localised title; "X", "Y", "Z" fixed
    static QString columnTitleKey(int column); // message key, or the fixed title
    static int columnWidth(int column);

    // The cell text exactly as the table shows it; empty for a column out of range.
    static QString stringForColumnIndex(const _FLASH_SAVE_VALUE_STRUCT &record, qsizetype row,
                                        int column);

    // The export: UTF-8 without byte-order mark, "\n" line ends, "," between
    // fields and no quoting; the title line, then one line of cells per record.
    static QByteArray csvText(const QList<_FLASH_SAVE_VALUE_STRUCT> &records);
    // Writes csvText to `path` through a temporary file renamed over it, so a
    // failed write leaves any old file as it was. On failure returns false and
    // puts the system's text for what failed in `errorText`.
    static bool doWriteCSVFile(const QString &path, const QList<_FLASH_SAVE_VALUE_STRUCT> &records,
                               QString *errorText = nullptr);

    // The record's position in decimal degrees, read back from the texts of
    // columns 5 and 6 as the map takes them; always north and east, since the
    // recorder stores no hemisphere.
    static double latitudeDegrees(const _FLASH_SAVE_VALUE_STRUCT &record);
    static double longitudeDegrees(const _FLASH_SAVE_VALUE_STRUCT &record);

    struct MapPosition
    {
        double latitude = 0;
        double longitude = 0;
    };
    // Where the map goes for a record: none when the latitude or the longitude
    // is zero (no fix logged), and the map window then keeps its position.
    static std::optional<MapPosition> mapPosition(const _FLASH_SAVE_VALUE_STRUCT &record);
};
