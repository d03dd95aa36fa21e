/*
 * Builds the three per-axis thresholds in hundredths of g from the default settings record, from a
 * card's config.bin, or from one value typed by hand, and turns them back into text. forFolder()
 * looks for config.bin in the folder and then one level up, and takes the first file that has the
 * record's exact size and reads in full. fromRecord() replaces any axis outside 5 to 150 with the
 * default record's value for that axis, so a damaged card still gives usable thresholds.
 */
#include "export/ImpactThresholds.h"

#include "settings/FileData.h"
#include "settings/SettingFile.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <cmath>

namespace {

// Keeps a value inside kMinimum to kMaximum, both ends included: 150 stays and 0 gives the
// fallback.
int usable(std::int32_t value, int fallback)
{
    return value >= ImpactThresholds::kMinimum && value <= ImpactThresholds::kMaximum ? int(value)
                                                                                      : fallback;
}

// Splits hundredths into whole g and two padded digits: 45 gives "0.45", 150 gives "1.50".
QString hundredthsText(int hundredths)
{
    return QStringLiteral("%1.%2")
        .arg(hundredths / 100)
        .arg(hundredths % 100, 2, 10, QLatin1Char('0'));
}

} // namespace

ImpactThresholds ImpactThresholds::defaults()
{
    _FILEDATA record;
    // The default record is the single source of the default thresholds.
    fillDefaultFileData(&record);
    ImpactThresholds t;
    t.x = record.gsen_x_threshold;
    t.y = record.gsen_y_threshold;
    t.z = record.gsen_z_threshold;
    t.source = Source::Default;
    return t;
}

ImpactThresholds ImpactThresholds::fromRecord(const _FILEDATA &record)
{
    // Gives the per-axis fallback for any value the card holds outside the range.
    const ImpactThresholds base = defaults();
    ImpactThresholds t;
    t.x = usable(record.gsen_x_threshold, base.x);
    t.y = usable(record.gsen_y_threshold, base.y);
    t.z = usable(record.gsen_z_threshold, base.z);
    t.source = Source::Card;
    return t;
}

ImpactThresholds ImpactThresholds::uniform(int hundredths)
{
    ImpactThresholds t;
    t.x = t.y = t.z = hundredths;
    t.source = Source::User;
    return t;
}

std::optional<int> ImpactThresholds::parseG(const QString &text)
{
    // Only digits and one point: "1e-1", "inf" or "0x1" are not thresholds.
    static const QRegularExpression plain(QStringLiteral("^\\s*(\\d+(\\.\\d*)?|\\.\\d+)\\s*$"));
    if (!plain.match(text).hasMatch())
        return std::nullopt;
    bool ok = false;
    const double g = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(g))
        return std::nullopt;
    // Rounds to the nearest hundredth, so "1.255" gives 126, while "0.04" gives 4 and is refused
    // below.
    const auto hundredths = std::llround(g * 100);
    if (hundredths < kMinimum || hundredths > kMaximum)
        return std::nullopt;
    return int(hundredths);
}

ImpactThresholds ImpactThresholds::forFolder(const QString &folder, QString *configPath)
{
    const QDir dir(folder);
    // The folder's own config.bin is tried before the parent's, and the first one that passes
    // wins.
    for (const QString &candidate : {dir.filePath(QStringLiteral("config.bin")),
                                     dir.filePath(QStringLiteral("../config.bin"))}) {
        const QFileInfo info(candidate);
        // A file of any other size is skipped without being read.
        if (!info.isFile() || info.size() != qint64(_FILEDATA::kSize))
            continue;
        _FILEDATA record;
        // The record starts from the defaults, so it is complete even before the read fills it.
        fillDefaultFileData(&record);
        if (readSettingFile(candidate, &record) != qint64(_FILEDATA::kSize))
            continue;
        // configPath is written only when a card file is used, and left as it was when the
        // defaults come back.
        if (configPath)
            *configPath = QDir::cleanPath(info.absoluteFilePath());
        return fromRecord(record);
    }
    return defaults();
}

QString ImpactThresholds::text() const
{
    // Three equal values print once ("0.50 g"); otherwise X/Y/Z, as in "0.50/0.45/0.45 g".
    if (x == y && y == z)
        return hundredthsText(x) + QStringLiteral(" g");
    return hundredthsText(x) + u'/' + hundredthsText(y) + u'/' + hundredthsText(z) +
           QStringLiteral(" g");
}
