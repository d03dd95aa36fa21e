#pragma once

#include <QRect>
#include <QString>

#include <optional>

// What the player window keeps between runs, in the user's QSettings. Every
// read checks what it finds: the file is the user's and may hold anything.
class ORVPlayerPreferences
{
public:
    // The folder opened last; empty when none was kept or it is no longer a folder.
    static QString lastFolder();
    static void setLastFolder(const QString &path);
    // The window's frame outside full screen; invalid when none was kept.
    static QRect windowFrame();
    static void setWindowFrame(const QRect &frame);
    // 0 to 200; the fallback when none was kept.
    static qint64 volume(qint64 fallback);
    static void setVolume(qint64 volume);
    // Speeds in miles per hour; nothing when never set.
    static std::optional<bool> mileDisplay();
    static void setMileDisplay(bool miles);
    // 0 the recording list, 1 the map.
    static int rightViewMode();
    static void setRightViewMode(int mode);
    // Which cameras the player shows (0 to last, the fallback otherwise),
    // the corner of the inset (0 to 3) and whether the rear is the large picture.
    static int cameraView(int last, int fallback);
    static void setCameraView(int view);
    static int insetCorner(int fallback);
    static void setInsetCorner(int corner);
    static bool camerasSwapped();
    static void setCamerasSwapped(bool swapped);
};
