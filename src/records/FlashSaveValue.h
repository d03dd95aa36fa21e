#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

// One drive record as the recorder logs it in DrvInfo/nivo_000.drv: 40 bytes,
// little-endian, no padding. Fields keep the recorder's names; they are read
// at their byte offsets (see FlashSaveValue.cpp), never through a cast.
struct _FLASH_SAVE_VALUE_STRUCT
{
    static constexpr std::size_t kSize = 40;

    std::uint16_t seq = 0;
    std::uint8_t yoil = 0;  // weekday, 0 = Sunday .. 6 = Saturday
    std::uint8_t value = 0; // 1 = valid fix ("A"), anything else "V"
    std::uint8_t year = 0;  // years since 1900
    std::uint8_t month = 0;
    std::uint8_t day = 0;
    std::uint8_t hour = 0;
    std::uint8_t minute = 0;
    std::uint8_t second = 0;
    std::uint16_t lat_ddmm = 0;  // whole degrees × 100 + whole minutes
    std::uint16_t lat_frac = 0;  // ten-thousandths of a minute
    std::uint16_t lon_dddmm = 0; // whole degrees × 100 + whole minutes
    std::uint16_t lon_frac = 0;  // ten-thousandths of a minute
    std::uint16_t cur_speed = 0;
    std::uint32_t driving_distance = 0; // tenths
    std::uint32_t reserved1 = 0;
    std::uint16_t max_speed = 0;
    std::int8_t reserved2 = 0;
    std::int8_t reserved3 = 0;
    std::int16_t gsensor_x = 0; // 1/256 g
    std::int16_t gsensor_y = 0;
    std::int16_t gsensor_z = 0;
    std::int16_t battery = 0; // tenths of a volt

    // `bytes` must hold at least kSize bytes.
    static _FLASH_SAVE_VALUE_STRUCT fromBytes(std::span<const std::uint8_t> bytes);
    // Writes the record into the first kSize bytes of `bytes` (test fixtures).
    void toBytes(std::span<std::uint8_t> bytes) const;
};
