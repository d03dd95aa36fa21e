#include "telemetry/TelemetryReadout.h"

#include "common/PrintfNumber.h"
#include "telemetry/ORVBlackBoxData.h"

#include <algorithm>
#include <cmath>
#include <limits>

qsizetype TelemetryReadout::indexForPosition(double position, qsizetype count)
{
    if (count <= 0)
        return -1;
    // NaN and positions before the start select the first entry: a negative
    // index would read in front of the list.
    if (!(position > 0))
        return 0;
    if (position >= 1)
        return count - 1;
    const double n = double(count);
    auto k = qsizetype(position * n);
    // Positions come in as i / n (the player's fraction, orv-cli's rows), and
    // p × n can come out a hair below i (1 / 49 × 49), which would show the
    // entry before. Step up when the next boundary, computed as i / n, is reached.
    if (k + 1 < count && double(k + 1) / n <= position)
        ++k;
    return std::min(k, count - 1);
}

double TelemetryReadout::nmeaToDegrees(double value)
{
    const double hundreds = value / 100;
    const double degrees = std::trunc(hundreds);
    return degrees + (hundreds - degrees) * 100 / 60;
}

int TelemetryReadout::speedForDisplay(double speed, char km, bool mileDisplay)
{
    constexpr double kKilometresPerMile = 1.609344;
    constexpr double kMilesPerKilometre = 0.621371192;
    const bool milesPerHourData = km == '1';
    double value = speed;
    if (mileDisplay && !milesPerHourData)
        value *= kMilesPerKilometre;
    else if (!mileDisplay && milesPerHourData)
        value *= kKilometresPerMile;
    // A damaged record can carry NaN or a huge value; converting those to int
    // is undefined, so they are pinned first.
    if (std::isnan(value))
        return 0;
    value = std::trunc(value);
    if (value <= double(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    if (value >= double(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    return int(value);
}

TelemetryReadout::GSensor TelemetryReadout::gsensorAt(const QList<ORVGSensor> &samples,
                                                      double position)
{
    GSensor readout;
    readout.index = indexForPosition(position, samples.size());
    if (readout.index < 0)
        return readout;
    const ORVGSensor &sample = samples[readout.index];
    readout.present = true;
    readout.x = sample.x();
    readout.y = sample.y();
    readout.z = sample.z();
    return readout;
}

TelemetryReadout::GSensor TelemetryReadout::gsensorAt(const ORVBlackBoxData &data, double position)
{
    return gsensorAt(data.m_GSensors(), position);
}

TelemetryReadout::Gps TelemetryReadout::gpsAt(const QList<ORVAviGpsData> &records,
                                              const QList<ORVGpsData> &fixes, double position,
                                              bool mileDisplay)
{
    Gps readout;
    readout.mileDisplay = mileDisplay;

    readout.fixIndex = indexForPosition(position, fixes.size());
    if (readout.fixIndex >= 0) {
        const ORVGpsData &fix = fixes[readout.fixIndex];
        readout.hasFix = true;
        readout.hdop = fix.HDOP();
        readout.satellites = fix.SatelliteUsedCount();
    }

    readout.recordIndex = indexForPosition(position, records.size());
    if (readout.recordIndex >= 0) {
        const _AVI_GPS_DATA_T &record = records[readout.recordIndex].data();
        double latitude = std::fabs(record.fLatitude);
        double longitude = std::fabs(record.fLongitude);
        // The hemisphere is that of this recording's fix at the record's own
        // index, never a flag left over from an earlier recording. The fix list
        // has one entry per NMEA line and can be shorter than the record list
        // (four lines a second against ten samples); past its end the fix shown
        // at this position stands in, so a southern track does not turn north
        // halfway. Without any fix the position is shown north and east.
        const qsizetype hemisphereIndex =
            readout.recordIndex < fixes.size() ? readout.recordIndex : readout.fixIndex;
        if (hemisphereIndex >= 0) {
            const ORVGpsData &fix = fixes[hemisphereIndex];
            if (fix.NS() != 'N')
                latitude = -latitude;
            if (fix.EW() != 'E')
                longitude = -longitude;
        }
        readout.hasRecord = true;
        readout.latitude = nmeaToDegrees(latitude);
        readout.longitude = nmeaToDegrees(longitude);
        readout.speed = speedForDisplay(record.fSpeed, record.KM, mileDisplay);
    }
    return readout;
}

TelemetryReadout::Gps TelemetryReadout::gpsAt(const ORVBlackBoxData &data, double position,
                                              bool mileDisplay)
{
    return gpsAt(data.m_vGpsData(), data.m_NMEAs(), position, mileDisplay);
}

QString TelemetryReadout::axisText(char axis, float value)
{
    return QLatin1Char(axis) + QLatin1String(value > 0 ? "=+" : "=") +
           PrintfNumber::fixed(double(value), 2);
}

QString TelemetryReadout::latitudeText(const Gps &gps)
{
    return PrintfNumber::fixed(gps.latitude, 4);
}

QString TelemetryReadout::longitudeText(const Gps &gps)
{
    return PrintfNumber::fixed(gps.longitude, 4);
}

QString TelemetryReadout::speedText(const Gps &gps)
{
    return QString::number(gps.speed) + u' ' + speedUnit(gps.mileDisplay);
}

QString TelemetryReadout::speedUnit(bool mileDisplay)
{
    return mileDisplay ? QStringLiteral("Mi/h") : QStringLiteral("Km/h");
}

QString TelemetryReadout::hdopText(const Gps &gps)
{
    return PrintfNumber::fixed(gps.hdop, 1);
}

QString TelemetryReadout::satellitesText(const Gps &gps)
{
    return QString::number(gps.satellites);
}

QString TelemetryReadout::mapScript(const Gps &gps)
{
    if (!gps.hasRecord)
        return noGpsScript();
    return "setLatLag('" + PrintfNumber::fixed(gps.longitude, 6) + "','" +
           PrintfNumber::fixed(gps.latitude, 6) + "')";
}

QString TelemetryReadout::noGpsScript()
{
    return QStringLiteral("ORVDebug('GPS Data Count=Zero')");
}

QString TelemetryReadout::resetAxisText(char axis)
{
    return QLatin1Char(axis) + QStringLiteral("=+0.00");
}
