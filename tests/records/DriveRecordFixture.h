#pragma once

#include "common/ByteReader.h"
#include "records/FlashSaveValue.h"
#include "records/ORVFlashDataFile.h"

#include <QByteArray>
#include <QFile>
#include <QList>

#include <cstdint>

// Builds drive record files in memory: a header with any count, then the
// given records, so a file can claim more records than it holds.
inline QByteArray driveRecordFile(const QList<_FLASH_SAVE_VALUE_STRUCT> &records,
                                  std::uint32_t count)
{
    QByteArray bytes(
        qsizetype(ORVFlashDataFile::kHeaderSize + records.size() * _FLASH_SAVE_VALUE_STRUCT::kSize),
        '\0');
    auto span =
        std::span(reinterpret_cast<std::uint8_t *>(bytes.data()), std::size_t(bytes.size()));
    ByteWriter::putAt(span, 0, count);
    for (qsizetype i = 0; i < records.size(); ++i)
        records[i].toBytes(
            span.subspan(ORVFlashDataFile::kHeaderSize + i * _FLASH_SAVE_VALUE_STRUCT::kSize));
    return bytes;
}

inline QByteArray driveRecordFile(const QList<_FLASH_SAVE_VALUE_STRUCT> &records)
{
    return driveRecordFile(records, std::uint32_t(records.size()));
}

// A record with every field set, like one the recorder logs while driving.
inline _FLASH_SAVE_VALUE_STRUCT sampleDriveRecord(std::uint16_t seq = 17)
{
    _FLASH_SAVE_VALUE_STRUCT r;
    r.seq = seq;
    r.yoil = 3;
    r.value = 1;
    r.year = 124;
    r.month = 5;
    r.day = 1;
    r.hour = 8;
    r.minute = 4;
    r.second = 9;
    r.lat_ddmm = 3734;
    r.lat_frac = 5678;
    r.lon_dddmm = 12659;
    r.lon_frac = 123;
    r.cur_speed = 62;
    r.driving_distance = 12345;
    r.reserved1 = 0xdeadbeef;
    r.max_speed = 98;
    r.reserved2 = -1;
    r.reserved3 = 7;
    r.gsensor_x = -256;
    r.gsensor_y = 0;
    r.gsensor_z = 128;
    r.battery = 124;
    return r;
}

inline bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}
