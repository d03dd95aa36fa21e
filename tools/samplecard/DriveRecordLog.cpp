/*
 * Builds the drive record file in memory by replaying the sample drive one second at a time.
 * Before each step it notes the position, then advances the drive a second using a throwaway
 * telemetry builder. Speed, distance and acceleration are derived from that move. Each second
 * becomes one record written at its slot after the header, whose first four bytes hold the record
 * count.
 */
#include "DriveRecordLog.h"

#include "AviTelemetryWriter.h"

#include "common/ByteReader.h"
#include "records/FlashSaveValue.h"
#include "records/ORVFlashDataFile.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// ddmm.mmmm as the recorder splits it: ddmm and ten-thousandths of a minute.
void split(double nmea, std::uint16_t *ddmm, std::uint16_t *frac)
{
    // For example, 3742.1234 gives 37421234 ten-thousandths, which splits into 3742 and 1234.
    const auto tenThousandths = std::llround(nmea * 10000);
    *ddmm = std::uint16_t(tenThousandths / 10000);
    *frac = std::uint16_t(tenThousandths % 10000);
}

std::int16_t toSensor(double g)
{
    // 256 counts per g, so 0.5 g becomes 128; values beyond about ±128 g saturate at the int16
    // limits.
    return std::int16_t(std::clamp(std::lround(g * 256), -32768L, 32767L));
}

} // namespace

QByteArray DriveRecordLog::fileBytes(int seconds)
{
    // A negative count gives a header-only file whose count is 0.
    seconds = std::max(seconds, 0);
    QByteArray bytes(qsizetype(ORVFlashDataFile::kHeaderSize +
                               std::size_t(seconds) * _FLASH_SAVE_VALUE_STRUCT::kSize),
                     '\0');
    auto out = std::span(reinterpret_cast<std::uint8_t *>(bytes.data()), std::size_t(bytes.size()));
    ByteWriter::putAt(out, 0, std::uint32_t(seconds));

    avi::Drive drive;
    double kmh = -1; // none yet: the first second shows no acceleration
    double metresDriven = 0;
    double heading = drive.heading;
    constexpr std::uint32_t kOdometer = 48213; // tenths of a kilometre already on the car
    std::uint16_t maxSpeed = 0;
    for (int s = 0; s < seconds; ++s) {
        const double lat0 = avi::nmeaToDegrees(drive.latitude);
        const double lon0 = avi::nmeaToDegrees(drive.longitude);
        const QDateTime t = drive.utc; // the time of this second's fix
        avi::TelemetryBuilder unused;
        avi::driveOn(unused, drive, 1);

        const double north = (avi::nmeaToDegrees(drive.latitude) - lat0) * avi::kMetresPerDegree;
        const double east = (avi::nmeaToDegrees(drive.longitude) - lon0) * avi::kMetresPerDegree *
                            std::cos(lat0 * std::numbers::pi / 180);
        const double metres = std::hypot(north, east);
        // Metres moved in one second are metres per second, and times 3.6 that is km/h, so 10 m
        // gives 36 km/h.
        const double newKmh = metres * 3.6;
        // std::remainder folds the heading change into -180..180 degrees, so a turn from 350 to 10
        // is +20, not -340.
        const double turn = std::remainder(drive.heading - heading, 360.0) * std::numbers::pi / 180;
        metresDriven += metres;
        if (kmh < 0)
            kmh = newKmh;

        _FLASH_SAVE_VALUE_STRUCT r;
        r.seq = std::uint16_t(s + 1);
        r.yoil = std::uint8_t(t.date().dayOfWeek() % 7); // Sunday is 0
        r.value = 1;
        r.year = std::uint8_t(t.date().year() - 1900);
        r.month = std::uint8_t(t.date().month());
        r.day = std::uint8_t(t.date().day());
        r.hour = std::uint8_t(t.time().hour());
        r.minute = std::uint8_t(t.time().minute());
        r.second = std::uint8_t(t.time().second());
        split(drive.latitude, &r.lat_ddmm, &r.lat_frac);
        split(drive.longitude, &r.lon_dddmm, &r.lon_frac);
        r.cur_speed = std::uint16_t(std::lround(newKmh));
        maxSpeed = std::max(maxSpeed, r.cur_speed);
        r.max_speed = maxSpeed;
        // metresDriven / 100 is in tenths of a kilometre, so 250 m adds 3 after rounding.
        r.driving_distance = kOdometer + std::uint32_t(std::lround(metresDriven / 100));
        // Sideways g is speed in m/s times the turn in radians per second, over 9.81. Forward g is
        // the change in speed over the second, which is 0 on the first second because kmh was set
        // to newKmh.
        r.gsensor_x = toSensor(newKmh / 3.6 * turn / 9.81);
        r.gsensor_y = toSensor((newKmh - kmh) / 3.6 / 9.81);
        r.gsensor_z = 256;
        // 124, and 125 on every fifth second (s = 4, 9, ...).
        r.battery = std::int16_t(124 + (s % 5 == 4 ? 1 : 0));
        r.toBytes(out.subspan(ORVFlashDataFile::kHeaderSize + std::size_t(s) * r.kSize));
        kmh = newKmh;
        heading = drive.heading;
    }
    return bytes;
}
