#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

// The two fixed-layout records the recorder stores inside its AVI files, and
// the small value types that carry one recording's telemetry. The records are
// little-endian and byte-packed in the file; in memory they are plain structs
// converted field by field at their offsets (never through a cast of bytes).

struct _SYSTEMTIME
{
    std::uint16_t wYear = 0;
    std::uint16_t wMonth = 0;
    std::uint16_t wDayOfWeek = 0;
    std::uint16_t wDay = 0;
    std::uint16_t wHour = 0;
    std::uint16_t wMinute = 0;
    std::uint16_t wSecond = 0;
    std::uint16_t wMilliseconds = 0;
    bool operator==(const _SYSTEMTIME &) const = default;
};

struct _PAIR
{
    std::uint8_t first = 0;
    std::uint8_t second = 0;
    bool operator==(const _PAIR &) const = default;
};

// One GPS record: a 48-byte header and its NMEA text. The in-memory record is
// always 558 bytes long, filled from the file position of the record onward;
// the text begins at offset 48, which is 7 bytes into RawData.
struct _AVI_GPS_DATA_T
{
    static constexpr std::size_t kSize = 558;
    static constexpr std::size_t kHeaderSize = 48;
    static constexpr std::size_t kTextOffset = 48;
    static constexpr std::size_t kMaxTextLength = kSize - kTextOffset; // 510

    std::int64_t nTimestamp = 0;        // 0: milliseconds, same clock as the G-sensor
    std::uint32_t dwExtLength = 0;      // 8: bytes of NMEA text at offset 48
    std::int32_t nQualityIndicator = 0; // 12
    double fLatitude = 0;               // 16: ddmm.mmmm
    double fLongitude = 0;              // 24: dddmm.mmmm
    double fSpeed = 0;                  // 32: in the unit KM marks
    char KM = 0;                        // 40: '1' mi/h, anything else km/h
    std::array<char, 511> RawData{};    // 41
    std::uint32_t distance = 0;         // 552
    char NS = 0;                        // 556
    char EW = 0;                        // 557

    // The NMEA text area (offset 48, 510 bytes).
    char *text() { return RawData.data() + (kTextOffset - 41); }
    const char *text() const { return RawData.data() + (kTextOffset - 41); }

    static _AVI_GPS_DATA_T fromBytes(std::span<const std::uint8_t, kSize> bytes);
    void toBytes(std::span<std::uint8_t, kSize> bytes) const;
};
static_assert(8 + 4 + 4 + 8 + 8 + 8 + 1 + 511 + 4 + 1 + 1 == _AVI_GPS_DATA_T::kSize);

struct _AVI_GSENSOR_DATA_T
{
    static constexpr std::size_t kSize = 24;

    std::int64_t nTimestamp = 0;   // 0: milliseconds
    std::int32_t xAxis = 0;        // 8: 1/256 g
    std::int32_t yAxis = 0;        // 12
    std::int32_t zAxis = 0;        // 16
    std::int32_t nTemperature = 0; // 20

    static _AVI_GSENSOR_DATA_T fromBytes(std::span<const std::uint8_t, kSize> bytes);
    void toBytes(std::span<std::uint8_t, kSize> bytes) const;
    bool operator==(const _AVI_GSENSOR_DATA_T &) const = default;
};
static_assert(8 + 4 + 4 + 4 + 4 == _AVI_GSENSOR_DATA_T::kSize);

// Owner of one GPS record. Copies share one immutable record, so that the
// many G-sensor samples paired with one GPS record cost a pointer each.
class ORVAviGpsData
{
public:
    ORVAviGpsData();
    explicit ORVAviGpsData(const _AVI_GPS_DATA_T &data);
    static ORVAviGpsData aviGpsDataWithData(const _AVI_GPS_DATA_T &data);

    const _AVI_GPS_DATA_T &data() const { return *m_data; }
    void setData(const _AVI_GPS_DATA_T &data);

private:
    std::shared_ptr<const _AVI_GPS_DATA_T> m_data;
};

class ORVAviGSensorData
{
public:
    ORVAviGSensorData() = default;
    explicit ORVAviGSensorData(const _AVI_GSENSOR_DATA_T &data) : m_data(data) {}
    static ORVAviGSensorData aviGSensorDataWithData(const _AVI_GSENSOR_DATA_T &data)
    {
        return ORVAviGSensorData(data);
    }

    const _AVI_GSENSOR_DATA_T &data() const { return m_data; }
    void setData(const _AVI_GSENSOR_DATA_T &data) { m_data = data; }

private:
    _AVI_GSENSOR_DATA_T m_data;
};

// One accelerometer sample in g.
class ORVGSensor
{
public:
    ORVGSensor() = default;
    ORVGSensor(float x, float y, float z) : _x(x), _y(y), _z(z) {}
    static ORVGSensor initWithXyz(float x, float y, float z) { return ORVGSensor(x, y, z); }
    // The sample of a G-sensor record: each axis as a float, times 1/256.
    static ORVGSensor fromRecord(const _AVI_GSENSOR_DATA_T &record)
    {
        constexpr float kScale = 0.00390625f;
        return ORVGSensor(static_cast<float>(record.xAxis) * kScale,
                          static_cast<float>(record.yAxis) * kScale,
                          static_cast<float>(record.zAxis) * kScale);
    }
    void updateFromObject(const ORVGSensor &other) { *this = other; }

    float x() const { return _x; }
    float y() const { return _y; }
    float z() const { return _z; }
    void setX(float v) { _x = v; }
    void setY(float v) { _y = v; }
    void setZ(float v) { _z = v; }

private:
    float _x = 0;
    float _y = 0;
    float _z = 0;
};
