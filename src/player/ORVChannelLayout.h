#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

// Where the front and rear pictures go when both cameras of a moment are
// shown in one view. Every picture keeps its shape (letterboxed, never
// cropped: the recorder burns its clock into the corners). The clip export
// draws its picture-in-picture with the same figures, so they are public.
class ORVChannelLayout
{
public:
    enum Mode : int
    {
        // The main channel fills the view, the other sits small in a corner.
        PictureInPicture = 0,
        // Each channel in one half, the main one on the left.
        SideBySide = 1,
        // The main channel alone.
        Single = 2
    };
    enum Corner : int
    {
        TopLeft = 0,
        TopRight = 1,
        BottomLeft = 2,
        BottomRight = 3
    };

    // The inset is a third of the view's width wide (less when the view is
    // too low for the picture's shape at that width)...
    static constexpr int kInsetWidthDivisor = 3;
    // ...and keeps a margin of 2 % of the view's width from its two edges.
    static constexpr int kInsetMarginPercent = 2;
    static constexpr Corner kDefaultCorner = BottomRight;
    // The inset's shape while its picture's size is not known yet (no
    // picture decoded, or no recording for that channel): the recorder's.
    static constexpr int kFallbackAspectWidth = 16;
    static constexpr int kFallbackAspectHeight = 9;

    // One channel's place: the box it owns (what a click hits, where its
    // notes go) and its picture, letterboxed inside the box. Both are null
    // for a channel that is not shown.
    struct Channel
    {
        QRect area;
        QRect picture;
    };
    struct Placement
    {
        Channel front;
        Channel rear;
        // The rear is the main channel; the front is the inset or right half.
        bool swapped = false;
        const Channel &main() const { return swapped ? rear : front; }
        const Channel &other() const { return swapped ? front : rear; }
    };

    // The two places in a view of the given size. A channel's picture size
    // may be empty (not known yet): its box is laid out with the other
    // channel's shape, or the fallback shape, and its picture is null.
    static Placement place(const QSize &view, const QSize &frontPicture, const QSize &rearPicture,
                           Mode mode, Corner corner = kDefaultCorner, bool swapped = false);

    // The largest rectangle of the picture's shape that fits the box, centred
    // in it; null when either is empty.
    static QRect letterbox(const QSize &picture, const QRect &box);
    // The corner whose quarter of the view holds the point: where an inset
    // dropped there goes.
    static Corner nearestCorner(const QSize &view, const QPoint &point);
    static int insetMargin(const QSize &view);
};
