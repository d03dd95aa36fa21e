/*
 * Works out where the front and rear pictures sit in a view. place picks the main and the other
 * channel by the swap flag, then fills the whole view, splits it into halves, or sets the other
 * channel as a small corner inset, by mode. letterbox fits each picture into its box, centred.
 * nearestCorner turns a drop point into a corner, and insetMargin gives the inset's gap from the
 * view's edges.
 */
#include "player/ORVChannelLayout.h"

#include <algorithm>

QRect ORVChannelLayout::letterbox(const QSize &picture, const QRect &box)
{
    // If either size is empty, the result is a null rect, which place passes on as a channel with
    // no picture.
    if (picture.isEmpty() || box.isEmpty())
        return {};
    const qint64 pw = picture.width();
    const qint64 ph = picture.height();
    const qint64 bw = box.width();
    const qint64 bh = box.height();
    // Chosen by cross products so that no side is rounded before the choice;
    // the other side is then rounded to the nearest pixel.
    qint64 w = bw;
    qint64 h = bh;
    // The picture fills the box's width when the box is relatively taller than the picture; a tie
    // takes this branch too. (2x + d) / 2d rounds half up. Example: 1920x1080 into 640x480
    // compares 691200 <= 921600, so h = 1384320 / 3840 = 360, giving (0, 60, 640, 360).
    if (bw * ph <= bh * pw)
        h = (bw * ph * 2 + pw) / (pw * 2);
    else
        w = (bh * pw * 2 + ph) / (ph * 2);
    // A very thin picture could round one side to zero; one pixel keeps the result non-empty.
    w = std::max<qint64>(w, 1);
    h = std::max<qint64>(h, 1);
    return {box.x() + int((bw - w) / 2), box.y() + int((bh - h) / 2), int(w), int(h)};
}

ORVChannelLayout::Corner ORVChannelLayout::nearestCorner(const QSize &view, const QPoint &point)
{
    // The exact middle counts as right and bottom, and qint64 keeps the doubling from overflowing.
    const bool right = qint64(point.x()) * 2 >= view.width();
    const bool bottom = qint64(point.y()) * 2 >= view.height();
    if (bottom)
        return right ? BottomRight : BottomLeft;
    return right ? TopRight : TopLeft;
}

int ORVChannelLayout::insetMargin(const QSize &view)
{
    // Rounded to the nearest pixel: a 1920-wide view gives (3840 + 50) / 100 = 38. A negative
    // width counts as zero.
    return int((qint64(std::max(view.width(), 0)) * kInsetMarginPercent + 50) / 100);
}

ORVChannelLayout::Placement ORVChannelLayout::place(const QSize &view, const QSize &frontPicture,
                                                    const QSize &rearPicture, Mode mode,
                                                    Corner corner, bool swapped)
{
    Placement placement;
    placement.swapped = swapped;
    if (view.isEmpty())
        return placement;
    const QSize mainSize = swapped ? rearPicture : frontPicture;
    const QSize otherSize = swapped ? frontPicture : rearPicture;
    // These are references into placement, so filling main or other fills front or rear according
    // to the swap; a channel not written stays null.
    Channel &main = swapped ? placement.rear : placement.front;
    Channel &other = swapped ? placement.front : placement.rear;
    const QRect whole(QPoint(0, 0), view);

    switch (mode) {
    case Single:
        main.area = whole;
        main.picture = letterbox(mainSize, whole);
        break;
    case SideBySide: {
        // An odd width gives the extra column to the right half: a 1001-wide view splits into 500
        // and 501.
        const int left = view.width() / 2;
        main.area = QRect(0, 0, left, view.height());
        other.area = QRect(left, 0, view.width() - left, view.height());
        main.picture = letterbox(mainSize, main.area);
        other.picture = letterbox(otherSize, other.area);
        break;
    }
    case PictureInPicture: {
        main.area = whole;
        main.picture = letterbox(mainSize, whole);
        // The box takes the inset picture's own shape, so no bars sit over
        // the main picture; unknown, it borrows the main one's or the recorder's.
        QSize shape = !otherSize.isEmpty()  ? otherSize
                      : !mainSize.isEmpty() ? mainSize
                                            : QSize(kFallbackAspectWidth, kFallbackAspectHeight);
        const int margin = insetMargin(view);
        // Example: a 1920x1080 view with a 16:9 shape gives margin 38, bound 640x1004 and box
        // 640x360, moved to (1242, 682) for BottomRight.
        const QRect bound(0, 0, std::max(view.width() / kInsetWidthDivisor, 1),
                          std::max(view.height() - 2 * margin, 1));
        QRect box = letterbox(shape, bound);
        const bool right = corner == TopRight || corner == BottomRight;
        const bool bottom = corner == BottomLeft || corner == BottomRight;
        box.moveLeft(right ? view.width() - margin - box.width() : margin);
        box.moveTop(bottom ? view.height() - margin - box.height() : margin);
        other.area = box;
        // With an unknown size, the inset keeps its box but has no picture.
        other.picture = otherSize.isEmpty() ? QRect() : letterbox(otherSize, box);
        break;
    }
    }
    return placement;
}
