/*
 * Holds one GPS fix as plain values: twelve satellite channel pairs, twelve used-satellite bytes,
 * hemisphere letters, sentence flags and counts, dilutions of precision, position, speed, course
 * and time, each behind a getter and setter that do no checking. Because every member is a plain
 * value, assignment copies the whole fix; clear and duplicate both rely on this. The walk over a
 * recording keeps one of these as the parser's running fix and appends a duplicate of it after
 * each "$G" line, so a later sentence never changes a snapshot already stored.
 */
#pragma once

#include "telemetry/TelemetryRecords.h"

#include <array>
#include <cstdint>

// The NMEA parser's running fix, and the snapshot of it stored per sentence.
class ORVGpsData
{
public:
    ORVGpsData() = default;

    // Assigning a default-built object puts every field back to its in-class default, including
    // 'N' and 'E' for the hemispheres.
    void clear() { *this = ORVGpsData(); }
    void updateFromObject(const ORVGpsData &other);
    // A full copy made by plain assignment; nothing in it is shared with this object.
    ORVGpsData duplicate() const;
    // The defaulted comparison compares every member in declaration order, both arrays included.
    bool operator==(const ORVGpsData &) const = default;

    // Arrays, index 0 to 11; the caller keeps the index in range.
    _PAIR SVonChannelAtIndex(int index) const { return _SVonChannel[index]; }
    void setSVonChannel(_PAIR pair, int index) { _SVonChannel[index] = pair; }
    void setSVonChannelWithFirstSecond(std::uint8_t first, std::uint8_t second, int index)
    {
        _SVonChannel[index] = {first, second};
    }
    // Changes only the first byte of the pair; the second keeps its value, so the two halves can
    // be set at separate steps.
    void setSVonChannelWithFirst(std::uint8_t first, int index)
    {
        _SVonChannel[index].first = first;
    }
    // Changes only the second byte of the pair and keeps the first.
    void setSVonChannelWithSecond(std::uint8_t second, int index)
    {
        _SVonChannel[index].second = second;
    }
    std::uint8_t SatelliteUsedAtIndex(int index) const { return _SatelliteUsed[index]; }
    void setSatelliteUsed(std::uint8_t value, int index) { _SatelliteUsed[index] = value; }

    char NS() const { return _NS; }
    void setNS(char v) { _NS = v; }
    char EW() const { return _EW; }
    void setEW(char v) { _EW = v; }
    std::uint8_t Enable_GNGNS() const { return _Enable_GNGNS; }
    void setEnable_GNGNS(std::uint8_t v) { _Enable_GNGNS = v; }
    std::uint8_t Enable_GNGSA() const { return _Enable_GNGSA; }
    void setEnable_GNGSA(std::uint8_t v) { _Enable_GNGSA = v; }
    std::uint8_t Cnt_GNGSA() const { return _Cnt_GNGSA; }
    void setCnt_GNGSA(std::uint8_t v) { _Cnt_GNGSA = v; }
    std::uint32_t SatelliteCount() const { return _SatelliteCount; }
    void setSatelliteCount(std::uint32_t v) { _SatelliteCount = v; }
    std::uint32_t SatelliteUsedCount() const { return _SatelliteUsedCount; }
    void setSatelliteUsedCount(std::uint32_t v) { _SatelliteUsedCount = v; }
    std::uint32_t SatelliteUsedCount_GPS() const { return _SatelliteUsedCount_GPS; }
    void setSatelliteUsedCount_GPS(std::uint32_t v) { _SatelliteUsedCount_GPS = v; }
    std::uint32_t SatelliteUsedCount_GLONASS() const { return _SatelliteUsedCount_GLONASS; }
    void setSatelliteUsedCount_GLONASS(std::uint32_t v) { _SatelliteUsedCount_GLONASS = v; }
    double PDOP() const { return _PDOP; }
    void setPDOP(double v) { _PDOP = v; }
    double HDOP() const { return _HDOP; }
    void setHDOP(double v) { _HDOP = v; }
    double VDOP() const { return _VDOP; }
    void setVDOP(double v) { _VDOP = v; }
    double Latitude() const { return _Latitude; }
    void setLatitude(double v) { _Latitude = v; }
    double Longitude() const { return _Longitude; }
    void setLongitude(double v) { _Longitude = v; }
    double SpeedOverGround() const { return _SpeedOverGround; }
    void setSpeedOverGround(double v) { _SpeedOverGround = v; }
    double CourseOverGround() const { return _CourseOverGround; }
    void setCourseOverGround(double v) { _CourseOverGround = v; }
    _SYSTEMTIME Now() const { return _Now; }
    void setNow(const _SYSTEMTIME &v) { _Now = v; }

private:
    // Twelve channels of two bytes each, zero until a setter fills them.
    std::array<_PAIR, 12> _SVonChannel{};
    std::array<std::uint8_t, 12> _SatelliteUsed{};
    // A fresh or cleared fix reports 'N' and 'E', not an empty letter.
    char _NS = 'N';
    char _EW = 'E';
    std::uint8_t _Enable_GNGNS = 0;
    std::uint8_t _Enable_GNGSA = 0;
    std::uint8_t _Cnt_GNGSA = 0;
    // Counts start at zero and are only ever changed through their setters.
    std::uint32_t _SatelliteCount = 0;
    std::uint32_t _SatelliteUsedCount = 0;
    std::uint32_t _SatelliteUsedCount_GPS = 0;
    std::uint32_t _SatelliteUsedCount_GLONASS = 0;
    double _PDOP = 0;
    double _HDOP = 0;
    double _VDOP = 0;
    double _Latitude = 0;
    double _Longitude = 0;
    double _SpeedOverGround = 0;
    double _CourseOverGround = 0;
    _SYSTEMTIME _Now;
};
