/*
 * Maps raw settings-record values to control positions and readable descriptions. Index lookups
 * search fixed tables and fall back to a set position when a value is not listed. Preset lookups
 * compare the three g-sensor axes. Text helpers turn thresholds to and from hundredths of a g.
 * meaning() picks a description by field name and, for values no control offers, says how they are
 * shown.
 */
#include "settings/SettingChoices.h"

#include "common/PrintfNumber.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace {

// Linear search for the first entry that equals value once widened to qint64, or -1; with
// duplicates, the first one wins.
template <typename T, std::size_t N> int indexOf(const std::array<T, N> &table, qint64 value)
{
    for (std::size_t i = 0; i < N; ++i)
        if (qint64(table[i]) == value)
            return int(i);
    return -1;
}

// Turns a zero-based segment into a one-based name: 0 gives "level 1" and 4 gives "level 5".
QString level(qint64 segment)
{
    return QStringLiteral("level %1").arg(segment + 1);
}

// A negative or past-the-end index gives "not offered", so callers can pass raw record values
// unchecked.
QString listed(const QStringList &names, qint64 index)
{
    return index >= 0 && index < names.size() ? names[index] : QStringLiteral("not offered");
}

// Below a minute it shows seconds, otherwise whole minutes truncated: 30 gives "30 s" and 90 gives
// "1 min".
QString standbyText(std::uint32_t seconds)
{
    if (seconds == 0)
        return QStringLiteral("off");
    return seconds < 60 ? QStringLiteral("%1 s").arg(seconds)
                        : QStringLiteral("%1 min").arg(seconds / 60);
}

// 0 and 1 are markers rather than voltages, and 10000 is named apart. Any other value is printed
// twice: 12000 gives 12 from dividing by 1000 and 24 from dividing by 500.
QString voltageText(std::uint32_t millivolts)
{
    switch (millivolts) {
    case 0:
        return QStringLiteral("not used");
    case 1:
        return QStringLiteral("auto");
    case 10000:
        return QStringLiteral("external power (10 V)");
    default:
        // A 12 V item and its 24 V twin, as the page lists them.
        return QStringLiteral("%1 V / %2 V")
            .arg(PrintfNumber::fixed(millivolts / 1000.0, 1),
                 PrintfNumber::fixed(millivolts / 500.0, 1));
    }
}

QString hoursText(std::uint32_t hours)
{
    return hours == 0 ? QStringLiteral("not used") : QStringLiteral("%1 hours").arg(hours);
}

} // namespace

// A standby time not in the table falls back to position 2.
int SettingChoices::standbyIndex(qint64 seconds)
{
    const int i = indexOf(kStandbySeconds, seconds);
    return i < 0 ? 2 : i;
}

int SettingChoices::powerVoltageIndex(quint64 millivolts)
{
    // A value above INT64_MAX would turn negative when cast, so it goes straight to the fallback,
    // position 1.
    const int i =
        millivolts > quint64(INT64_MAX) ? -1 : indexOf(kPowerVoltages, qint64(millivolts));
    return i < 0 ? 1 : i;
}

int SettingChoices::powerTimeIndex(quint64 hours)
{
    // Same guard as for voltages; the fallback here is position 0.
    const int i = hours > quint64(INT64_MAX) ? -1 : indexOf(kPowerHours, qint64(hours));
    return i < 0 ? 0 : i;
}

// A preset matches when x equals its X entry and y and z both equal its shared Y/Z entry; anything
// else is the custom segment.
int SettingChoices::drivingPresetIndex(qint64 x, qint64 y, qint64 z)
{
    for (int i = 0; i < int(kDrivingX.size()); ++i)
        if (kDrivingX[i] == x && kDrivingYZ[i] == y && kDrivingYZ[i] == z)
            return i;
    return kCustomSegment;
}

int SettingChoices::parkingPresetIndex(qint64 x, qint64 y, qint64 z)
{
    // All three axes must equal the same entry, so x, y, z of 30, 30, 40 match no preset.
    for (int i = 0; i < int(kParkingXYZ.size()); ++i)
        if (kParkingXYZ[i] == x && kParkingXYZ[i] == y && kParkingXYZ[i] == z)
            return i;
    return kCustomSegment;
}

QString SettingChoices::thresholdText(qint64 hundredths)
{
    // Hundredths to g with two decimals: 35 gives 0.35.
    return PrintfNumber::fixed(double(hundredths) / 100.0, 2);
}

// Reads a leading decimal number in g as whole hundredths: " 0.35g" gives 35 and "1e-1" gives 10.
// Text without a number, a non-finite result or more than 1e9 hundredths in magnitude all give 0,
// the same as a typed 0.
std::int32_t SettingChoices::thresholdOfText(const QString &text)
{
    static const QRegularExpression number(
        QStringLiteral(R"(^[ \t]*([+-]?(?:\d+\.?\d*|\.\d+)(?:[eE][+-]?\d+)?))"));
    const QRegularExpressionMatch m = number.match(text);
    if (!m.hasMatch())
        return 0;
    // Rounded, not truncated: 0.29 * 100 is 28.999… as a double and would otherwise become 28.
    const double hundredths = std::round(m.captured(1).toDouble() * 100.0);
    if (!std::isfinite(hundredths) || std::fabs(hundredths) > 1e9)
        return 0;
    return std::int32_t(hundredths);
}

int SettingChoices::motionSensitivitySegment(quint64 value)
{
    // Segment 0 also stands for every value the table does not hold, so a
    // stored 65 and a stored 0 look the same and are both written back as 65.
    for (std::size_t i = 1; i < kMotionSensitivity.size(); ++i)
        if (kMotionSensitivity[i] == value)
            return int(i);
    return 0;
}

bool SettingChoices::validString(const QString &text)
{
    // Each character must be printable ASCII other than space; an empty text passes, because
    // all_of over nothing is true.
    return std::all_of(text.begin(), text.end(),
                       [](QChar c) { return c.unicode() >= 0x21 && c.unicode() <= 0x7E; });
}

int SettingChoices::speakerSegment(quint64 volume)
{
    // Returns the first position whose volume is at least the given one, or -1 when it is louder
    // than every entry; a volume of 0 always gives position 0.
    for (std::size_t i = 0; i < kSpeakerVolumes.size(); ++i)
        if (kSpeakerVolumes[i] >= volume)
            return int(i);
    return -1;
}

const QStringList &SettingChoices::timeZoneTexts()
{
    // 34 offsets indexed by time_gmt: 0 is "-12:00", 14 is "00:00" and 33 is "+13:00"; built once,
    // on the first call.
    static const QStringList texts = {
        "-12:00", "-11:00", "-10:00", "-09:00", "-08:00", "-07:00", "-06:00", "-05:00", "-04:30",
        "-04:00", "-03:30", "-03:00", "-02:00", "-01:00", "00:00",  "+01:00", "+02:00", "+03:00",
        "+03:30", "+04:00", "+04:30", "+05:00", "+05:30", "+05:45", "+06:00", "+06:30", "+07:00",
        "+08:00", "+09:00", "+09:30", "+10:00", "+11:00", "+12:00", "+13:00",
    };
    return texts;
}

QString SettingChoices::meaning(QStringView field, qint64 value)
{
    // Compares the field name exactly, so case matters; an unknown name falls through to the empty
    // string at the end.
    const auto is = [field](const char *name) { return field == QLatin1String(name); };
    if (is("always_mode_timeout")) {
        const int i = indexOf(kStandbySeconds, value);
        // An unlisted value names the choice standbyIndex shows instead, so this text follows that
        // fallback.
        return i >= 0 ? standbyText(kStandbySeconds[i])
                      : QStringLiteral("not offered, shown as ") +
                            standbyText(kStandbySeconds[standbyIndex(value)]);
    }
    if (is("sd_mem_always_reserved")) {
        const int i = indexOf(kPowerVoltages, value);
        return i >= 0 ? voltageText(kPowerVoltages[i])
                      : QStringLiteral("not offered, shown as auto");
    }
    if (is("sd_mem_motion_reserved")) {
        const int i = indexOf(kPowerHours, value);
        return i >= 0 ? hoursText(kPowerHours[i])
                      : QStringLiteral("not offered, shown as not used");
    }
    if (is("gsen_x_threshold") || is("gsen_y_threshold") || is("gsen_z_threshold") ||
        is("parkmode_x_threshold") || is("parkmode_y_threshold") || is("parkmode_z_threshold"))
        return thresholdText(value) + QStringLiteral(" g");
    if (is("vid_enc_res"))
        return listed({QStringLiteral("1920 × 1080"), QStringLiteral("1280 × 720")}, value);
    if (is("vid_enc_bitrate"))
        return listed({QStringLiteral("normal"), QStringLiteral("high"), QStringLiteral("highest")},
                      value);
    if (is("vid_framerate")) {
        // value / 256 is the rate in frames per second.
        if (value == kFrameRate24 || value == kFrameRate30)
            return QStringLiteral("%1 fps").arg(value / 256);
        return QStringLiteral("not 24 or 30 fps, taken as 30 fps");
    }
    if (is("vid_brightness")) {
        const qint64 step = value - qint64(kBrightnessBase);
        // A level only for the base plus 0 to 4 whole steps; base plus 2 steps gives "level 3",
        // while values between steps or below the base give "not offered".
        if (step >= 0 && step % kBrightnessStep == 0 && step / kBrightnessStep < 5)
            return level(step / kBrightnessStep);
        return QStringLiteral("not offered");
    }
    if (is("vid_sharpness") || is("vid_hue"))
        return value >= 1 && value <= 5 ? level(value - 1) : QStringLiteral("not offered");
    if (is("motion1080pCValue")) {
        const int i = indexOf(kMotionSensitivity, value);
        return i >= 0 ? level(i) : QStringLiteral("not offered, shown as level 1");
    }
    if (is("aud_output_vol")) {
        // A negative volume counts as level 1 instead of being cast to a huge unsigned value.
        const int segment = value < 0 ? 0 : speakerSegment(quint64(value));
        return segment < 0 ? QStringLiteral("louder than the loudest level") : level(segment);
    }
    if (is("time_gmt")) {
        const QStringList &zones = timeZoneTexts();
        return value >= 0 && value < zones.size() ? QStringLiteral("UTC") + zones[value]
                                                  : QStringLiteral("not offered");
    }
    if (is("speed_disp_unit"))
        return listed({QStringLiteral("km/h"), QStringLiteral("mph")}, value);
    if (is("composite_mode"))
        return listed({QStringLiteral("off"), QStringLiteral("NTSC"), QStringLiteral("PAL")},
                      value);
    if (is("Gamma"))
        return listed({QStringLiteral("60 Hz (30 fps)"), QStringLiteral("50 Hz (25 fps)")}, value);
    if (is("DayTime"))
        return listed(
            {QStringLiteral("low"), QStringLiteral("medium (sedan)"), QStringLiteral("high (SUV)")},
            value);
    // 0 is passed as -1 so it reads "not offered"; 1 is "not used" and 2 through 7 give "1 V" to
    // "6 V", so the empty first entry is never returned.
    if (is("CableVoltCorr"))
        return listed({QString(), QStringLiteral("not used"), QStringLiteral("1 V"),
                       QStringLiteral("2 V"), QStringLiteral("3 V"), QStringLiteral("4 V"),
                       QStringLiteral("5 V"), QStringLiteral("6 V")},
                      value == 0 ? -1 : value);
    // 1 to 3 are minutes, 0 is read as 3 minutes, and any other value is not offered.
    if (is("always_mode_recording_time"))
        return value >= 1 && value <= 3 ? QStringLiteral("%1 min").arg(value)
               : value == 0             ? QStringLiteral("not offered, taken as 3 min")
                                        : QStringLiteral("not offered");
    if (is("ledoff"))
        return value == 0 ? QStringLiteral("security LED on") : QStringLiteral("security LED off");
    return QString();
}
