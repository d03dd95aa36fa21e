#pragma once

#include <QRect>
#include <QSize>

// One step of the window-size buttons: grow or shrink the frame by a fifth of
// the minimum size. Growing stops at the screen's available area (the screen
// less its panels); a step up from a window that already fills that area in
// width or height goes full screen.
struct ORVWindowSizeStep
{
    enum Action
    {
        Nothing,
        Resize,
        EnterFullScreen,
        LeaveFullScreen
    };

    static ORVWindowSizeStep compute(const QRect &available, const QRect &frame,
                                     const QSize &minimum, int step, bool fullScreen);
    // The frame moved, as little as it takes, to lie inside the area; a frame
    // larger than the area keeps its top-left corner on the area's.
    static QRect keepInside(const QRect &frame, const QRect &area);
    // A frame remembered from an earlier run, fitted to the area it is shown
    // on now (the screen may have changed since): no larger than the area, no
    // smaller than the minimum, and on it. Empty when nothing usable was saved.
    static QRect restoredFrame(const QRect &saved, const QRect &available, const QSize &minimum);

    Action action = Nothing;
    QRect frame;
};
