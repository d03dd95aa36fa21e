/*
 * Converts one drive record between its 40 raw bytes and the struct's fields, one field at a time
 * at fixed offsets. fromBytes reads each field with ByteReader::peekAt and toBytes writes the same
 * fields at the same offsets with ByteWriter::putAt. Both directions share the offset table below,
 * so a record that is written and then read gives back equal fields. The static_assert ties the
 * last offset to kSize.
 */
#include "records/FlashSaveValue.h"

#include "common/ByteReader.h"

#include <cassert>

namespace {

// Offsets of the recorder's record; the last field ends at byte 40.
constexpr std::size_t kSeq = 0;
// seq is a two-byte field at offset 0, so the weekday byte starts at 2.
constexpr std::size_t kYoil = 2;
constexpr std::size_t kValue = 3;
// Year through second are single bytes that follow each other, at offsets 4 through 9.
constexpr std::size_t kYear = 4;
constexpr std::size_t kMonth = 5;
constexpr std::size_t kDay = 6;
constexpr std::size_t kHour = 7;
constexpr std::size_t kMinute = 8;
constexpr std::size_t kSecond = 9;
// Each coordinate is two two-byte halves: the latitude's whole part at 10 and its fraction at 12,
// then the longitude's whole part at 14 and its fraction at 16.
constexpr std::size_t kLatDdmm = 10;
constexpr std::size_t kLatFrac = 12;
constexpr std::size_t kLonDddmm = 14;
constexpr std::size_t kLonFrac = 16;
constexpr std::size_t kCurSpeed = 18;
// driving_distance takes the four bytes 20 to 23, so reserved1 starts at 24 and ends at 27.
constexpr std::size_t kDrivingDistance = 20;
constexpr std::size_t kReserved1 = 24;
constexpr std::size_t kMaxSpeed = 28;
// max_speed takes bytes 28 and 29, and the two one-byte reserved fields sit at 30 and 31.
constexpr std::size_t kReserved2 = 30;
constexpr std::size_t kReserved3 = 31;
// The three g-sensor axes are two bytes each, at 32, 34 and 36.
constexpr std::size_t kGsensorX = 32;
constexpr std::size_t kGsensorY = 34;
constexpr std::size_t kGsensorZ = 36;
constexpr std::size_t kBattery = 38;
// The battery field takes bytes 38 and 39, so 38 + 2 = 40 = kSize. Moving the last field or
// changing kSize without the other stops compilation.
static_assert(kBattery + sizeof(std::int16_t) == _FLASH_SAVE_VALUE_STRUCT::kSize);

} // namespace

// Each field is read from its own offset, so the struct's in-memory layout and any padding play no
// part.
_FLASH_SAVE_VALUE_STRUCT _FLASH_SAVE_VALUE_STRUCT::fromBytes(std::span<const std::uint8_t> bytes)
{
    // This is the caller's precondition: a shorter span would be read past its end. The assert is
    // compiled out when NDEBUG is defined.
    assert(bytes.size() >= kSize);
    _FLASH_SAVE_VALUE_STRUCT r;
    r.seq = ByteReader::peekAt<std::uint16_t>(bytes, kSeq);
    r.yoil = ByteReader::peekAt<std::uint8_t>(bytes, kYoil);
    r.value = ByteReader::peekAt<std::uint8_t>(bytes, kValue);
    r.year = ByteReader::peekAt<std::uint8_t>(bytes, kYear);
    r.month = ByteReader::peekAt<std::uint8_t>(bytes, kMonth);
    r.day = ByteReader::peekAt<std::uint8_t>(bytes, kDay);
    r.hour = ByteReader::peekAt<std::uint8_t>(bytes, kHour);
    r.minute = ByteReader::peekAt<std::uint8_t>(bytes, kMinute);
    r.second = ByteReader::peekAt<std::uint8_t>(bytes, kSecond);
    r.lat_ddmm = ByteReader::peekAt<std::uint16_t>(bytes, kLatDdmm);
    r.lat_frac = ByteReader::peekAt<std::uint16_t>(bytes, kLatFrac);
    r.lon_dddmm = ByteReader::peekAt<std::uint16_t>(bytes, kLonDddmm);
    r.lon_frac = ByteReader::peekAt<std::uint16_t>(bytes, kLonFrac);
    r.cur_speed = ByteReader::peekAt<std::uint16_t>(bytes, kCurSpeed);
    r.driving_distance = ByteReader::peekAt<std::uint32_t>(bytes, kDrivingDistance);
    r.reserved1 = ByteReader::peekAt<std::uint32_t>(bytes, kReserved1);
    r.max_speed = ByteReader::peekAt<std::uint16_t>(bytes, kMaxSpeed);
    // The two reserved bytes are read as signed values, matching their int8_t fields.
    r.reserved2 = ByteReader::peekAt<std::int8_t>(bytes, kReserved2);
    r.reserved3 = ByteReader::peekAt<std::int8_t>(bytes, kReserved3);
    r.gsensor_x = ByteReader::peekAt<std::int16_t>(bytes, kGsensorX);
    r.gsensor_y = ByteReader::peekAt<std::int16_t>(bytes, kGsensorY);
    r.gsensor_z = ByteReader::peekAt<std::int16_t>(bytes, kGsensorZ);
    r.battery = ByteReader::peekAt<std::int16_t>(bytes, kBattery);
    return r;
}

// This mirrors fromBytes field for field. The offsets cover bytes 0 to 39 with no gap, so every
// byte of the record is set and nothing past kSize is written.
void _FLASH_SAVE_VALUE_STRUCT::toBytes(std::span<std::uint8_t> bytes) const
{
    assert(bytes.size() >= kSize);
    ByteWriter::putAt(bytes, kSeq, seq);
    ByteWriter::putAt(bytes, kYoil, yoil);
    ByteWriter::putAt(bytes, kValue, value);
    ByteWriter::putAt(bytes, kYear, year);
    ByteWriter::putAt(bytes, kMonth, month);
    ByteWriter::putAt(bytes, kDay, day);
    ByteWriter::putAt(bytes, kHour, hour);
    ByteWriter::putAt(bytes, kMinute, minute);
    ByteWriter::putAt(bytes, kSecond, second);
    ByteWriter::putAt(bytes, kLatDdmm, lat_ddmm);
    ByteWriter::putAt(bytes, kLatFrac, lat_frac);
    ByteWriter::putAt(bytes, kLonDddmm, lon_dddmm);
    ByteWriter::putAt(bytes, kLonFrac, lon_frac);
    ByteWriter::putAt(bytes, kCurSpeed, cur_speed);
    ByteWriter::putAt(bytes, kDrivingDistance, driving_distance);
    ByteWriter::putAt(bytes, kReserved1, reserved1);
    ByteWriter::putAt(bytes, kMaxSpeed, max_speed);
    ByteWriter::putAt(bytes, kReserved2, reserved2);
    ByteWriter::putAt(bytes, kReserved3, reserved3);
    ByteWriter::putAt(bytes, kGsensorX, gsensor_x);
    ByteWriter::putAt(bytes, kGsensorY, gsensor_y);
    ByteWriter::putAt(bytes, kGsensorZ, gsensor_z);
    ByteWriter::putAt(bytes, kBattery, battery);
}
