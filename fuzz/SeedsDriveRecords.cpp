#include "FuzzSeeds.h"

#include "records/FlashSaveValue.h"

#include <cstdint>
#include <span>

namespace {

_FLASH_SAVE_VALUE_STRUCT record(std::uint16_t seq)
{
    _FLASH_SAVE_VALUE_STRUCT r;
    r.seq = seq;
    r.yoil = 3;
    r.value = 1;
    r.year = 126;
    r.month = 12;
    r.day = 12;
    r.hour = 15;
    r.minute = 31;
    r.second = seq % 60;
    r.lat_ddmm = 3733;
    r.lat_frac = 1234;
    r.lon_dddmm = 12658;
    r.lon_frac = 9876;
    r.cur_speed = 62;
    r.driving_distance = 1234 + seq;
    r.max_speed = 98;
    r.gsensor_x = 256;
    r.gsensor_y = -128;
    r.gsensor_z = -256;
    r.battery = 124;
    return r;
}

// A 12-byte header counting `count`, then `present` records.
QByteArray driveFile(std::uint32_t count, int present)
{
    QByteArray bytes(12, '\0');
    for (int i = 0; i < 4; ++i)
        bytes[i] = char((count >> (8 * i)) & 0xff);
    for (int i = 0; i < present; ++i) {
        QByteArray one(qsizetype(_FLASH_SAVE_VALUE_STRUCT::kSize), '\0');
        record(std::uint16_t(i))
            .toBytes(
                std::span(reinterpret_cast<std::uint8_t *>(one.data()), std::size_t(one.size())));
        bytes += one;
    }
    return bytes;
}

} // namespace

// Small files in the recorder's layout, and damaged ones: cut inside a record,
// a count far beyond the file, no records, and a header cut short. A record
// with no fix and one with extreme values steer the cells down their odd paths.
QList<QByteArray> driveRecordSeeds()
{
    QByteArray odd = driveFile(2, 0);
    _FLASH_SAVE_VALUE_STRUCT noFix;
    QByteArray extreme(qsizetype(_FLASH_SAVE_VALUE_STRUCT::kSize), '\xff');
    QByteArray zero(qsizetype(_FLASH_SAVE_VALUE_STRUCT::kSize), '\0');
    noFix.toBytes(std::span(reinterpret_cast<std::uint8_t *>(zero.data()), zero.size()));
    odd += zero + extreme;

    return {
        driveFile(3, 3),
        driveFile(3, 3).chopped(17),
        driveFile(0xffffffff, 2),
        driveFile(0, 0),
        driveFile(0, 2),
        driveFile(1, 1).left(7),
        odd,
    };
}
