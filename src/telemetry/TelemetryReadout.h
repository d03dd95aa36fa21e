#pragma once

#include "telemetry/ORVGpsData.h"
#include "telemetry/TelemetryRecords.h"

#include <QList>
#include <QString>

#include <cstdint>

class ORVBlackBoxData;

// What the telemetry display shows at one play position (0.0 to 1.0), worked
// out from the extracted lists without any widget, so that the main window and
// orv-cli show the same numbers. The window stays a thin shell: it asks for the
// readout at the new position, keeps a field's text when the readout has no
// value for it, and otherwise sets the texts made here.
class TelemetryReadout
{
public:
    struct GSensor
    {
        bool present = false; // false: no samples; the X, Y and Z fields keep their texts
        qsizetype index = -1; // into m_GSensors
        float x = 0;
        float y = 0;
        float z = 0;
    };

    struct Gps
    {
        // false: the map page gets noGpsScript(); speed, latitude and longitude keep their texts
        bool hasRecord = false;
        qsizetype recordIndex = -1; // into m_vGpsData
        double latitude = 0;        // signed decimal degrees
        double longitude = 0;
        int speed = 0; // in the display unit, truncated towards zero
        bool mileDisplay = false;

        bool hasFix = false;     // false: HDOP and satellites keep their texts
        qsizetype fixIndex = -1; // into m_NMEAs
        double hdop = 0;
        std::uint32_t satellites = 0;
    };

    // k = trunc(p × count), kept within 0 .. count − 1; -1 for an empty list.
    static qsizetype indexForPosition(double position, qsizetype count);

    // ddmm.mmmm (degrees × 100 + minutes) to decimal degrees; the sign is kept.
    static double nmeaToDegrees(double value);

    // The record's speed in the display unit: KM '1' marks mi/h, anything else km/h.
    static int speedForDisplay(double speed, char km, bool mileDisplay);

    static GSensor gsensorAt(const QList<ORVGSensor> &samples, double position);
    static GSensor gsensorAt(const ORVBlackBoxData &data, double position);

    static Gps gpsAt(const QList<ORVAviGpsData> &records, const QList<ORVGpsData> &fixes,
                     double position, bool mileDisplay);
    static Gps gpsAt(const ORVBlackBoxData &data, double position, bool mileDisplay);

    // "X=+0.25", "Y=-1.50", "Z=0.00": a plus sign only above zero.
    static QString axisText(char axis, float value);
    static QString latitudeText(const Gps &gps);   // "%.4f"
    static QString longitudeText(const Gps &gps);  // "%.4f"
    static QString speedText(const Gps &gps);      // "62 Km/h", "31 Mi/h"
    static QString speedUnit(bool mileDisplay);    // "Km/h" or "Mi/h"
    static QString hdopText(const Gps &gps);       // "%.1f"
    static QString satellitesText(const Gps &gps); // the count in decimal
    // The map page call for this readout: setLatLag with the longitude first,
    // or the no-data call when the recording has no GPS records.
    static QString mapScript(const Gps &gps);
    static QString noGpsScript();

    // The texts the fields take when a recording starts.
    static QString resetAxisText(char axis); // "X=+0.00"
    static QString resetText() { return QString(); }
};
