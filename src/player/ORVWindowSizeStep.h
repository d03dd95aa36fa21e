#pragma once

#include <QRect>
#include <QSize>

// One step of the window-size buttons: grow or shrink the frame by a fifth of
// the minimum size, switching to full screen when it would not fit.
struct ORVWindowSizeStep
{
    enum Action
    {
        Nothing,
        Resize,
        EnterFullScreen,
        LeaveFullScreen
    };

    static ORVWindowSizeStep compute(const QRect &screen, const QRect &frame, const QSize &minimum,
                                     int step, bool fullScreen);

    Action action = Nothing;
    QRect frame;
};
