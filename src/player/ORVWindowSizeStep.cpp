#include "player/ORVWindowSizeStep.h"

ORVWindowSizeStep ORVWindowSizeStep::compute(const QRect &screen, const QRect &frame,
                                             const QSize &minimum, int step, bool fullScreen)
{
    QRect grown = frame;
    grown.setSize(QSize(frame.width() + qRound(minimum.width() * 0.2 * step),
                        frame.height() + qRound(minimum.height() * 0.2 * step)));
    if (step > 0) {
        if (fullScreen)
            return {Nothing, frame};
        // 100 points are kept free for the panels at the screen's edges.
        if (grown.width() > screen.width() || grown.height() > screen.height() - 100)
            return {EnterFullScreen, frame};
    }
    if (step <= 0 && fullScreen)
        return {LeaveFullScreen, frame};
    if (grown.width() < minimum.width() || grown.height() < minimum.height())
        grown.setSize(minimum);
    return {Resize, grown};
}
