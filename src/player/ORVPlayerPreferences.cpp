/*
 * Stores the player window's choices between runs, opening a fresh default QSettings in every
 * call, so nothing is cached here and each read sees the latest write. Every getter checks what it
 * finds before returning it, falling back or clamping when the stored value is missing, malformed
 * or out of range.
 */
#include "player/ORVPlayerPreferences.h"

#include <QFileInfo>
#include <QSettings>

#include <algorithm>

namespace {

const QString kLastFolder = QStringLiteral("player/lastFolder");
const QString kWindowFrame = QStringLiteral("player/windowFrame");
const QString kVolume = QStringLiteral("player/volume");
const QString kMileDisplay = QStringLiteral("player/mileDisplay");
const QString kRightViewMode = QStringLiteral("player/rightViewMode");

constexpr qint64 kVolumeMax = 200;

} // namespace

QString ORVPlayerPreferences::lastFolder()
{
    const QString path = QSettings().value(kLastFolder).toString();
    // A path that no longer names a directory gives an empty string, so no missing folder is
    // reopened.
    return !path.isEmpty() && QFileInfo(path).isDir() ? path : QString();
}

void ORVPlayerPreferences::setLastFolder(const QString &path)
{
    QSettings().setValue(kLastFolder, path);
}

QRect ORVPlayerPreferences::windowFrame()
{
    const QVariant value = QSettings().value(kWindowFrame);
    return value.canConvert<QRect>() ? value.toRect() : QRect();
}

void ORVPlayerPreferences::setWindowFrame(const QRect &frame)
{
    QSettings().setValue(kWindowFrame, frame);
}

qint64 ORVPlayerPreferences::volume(qint64 fallback)
{
    bool ok = false;
    const qint64 value = QSettings().value(kVolume).toLongLong(&ok);
    // A stored 350 reads as 200 and -5 as 0; a missing or non-numeric value leaves ok false and
    // returns the fallback.
    return ok ? std::clamp<qint64>(value, 0, kVolumeMax) : fallback;
}

void ORVPlayerPreferences::setVolume(qint64 volume)
{
    QSettings().setValue(kVolume, volume);
}

std::optional<bool> ORVPlayerPreferences::mileDisplay()
{
    const QVariant value = QSettings().value(kMileDisplay);
    // A missing key gives an invalid QVariant, so a value never set is told apart from a kept
    // false.
    if (!value.isValid())
        return std::nullopt;
    return value.toBool();
}

void ORVPlayerPreferences::setMileDisplay(bool miles)
{
    QSettings().setValue(kMileDisplay, miles);
}

int ORVPlayerPreferences::rightViewMode()
{
    // Any value but 1, a missing key included, reads as 0.
    return QSettings().value(kRightViewMode).toInt() == 1 ? 1 : 0;
}

void ORVPlayerPreferences::setRightViewMode(int mode)
{
    QSettings().setValue(kRightViewMode, mode == 1 ? 1 : 0);
}

namespace {
const QString kCameraView = QStringLiteral("player/cameraView");
const QString kInsetCorner = QStringLiteral("player/insetCorner");
const QString kCamerasSwapped = QStringLiteral("player/camerasSwapped");

// A number kept in the settings, or the fallback when it is not one of 0 to last.
int choice(const QString &key, int last, int fallback)
{
    bool ok = false;
    const int value = QSettings().value(key).toInt(&ok);
    // With last 2, a kept 3, a -1 or text that toInt cannot parse all give the fallback.
    return ok && value >= 0 && value <= last ? value : fallback;
}
} // namespace

int ORVPlayerPreferences::cameraView(int last, int fallback)
{
    return choice(kCameraView, last, fallback);
}

void ORVPlayerPreferences::setCameraView(int view)
{
    // Written as given; the range is applied only when it is read back.
    QSettings().setValue(kCameraView, view);
}

int ORVPlayerPreferences::insetCorner(int fallback)
{
    return choice(kInsetCorner, 3, fallback);
}

void ORVPlayerPreferences::setInsetCorner(int corner)
{
    QSettings().setValue(kInsetCorner, corner);
}

bool ORVPlayerPreferences::camerasSwapped()
{
    return QSettings().value(kCamerasSwapped).toBool();
}

void ORVPlayerPreferences::setCamerasSwapped(bool swapped)
{
    QSettings().setValue(kCamerasSwapped, swapped);
}
