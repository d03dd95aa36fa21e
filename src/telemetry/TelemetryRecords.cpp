/*
 * Converts the recorder's two packed telemetry records between their raw byte images and in-memory
 * structs, one field at a time at a fixed offset, using ByteReader and ByteWriter. The offset
 * tables below, checked by static_asserts, give every byte of a record to exactly one field, so
 * fromBytes and toBytes cover all 558 or 24 bytes. ORVAviGpsData keeps a GPS record behind a
 * shared pointer to const, so copies share the record and setData replaces it.
 */
#include "telemetry/TelemetryRecords.h"

#include "common/ByteReader.h"

#include <cstring>

namespace {

// Byte offsets of the GPS record's fields.
constexpr std::size_t kGpsTimestamp = 0;
constexpr std::size_t kGpsExtLength = 8;
constexpr std::size_t kGpsQuality = 12;
constexpr std::size_t kGpsLatitude = 16;
constexpr std::size_t kGpsLongitude = 24;
constexpr std::size_t kGpsSpeed = 32;
constexpr std::size_t kGpsKM = 40;
// RawData runs from byte 41 through byte 551, which is 511 bytes; the first static_assert checks
// that length against the array.
constexpr std::size_t kGpsRawData = 41;
constexpr std::size_t kGpsDistance = 552;
constexpr std::size_t kGpsNS = 556;
constexpr std::size_t kGpsEW = 557;
// If a struct field is added or resized, these asserts stop the build rather than letting the
// offsets drift out of step.
static_assert(kGpsRawData + std::tuple_size_v<decltype(_AVI_GPS_DATA_T::RawData)> == kGpsDistance);
static_assert(kGpsEW + 1 == _AVI_GPS_DATA_T::kSize);
// The text begins inside RawData, 7 bytes in.
static_assert(_AVI_GPS_DATA_T::kTextOffset > kGpsRawData &&
              _AVI_GPS_DATA_T::kTextOffset < kGpsDistance);

// Byte offsets of the G-sensor record's fields.
constexpr std::size_t kGsTimestamp = 0;
// The G-sensor record is an 8-byte timestamp followed by four 4-byte integers, ending at byte 24.
constexpr std::size_t kGsX = 8;
constexpr std::size_t kGsY = 12;
constexpr std::size_t kGsZ = 16;
constexpr std::size_t kGsTemperature = 20;
static_assert(kGsTemperature + 4 == _AVI_GSENSOR_DATA_T::kSize);

// The function-local static is built on the first call, with initialisation the language makes
// thread-safe, and lasts until exit; callers copy the shared_ptr from the returned reference.
const std::shared_ptr<const _AVI_GPS_DATA_T> &zeroGpsRecord()
{
    // Every default-made owner shares this one record instead of allocating 558 bytes.
    static const auto zero = std::make_shared<const _AVI_GPS_DATA_T>();
    return zero;
}

} // namespace

_AVI_GPS_DATA_T _AVI_GPS_DATA_T::fromBytes(std::span<const std::uint8_t, kSize> bytes)
{
    _AVI_GPS_DATA_T r;
    // The span has a static extent of kSize, so a caller must hand over exactly 558 bytes; each
    // peekAt reads its value at the given byte offset.
    r.nTimestamp = ByteReader::peekAt<std::int64_t>(bytes, kGpsTimestamp);
    r.dwExtLength = ByteReader::peekAt<std::uint32_t>(bytes, kGpsExtLength);
    r.nQualityIndicator = ByteReader::peekAt<std::int32_t>(bytes, kGpsQuality);
    r.fLatitude = ByteReader::peekAt<double>(bytes, kGpsLatitude);
    r.fLongitude = ByteReader::peekAt<double>(bytes, kGpsLongitude);
    r.fSpeed = ByteReader::peekAt<double>(bytes, kGpsSpeed);
    r.KM = ByteReader::peekAt<char>(bytes, kGpsKM);
    // The array is copied whole, including bytes 41 to 47 that come before the NMEA text, which
    // starts at index 7.
    std::memcpy(r.RawData.data(), bytes.data() + kGpsRawData, r.RawData.size());
    r.distance = ByteReader::peekAt<std::uint32_t>(bytes, kGpsDistance);
    r.NS = ByteReader::peekAt<char>(bytes, kGpsNS);
    r.EW = ByteReader::peekAt<char>(bytes, kGpsEW);
    return r;
}

// Because the offsets cover the whole record, every byte of the caller's 558-byte span is
// overwritten.
void _AVI_GPS_DATA_T::toBytes(std::span<std::uint8_t, kSize> bytes) const
{
    ByteWriter::putAt(bytes, kGpsTimestamp, nTimestamp);
    ByteWriter::putAt(bytes, kGpsExtLength, dwExtLength);
    ByteWriter::putAt(bytes, kGpsQuality, nQualityIndicator);
    ByteWriter::putAt(bytes, kGpsLatitude, fLatitude);
    ByteWriter::putAt(bytes, kGpsLongitude, fLongitude);
    ByteWriter::putAt(bytes, kGpsSpeed, fSpeed);
    ByteWriter::putAt(bytes, kGpsKM, KM);
    std::memcpy(bytes.data() + kGpsRawData, RawData.data(), RawData.size());
    ByteWriter::putAt(bytes, kGpsDistance, distance);
    ByteWriter::putAt(bytes, kGpsNS, NS);
    ByteWriter::putAt(bytes, kGpsEW, EW);
}

_AVI_GSENSOR_DATA_T _AVI_GSENSOR_DATA_T::fromBytes(std::span<const std::uint8_t, kSize> bytes)
{
    _AVI_GSENSOR_DATA_T r;
    r.nTimestamp = ByteReader::peekAt<std::int64_t>(bytes, kGsTimestamp);
    r.xAxis = ByteReader::peekAt<std::int32_t>(bytes, kGsX);
    r.yAxis = ByteReader::peekAt<std::int32_t>(bytes, kGsY);
    r.zAxis = ByteReader::peekAt<std::int32_t>(bytes, kGsZ);
    r.nTemperature = ByteReader::peekAt<std::int32_t>(bytes, kGsTemperature);
    return r;
}

void _AVI_GSENSOR_DATA_T::toBytes(std::span<std::uint8_t, kSize> bytes) const
{
    ByteWriter::putAt(bytes, kGsTimestamp, nTimestamp);
    ByteWriter::putAt(bytes, kGsX, xAxis);
    ByteWriter::putAt(bytes, kGsY, yAxis);
    ByteWriter::putAt(bytes, kGsZ, zAxis);
    ByteWriter::putAt(bytes, kGsTemperature, nTemperature);
}

// A default-made owner holds an all-zero record without allocating one of its own.
ORVAviGpsData::ORVAviGpsData() : m_data(zeroGpsRecord()) {}

// The record is copied into a new heap allocation that belongs to this owner and to its copies.
ORVAviGpsData::ORVAviGpsData(const _AVI_GPS_DATA_T &data)
    : m_data(std::make_shared<const _AVI_GPS_DATA_T>(data))
{}

ORVAviGpsData ORVAviGpsData::aviGpsDataWithData(const _AVI_GPS_DATA_T &data)
{
    return ORVAviGpsData(data);
}

void ORVAviGpsData::setData(const _AVI_GPS_DATA_T &data)
{
    // A new record rather than a write through the shared one: other copies keep theirs.
    m_data = std::make_shared<const _AVI_GPS_DATA_T>(data);
}
