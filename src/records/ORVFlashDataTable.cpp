/*
 * Turns drive records into the texts that the records table, the CSV export and the map use. A
 * constant table, indexed by column number, holds each column's message key and minimum width for
 * columnTitleKey and columnWidth. columnName gives the localised title for the same columns, and
 * stringForColumnIndex formats a single cell. csvText builds the whole export from those two
 * functions, and doWriteCSVFile hands that text to AtomicFileWriter. Positions are parsed back
 * from the same latitude and longitude texts the table shows, so the map and the table agree digit
 * for digit.
 */
#include "records/ORVFlashDataTable.h"

#include "common/AtomicFileWriter.h"
#include "common/PrintfNumber.h"
#include "telemetry/TelemetryReadout.h"

#include <array>

namespace {

// key is a translation id, except for X, Y and Z, where it is the title itself. width is the
// minimum width the page gives the column.
struct Column
{
    const char *key;
    int width;
};

// The order must match the case numbers in columnName and stringForColumnIndex. Entry c describes
// column c.
constexpr std::array<Column, ORVFlashDataTable::kColumnCount> kColumns = {{
    {"setting.flashdata.index", 38},
    {"setting.flashdata.seq", 38},
    {"setting.flashdata.date", 86},
    {"setting.flashdata.time", 72},
    {"setting.flashdata.yoil", 70},
    {"setting.flashdata.lat", 64},
    {"setting.flashdata.lon", 72},
    {"setting.flashdata.driving_distance", 60},
    {"setting.flashdata.cur_speed", 60},
    {"setting.flashdata.max_speed", 60},
    {"setting.flashdata.value", 48},
    {"X", 48},
    {"Y", 48},
    {"Z", 48},
    {"setting.flashdata.battery", 60},
}};

// This guards every index into kColumns. A negative column or one of 15 and above gets an empty
// key and a width of 0.
bool validColumn(int column)
{
    return column >= 0 && column < ORVFlashDataTable::kColumnCount;
}

// The raw value counts 1/256 g, so 384 gives 1.5 and -64 gives -0.25. The value is shown with two
// decimals and a sign.
QString gText(std::int16_t raw)
{
    return PrintfNumber::fixed(raw * 0.00390625, 2, PrintfNumber::Sign::Always);
}

// Rebuilds the ddmm.mmmm text, with the fraction zero-padded to four digits. lat_ddmm 3733 with
// lat_frac 512 gives "3733.0512".
QString latitudeText(const _FLASH_SAVE_VALUE_STRUCT &r)
{
    return QString::asprintf("%04d.%04d", int(r.lat_ddmm), int(r.lat_frac));
}

// Degrees can reach three digits, so the whole part takes five: lon_dddmm 12702 with lon_frac 45
// gives "12702.0045".
QString longitudeText(const _FLASH_SAVE_VALUE_STRUCT &r)
{
    return QString::asprintf("%05d.%04d", int(r.lon_dddmm), int(r.lon_frac));
}

} // namespace

QString ORVFlashDataTable::columnTitleKey(int column)
{
    // For columns 11 to 13 this is the fixed title "X", "Y" or "Z" rather than a message key.
    return validColumn(column) ? QString::fromLatin1(kColumns[column].key) : QString();
}

QString ORVFlashDataTable::columnName(int column)
{
    // Listed for the translation tools; X, Y and Z are the same in every language.
    switch (column) {
    case 0:
        //% "No."
        return qtTrId("setting.flashdata.index");
    case 1:
        //% "Seq"
        return qtTrId("setting.flashdata.seq");
    case 2:
        //% "Date"
        return qtTrId("setting.flashdata.date");
    case 3:
        //% "Time"
        return qtTrId("setting.flashdata.time");
    case 4:
        //% "Day"
        return qtTrId("setting.flashdata.yoil");
    case 5:
        //% "Latitude"
        return qtTrId("setting.flashdata.lat");
    case 6:
        //% "Longitude"
        return qtTrId("setting.flashdata.lon");
    case 7:
        //% "Distance"
        return qtTrId("setting.flashdata.driving_distance");
    case 8:
        //% "Speed"
        return qtTrId("setting.flashdata.cur_speed");
    case 9:
        //% "Max speed"
        return qtTrId("setting.flashdata.max_speed");
    case 10:
        //% "GPS"
        return qtTrId("setting.flashdata.value");
    case 14:
        //% "Battery"
        return qtTrId("setting.flashdata.battery");
    default:
        // Reached for columns 11 to 13, which return their fixed letter, and for columns out of
        // range, which return an empty string.
        return columnTitleKey(column);
    }
}

int ORVFlashDataTable::columnWidth(int column)
{
    // The width is the pixel minimum the page applies. It is 0 for a column out of range.
    return validColumn(column) ? kColumns[column].width : 0;
}

QString ORVFlashDataTable::stringForColumnIndex(const _FLASH_SAVE_VALUE_STRUCT &r, qsizetype row,
                                                int column)
{
    static const std::array<const char *, 7> kDays = {"SUN", "MON", "TUE", "WED",
                                                      "THU", "FRI", "SAT"};
    switch (column) {
    case 0:
        // row is zero-based, so the first record shows "1".
        return QString::number(qlonglong(row) + 1);
    case 1:
        return QString::number(r.seq);
    case 2:
        // The year byte counts from 1900, so four digits cover every value from 1900 to 2155.
        return QString::asprintf("%4d/%02d/%02d", r.year + 1900, int(r.month), int(r.day));
    case 3:
        return QString::asprintf("%02d:%02d:%02d", int(r.hour), int(r.minute), int(r.second));
    case 4:
        // A weekday byte above 6 shows "-" instead of indexing past the seven names.
        return r.yoil < kDays.size() ? QString::fromLatin1(kDays[r.yoil]) : QStringLiteral("-");
    case 5:
        return latitudeText(r);
    case 6:
        return longitudeText(r);
    case 7:
        // The distance is stored in tenths: 12345 shows "1234.5".
        return PrintfNumber::fixed(r.driving_distance / 10.0, 1);
    case 8:
        return QString::number(r.cur_speed);
    case 9:
        return QString::number(r.max_speed);
    case 10:
        // Only the value 1 counts as a fix. A 0 or any other byte shows "V".
        return r.value == 1 ? QStringLiteral("A") : QStringLiteral("V");
    case 11:
        return gText(r.gsensor_x);
    case 12:
        return gText(r.gsensor_y);
    case 13:
        return gText(r.gsensor_z);
    case 14:
        // Tenths of a volt; the whole part padded to two characters (5 shows " 0.5").
        // A negative reading (a broken sensor) keeps one sign: −15 shows "-1.5".
        if (r.battery < 0)
            return QString::asprintf("-%d.%1d", -r.battery / 10, -r.battery % 10);
        // For a value of zero or more, / and % split the whole part from the tenths: 123 gives
        // "12.3".
        return QString::asprintf("%2d.%1d", r.battery / 10, r.battery % 10);
    default:
        return QString();
    }
}

// The title line uses columnName, so the header's language follows the user interface while the
// cells do not.
QByteArray ORVFlashDataTable::csvText(const QList<_FLASH_SAVE_VALUE_STRUCT> &records)
{
    QStringList fields;
    fields.reserve(kColumnCount);
    // The header line has the same fifteen fields, in the same order, as every record line.
    for (int c = 0; c < kColumnCount; ++c)
        fields.append(columnName(c));
    QByteArray out = fields.join(QLatin1Char(',')).toUtf8();
    out += '\n';
    // One line is written per record, in list order, and each index cell is numbered from 1.
    for (qsizetype row = 0; row < records.size(); ++row) {
        fields.clear();
        for (int c = 0; c < kColumnCount; ++c)
            fields.append(stringForColumnIndex(records[row], row, c));
        out += fields.join(QLatin1Char(',')).toUtf8();
        out += '\n';
    }
    return out;
}

bool ORVFlashDataTable::doWriteCSVFile(const QString &path,
                                       const QList<_FLASH_SAVE_VALUE_STRUCT> &records,
                                       QString *errorText)
{
    // The whole text is built in memory before anything is written.
    return AtomicFileWriter::writeFile(path, csvText(records), errorText);
}

double ORVFlashDataTable::latitudeDegrees(const _FLASH_SAVE_VALUE_STRUCT &record)
{
    // Parses the latitude text rather than the raw fields, so the map receives exactly the digits
    // the table shows.
    return TelemetryReadout::nmeaToDegrees(latitudeText(record).toDouble());
}

double ORVFlashDataTable::longitudeDegrees(const _FLASH_SAVE_VALUE_STRUCT &record)
{
    // The same round trip through the longitude text, five whole digits and all.
    return TelemetryReadout::nmeaToDegrees(longitudeText(record).toDouble());
}

std::optional<ORVFlashDataTable::MapPosition>
ORVFlashDataTable::mapPosition(const _FLASH_SAVE_VALUE_STRUCT &record)
{
    const MapPosition position{latitudeDegrees(record), longitudeDegrees(record)};
    // A position is refused when either converted value is exactly zero, so the caller does not
    // move the map.
    if (position.latitude == 0 || position.longitude == 0)
        return std::nullopt;
    return position;
}
