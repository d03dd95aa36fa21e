/*
 * Table-driven checks of ORVChannelLayout. place() is given a view size, the front and rear
 * picture sizes, a mode, an inset corner and a swap flag, and returns a box and a fitted picture
 * rectangle for each channel. nearestCorner() maps a point in a view to one of four corners. Each
 * place row lists the front area, front picture, rear area and rear picture. place() also checks
 * that main() is the rear exactly when swapped, that each non-null picture lies inside its box and
 * that each box lies inside the view.
 */
#include "player/ORVChannelLayout.h"

#include <QTest>

using Layout = ORVChannelLayout;

// The enum types must be registered as metatypes to serve as addColumn and QFETCH column types.
Q_DECLARE_METATYPE(ORVChannelLayout::Mode)
Q_DECLARE_METATYPE(ORVChannelLayout::Corner)

class TestChannelLayout : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void place_data();
    void place();
    void nearestCorner_data();
    void nearestCorner();
};

void TestChannelLayout::place_data()
{
    QTest::addColumn<QSize>("view");
    QTest::addColumn<QSize>("front");
    QTest::addColumn<QSize>("rear");
    QTest::addColumn<Layout::Mode>("mode");
    QTest::addColumn<Layout::Corner>("corner");
    QTest::addColumn<bool>("swapped");
    // front area, front picture, rear area, rear picture
    QTest::addColumn<QList<QRect>>("expected");

    // In the low-view row a 400-wide inset would be 225 high, more than 200 − 2 × 24 = 152, so it
    // becomes 152 high and 270 wide at x 1200 − 24 − 270 = 906; the main picture fits as 356 × 200
    // at x 422.
    const QSize hd(1280, 720);
    // In the wide-view row the inset is 1600 / 3 = 533 wide and 300 high, with 2 % margins of 32:
    // x = 1600 − 32 − 533 = 1035 and y = 600 − 32 − 300 = 268.
    const QSize fullHd(1920, 1080);
    const QRect none;
    const QRect whole(0, 0, 1200, 675);
    // 1200 wide: the inset is 400 wide, 24 from the edges (2 %).
    const QRect insetBottomRight(776, 426, 400, 225);

    // 1280 × 720 scaled to 400 wide is 225 high; 1200 − 24 − 400 = 776 and 675 − 24 − 225 = 426.
    QTest::newRow("inset, default corner")
        << QSize(1200, 675) << hd << hd << Layout::PictureInPicture << Layout::BottomRight << false
        << QList<QRect>{whole, whole, insetBottomRight, insetBottomRight};
    // Swapped, the rear takes the whole view and the front becomes the inset, here 24 from the top
    // and left edges.
    QTest::newRow("inset swapped, top left")
        << QSize(1200, 675) << hd << hd << Layout::PictureInPicture << Layout::TopLeft << true
        << QList<QRect>{QRect(24, 24, 400, 225), QRect(24, 24, 400, 225), whole, whole};
    QTest::newRow("inset, bottom left")
        << QSize(1200, 675) << hd << hd << Layout::PictureInPicture << Layout::BottomLeft << false
        << QList<QRect>{whole, whole, QRect(24, 426, 400, 225), QRect(24, 426, 400, 225)};
    // A wide view letterboxes the main picture; the inset keeps to the view's corner.
    QTest::newRow("inset, wide view")
        << QSize(1600, 600) << fullHd << fullHd << Layout::PictureInPicture << Layout::BottomRight
        << false
        << QList<QRect>{QRect(0, 0, 1600, 600), QRect(266, 0, 1067, 600),
                        QRect(1035, 268, 533, 300), QRect(1035, 268, 533, 300)};
    // Too low for a third of the width: the inset shrinks to fit between the margins.
    QTest::newRow("inset, low view")
        << QSize(1200, 200) << hd << hd << Layout::PictureInPicture << Layout::TopRight << false
        << QList<QRect>{QRect(0, 0, 1200, 200), QRect(422, 0, 356, 200), QRect(906, 24, 270, 152),
                        QRect(906, 24, 270, 152)};
    // The inset takes its own picture's shape.
    QTest::newRow("inset of another shape")
        << QSize(1200, 675) << hd << QSize(640, 480) << Layout::PictureInPicture
        << Layout::BottomRight << false
        << QList<QRect>{whole, whole, QRect(776, 351, 400, 300), QRect(776, 351, 400, 300)};
    // No rear picture (none decoded yet, or no rear recording): its box is
    // still laid out, in the main picture's shape, for the note.
    QTest::newRow("inset without its picture")
        << QSize(1200, 675) << hd << QSize() << Layout::PictureInPicture << Layout::BottomRight
        << false << QList<QRect>{whole, whole, insetBottomRight, none};
    // With no front size the front box still fills the view but no picture is placed in it; the
    // inset box keeps its 400 × 225 size.
    QTest::newRow("inset, neither picture known")
        << QSize(1200, 675) << QSize() << QSize() << Layout::PictureInPicture << Layout::BottomRight
        << false << QList<QRect>{whole, none, insetBottomRight, none};
    // Each half is 600 × 675; a 16:9 picture fits as 600 × 338, centred at y = (675 − 338) / 2 =
    // 168.
    QTest::newRow("side by side") << QSize(1200, 675) << hd << hd << Layout::SideBySide
                                  << Layout::BottomRight << false
                                  << QList<QRect>{QRect(0, 0, 600, 675), QRect(0, 168, 600, 338),
                                                  QRect(600, 0, 600, 675),
                                                  QRect(600, 168, 600, 338)};
    // Swapped, the rear takes the left half; an odd pixel goes to the right.
    QTest::newRow("side by side swapped, odd width")
        << QSize(1201, 675) << hd << hd << Layout::SideBySide << Layout::TopLeft << true
        << QList<QRect>{QRect(600, 0, 601, 675), QRect(600, 168, 601, 338), QRect(0, 0, 600, 675),
                        QRect(0, 168, 600, 338)};
    // Single shows only the main channel, so the rear's box and picture stay null; 1920 × 1080
    // fits 1600 × 600 as 1067 × 600 at x = 266.
    QTest::newRow("single") << QSize(1600, 600) << fullHd << hd << Layout::Single
                            << Layout::BottomRight << false
                            << QList<QRect>{QRect(0, 0, 1600, 600), QRect(266, 0, 1067, 600), none,
                                            none};
    // Swapped, single shows only the rear, filling the whole view.
    QTest::newRow("single swapped")
        << QSize(1200, 675) << hd << hd << Layout::Single << Layout::BottomRight << true
        << QList<QRect>{none, none, whole, whole};
    // A zero width gives no box and no picture to either channel.
    QTest::newRow("empty view") << QSize(0, 675) << hd << hd << Layout::PictureInPicture
                                << Layout::BottomRight << false
                                << QList<QRect>{none, none, none, none};
    // A view of one pixel still gives every shown channel a place.
    QTest::newRow("tiny view") << QSize(1, 1) << hd << hd << Layout::PictureInPicture
                               << Layout::BottomRight << false
                               << QList<QRect>{QRect(0, 0, 1, 1), QRect(0, 0, 1, 1),
                                               QRect(0, 0, 1, 1), QRect(0, 0, 1, 1)};
}

void TestChannelLayout::place()
{
    QFETCH(QSize, view);
    QFETCH(QSize, front);
    QFETCH(QSize, rear);
    QFETCH(Layout::Mode, mode);
    QFETCH(Layout::Corner, corner);
    QFETCH(bool, swapped);
    QFETCH(QList<QRect>, expected);

    const Layout::Placement placement = Layout::place(view, front, rear, mode, corner, swapped);
    // Same order as the expected column.
    const QList<QRect> found{placement.front.area, placement.front.picture, placement.rear.area,
                             placement.rear.picture};
    QCOMPARE(found, expected);
    // Addresses are compared, so main() must return a reference to one of the two members and not
    // a copy.
    QCOMPARE(&placement.main(), swapped ? &placement.rear : &placement.front);
    // Every shown picture lies inside its box and the box inside the view.
    for (const Layout::Channel *channel : {&placement.front, &placement.rear}) {
        // Null rectangles, the channels not shown, are skipped.
        if (!channel->picture.isNull())
            QVERIFY(channel->area.contains(channel->picture));
        if (!channel->area.isNull())
            QVERIFY(QRect(QPoint(0, 0), view).contains(channel->area));
    }
}

void TestChannelLayout::nearestCorner_data()
{
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<Layout::Corner>("corner");
    // In a 1200 × 600 view.
    QTest::newRow("top left") << QPoint(10, 10) << Layout::TopLeft;
    QTest::newRow("top right") << QPoint(900, 100) << Layout::TopRight;
    // 599 lies left of the middle column and 300 is the middle row: the middle counts as both
    // bottom and right, so (600, 300) goes to the bottom right.
    QTest::newRow("bottom left") << QPoint(599, 300) << Layout::BottomLeft;
    QTest::newRow("centre goes bottom right") << QPoint(600, 300) << Layout::BottomRight;
    // Points outside the view still map to the corner nearest to them.
    QTest::newRow("dragged out past the top left") << QPoint(-50, -20) << Layout::TopLeft;
    QTest::newRow("dragged out past the bottom right") << QPoint(5000, 900) << Layout::BottomRight;
}

void TestChannelLayout::nearestCorner()
{
    QFETCH(QPoint, point);
    QFETCH(Layout::Corner, corner);
    // Every row uses the same 1200 × 600 view.
    QCOMPARE(Layout::nearestCorner(QSize(1200, 600), point), corner);
}

QTEST_APPLESS_MAIN(TestChannelLayout)
#include "tst_channel_layout.moc"
