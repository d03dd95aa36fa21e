#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <array>
#include <cstdint>

// The configuration record's choice tables and the conversions between its
// numbers and what the settings pages offer, kept free of widgets so that the
// pages and orv-cli read a record the same way.
class SettingChoices
{
public:
    // Lookups of stored values; each gives its fallback for a value not in
    // its table, and the first match in table order otherwise.
    static int standbyIndex(qint64 seconds);          // fallback 2 (30 s)
    static int powerVoltageIndex(quint64 millivolts); // fallback 1 ("Auto")
    static int powerTimeIndex(quint64 hours);         // fallback 0 (unused)
    // The impact preset whose three thresholds are exactly x, y and z, else kCustomSegment.
    static int drivingPresetIndex(qint64 x, qint64 y, qint64 z);
    static int parkingPresetIndex(qint64 x, qint64 y, qint64 z);

    static constexpr int kCustomSegment = 5;
    // Standby time of each segment, seconds.
    static constexpr std::array<std::uint32_t, 9> kStandbySeconds = {0,   10,  30,  60, 120,
                                                                     180, 300, 420, 600};
    // Impact presets in hundredths of g, segment 0 (least sensitive) to 4.
    static constexpr std::array<int, 5> kDrivingX = {70, 60, 50, 40, 30};
    static constexpr std::array<int, 5> kDrivingYZ = {65, 55, 45, 35, 25};
    static constexpr std::array<int, 5> kParkingXYZ = {25, 20, 15, 12, 8};
    // Cut-off voltage of each item, millivolts (1 lets the recorder decide).
    static constexpr std::array<std::uint32_t, 12> kPowerVoltages = {
        0, 1, 10000, 11600, 11700, 11800, 11900, 12000, 12100, 12200, 12300, 12400};
    // Power-off timer of each item, hours.
    static constexpr std::array<std::uint32_t, 5> kPowerHours = {0, 12, 24, 36, 48};

    // A threshold in hundredths of g as the fields show it ("0.70").
    static QString thresholdText(qint64 hundredths);
    // The threshold a field stands for, in hundredths: its leading decimal
    // number (as the validator reads it, so "0.5abc" is 50), 0 when it holds
    // none or one too large for the record.
    static std::int32_t thresholdOfText(const QString &text);

    // The recorder's motion sensitivity of each segment, least to most sensitive.
    static constexpr std::array<std::uint32_t, 5> kMotionSensitivity = {65, 70, 90, 100, 130};
    // Segment shown for a stored sensitivity: a value not in the table shows 0.
    static int motionSensitivitySegment(quint64 value);

    // True when text holds only the printable ASCII characters "!" to "~"
    // (no blank), the only ones the recorder takes in its network name and
    // password. An empty text passes; the length checks come first.
    static bool validString(const QString &text);

    // The recorder's speaker volumes, one per segment, quiet to loud.
    static constexpr std::array<std::uint32_t, 3> kSpeakerVolumes{39, 51, 63};
    // The first segment loud enough for a stored volume; -1 above the loudest.
    static int speakerSegment(quint64 volume);

    // The time zone offsets the GPS page lists ("+09:00"); the record stores
    // the index into this list.
    static const QStringList &timeZoneTexts();

    // The recorder stores frames per second times 256.
    static constexpr std::uint32_t kFrameRate24 = 24 * 256;
    static constexpr std::uint32_t kFrameRate30 = 30 * 256;
    // Brightness runs from 124 in steps of 4, one step per segment.
    static constexpr std::uint32_t kBrightnessBase = 124;
    static constexpr std::uint32_t kBrightnessStep = 4;

    // What a stored number of the named field means, in plain English as the
    // pages offer it ("30 s", "1920 × 1080", "level 3"); empty for a field
    // whose number speaks for itself. A number the pages cannot show says how
    // they take it.
    static QString meaning(QStringView field, qint64 value);
};
