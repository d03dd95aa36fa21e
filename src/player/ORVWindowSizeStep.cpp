/*
 * Computes the size buttons' steps and fits saved frames to a screen, as pure functions of the
 * rectangles given; compute and restoredFrame both finish with keepInside.
 */
#include "player/ORVWindowSizeStep.h"

ORVWindowSizeStep ORVWindowSizeStep::compute(const QRect &available, const QRect &frame,
                                             const QSize &minimum, int step, bool fullScreen)
{
    if (fullScreen)
        return {step > 0 ? Nothing : LeaveFullScreen, frame};
    // With a 500 × 300 minimum, step 1 adds 100 × 60 and step -2 takes 200 × 120 off.
    QSize size(frame.width() + qRound(minimum.width() * 0.2 * step),
               frame.height() + qRound(minimum.height() * 0.2 * step));
    if (step > 0) {
        if (frame.width() >= available.width() || frame.height() >= available.height())
            return {EnterFullScreen, frame};
        size = size.boundedTo(available.size());
    }
    // Either side below the minimum sets both to the minimum.
    if (size.width() < minimum.width() || size.height() < minimum.height())
        size = minimum;
    return {Resize, keepInside(QRect(frame.topLeft(), size), available)};
}

QRect ORVWindowSizeStep::keepInside(const QRect &frame, const QRect &area)
{
    QRect placed = frame;
    // Right and bottom go first, so a frame larger than the area ends on its left and top edges.
    if (placed.right() > area.right())
        placed.moveRight(area.right());
    if (placed.bottom() > area.bottom())
        placed.moveBottom(area.bottom());
    if (placed.left() < area.left())
        placed.moveLeft(area.left());
    if (placed.top() < area.top())
        placed.moveTop(area.top());
    return placed;
}

QRect ORVWindowSizeStep::restoredFrame(const QRect &saved, const QRect &available,
                                       const QSize &minimum)
{
    if (!saved.isValid() || !available.isValid())
        return QRect();
    const QSize size = saved.size().boundedTo(available.size()).expandedTo(minimum);
    return keepInside(QRect(saved.topLeft(), size), available);
}
