#pragma once

#include <QString>

#include <optional>

struct _FILEDATA;

// The driving impact thresholds a G peak is measured against, one per axis in
// hundredths of g, the unit config.bin stores them in (gsen_x/y/z_threshold).
struct ImpactThresholds
{
    enum class Source
    {
        Default, // the default record's values: no usable config.bin was found
        Card,    // the card's config.bin
        User     // set by hand for all three axes
    };

    int x = 50;
    int y = 45;
    int z = 45;
    Source source = Source::Default;

    // The recorder's settings page takes 0.05 to 1.5 g; a value outside that
    // (a zero would make every sample a peak) is not the recorder's and the
    // default record's value for that axis is used instead.
    static constexpr int kMinimum = 5;
    static constexpr int kMaximum = 150;

    static ImpactThresholds defaults();
    static ImpactThresholds fromRecord(const _FILEDATA &record);
    static ImpactThresholds uniform(int hundredths);

    // A threshold in g as typed ("0.5", "1.25"): nothing unless it is a plain
    // decimal number within 0.05 to 1.5; rounded to hundredths.
    static std::optional<int> parseG(const QString &text);

    // The thresholds of the card whose recordings lie in `folder`: its
    // config.bin of exactly the record's size, at the top of the folder or
    // one level up (the folder of one kind of recording); else the defaults.
    static ImpactThresholds forFolder(const QString &folder, QString *configPath = nullptr);

    // Hundredths of g for 'x', 'y' or 'z'.
    int forAxis(char axis) const { return axis == 'x' ? x : axis == 'y' ? y : z; }
    // "0.50 g" when the three agree, else "0.50/0.45/0.45 g" (X/Y/Z).
    QString text() const;

    bool operator==(const ImpactThresholds &) const = default;
};
