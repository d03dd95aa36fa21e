#include "player/VLCVideoView.h"
#include "player/VideoFrameBuffer.h"

#include <QTest>

#include <cstring>

// The picture's place in the view, the bars around it, and the hand-over of
// pictures between the decoder's thread and the window.
class TestVideoView : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void pictureArea_data();
    void pictureArea();
    void paintsTheWholePictureWithBars_data();
    void paintsTheWholePictureWithBars();
    void heldPictureIsNeverWritten();
};

void TestVideoView::pictureArea_data()
{
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QSize>("view");
    QTest::addColumn<QRect>("area");

    QTest::newRow("same size") << QSize(1280, 720) << QSize(1280, 720) << QRect(0, 0, 1280, 720);
    QTest::newRow("16:9 on a 16:10 screen")
        << QSize(1920, 1080) << QSize(1920, 1200) << QRect(0, 60, 1920, 1080);
    QTest::newRow("16:9 in the window's video box")
        << QSize(1280, 720) << QSize(656, 406) << QRect(0, 18, 656, 369);
    QTest::newRow("4:3 in a wide view")
        << QSize(640, 480) << QSize(1920, 1080) << QRect(240, 0, 1440, 1080);
    QTest::newRow("4:3 in a tall view")
        << QSize(640, 480) << QSize(400, 600) << QRect(0, 150, 400, 300);
    QTest::newRow("grown past its size")
        << QSize(320, 240) << QSize(1600, 1000) << QRect(133, 0, 1333, 1000);
    QTest::newRow("odd bar split") << QSize(100, 100) << QSize(101, 100) << QRect(0, 0, 100, 100);
    QTest::newRow("rounded to the nearest pixel")
        << QSize(3, 2) << QSize(100, 100) << QRect(0, 16, 100, 67);
    QTest::newRow("a sliver keeps one pixel")
        << QSize(8192, 1) << QSize(100, 100) << QRect(0, 49, 100, 1);
    QTest::newRow("largest sides")
        << QSize(8192, 8192) << QSize(16384, 8192) << QRect(4096, 0, 8192, 8192);
    QTest::newRow("no picture") << QSize() << QSize(640, 480) << QRect();
    QTest::newRow("collapsed view") << QSize(640, 480) << QSize(0, 480) << QRect();
}

void TestVideoView::pictureArea()
{
    QFETCH(QSize, picture);
    QFETCH(QSize, view);
    QFETCH(QRect, area);
    QCOMPARE(VLCVideoView::pictureArea(picture, view), area);
}

// A picture of one colour as the decoder would hand it over.
static void presentPicture(VideoFrameBuffer &frames, QRgb colour)
{
    const QSize size = frames.frameSize();
    auto *pixels = static_cast<quint32 *>(frames.lockBackBuffer());
    for (int i = 0; i < size.width() * size.height(); ++i)
        pixels[i] = colour;
    frames.present();
}

void TestVideoView::paintsTheWholePictureWithBars_data()
{
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QSize>("view");
    QTest::newRow("pillarbox") << QSize(640, 480) << QSize(800, 450);
    QTest::newRow("letterbox") << QSize(1280, 720) << QSize(640, 400);
}

void TestVideoView::paintsTheWholePictureWithBars()
{
    QFETCH(QSize, picture);
    QFETCH(QSize, view);
    VLCVideoView video;
    video.resize(view);
    video.frameBuffer()->setup(picture.width(), picture.height());
    // A red picture with a green column at each side edge and a blue row at
    // the top and bottom: cropping would lose them.
    auto *pixels = static_cast<quint32 *>(video.frameBuffer()->lockBackBuffer());
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const bool side = x < 8 || x >= picture.width() - 8;
            const bool edge = y < 8 || y >= picture.height() - 8;
            pixels[y * picture.width() + x] = side ? 0xff00ff00 : edge ? 0xff0000ff : 0xffff0000;
        }
    }
    video.frameBuffer()->present();

    const QImage shown = video.grab().toImage();
    const QRect area = VLCVideoView::pictureArea(picture, view);
    QVERIFY(area.width() < view.width() || area.height() < view.height());
    const int midY = area.center().y();
    const int midX = area.center().x();
    QCOMPARE(shown.pixel(area.left() + 1, midY), qRgb(0, 255, 0));
    QCOMPARE(shown.pixel(area.right() - 1, midY), qRgb(0, 255, 0));
    QCOMPARE(shown.pixel(midX, area.top() + 1), qRgb(0, 0, 255));
    QCOMPARE(shown.pixel(midX, area.bottom() - 1), qRgb(0, 0, 255));
    QCOMPARE(shown.pixel(area.center()), qRgb(255, 0, 0));
    // The bars are black, corner to corner.
    QCOMPARE(shown.pixel(0, 0), qRgb(0, 0, 0));
    QCOMPARE(shown.pixel(view.width() - 1, view.height() - 1), qRgb(0, 0, 0));
    QCOMPARE(video.paintedFrameCount(), quint64(1));
}

void TestVideoView::heldPictureIsNeverWritten()
{
    VideoFrameBuffer frames;
    QVERIFY(frames.takeLatest().image.isNull());
    frames.setup(4, 2);
    QVERIFY(frames.takeLatest().image.isNull()); // nothing presented yet

    presentPicture(frames, 0xff0000ff);
    const VideoFrameBuffer::Picture held = frames.takeLatest();
    QCOMPARE(held.number, quint64(1));
    const uchar *heldPixels = held.image.constBits();
    // The decoder runs ahead while the window still paints: it never gets
    // the held picture's pixels, and the window never gets a copy.
    for (QRgb colour : {0xffff0000u, 0xff00ff00u, 0xffffffffu}) {
        QVERIFY(frames.lockBackBuffer() != heldPixels);
        presentPicture(frames, colour);
    }
    QCOMPARE(held.image.pixel(3, 1), qRgb(0, 0, 255));
    QCOMPARE(frames.presentedCount(), quint64(4));

    const VideoFrameBuffer::Picture latest = frames.takeLatest();
    QCOMPARE(latest.number, quint64(4));
    QCOMPARE(latest.image.pixel(0, 0), qRgb(255, 255, 255));
    // Nothing newer: the window keeps what it shows.
    QCOMPARE(frames.takeLatest().number, quint64(4));

    // A capture is the window's own copy, unchanged by later pictures.
    const QImage capture = frames.copyLatest();
    presentPicture(frames, 0xff000000);
    presentPicture(frames, 0xff000000);
    presentPicture(frames, 0xff000000);
    QCOMPARE(capture.pixel(0, 0), qRgb(255, 255, 255));
    QCOMPARE(capture.size(), QSize(4, 2));

    // A new size starts without a picture; the one the window holds stays whole.
    presentPicture(frames, 0xff00ff00);
    const VideoFrameBuffer::Picture beforeResize = frames.takeLatest();
    frames.setup(8, 8);
    QVERIFY(frames.takeLatest().image.isNull());
    QCOMPARE(beforeResize.image.pixel(3, 1), qRgb(0, 255, 0));

    // libVLC sets the same size up again as it opens the next file: the
    // buffers are kept, yet no old picture comes back and the held one is
    // still never written.
    presentPicture(frames, 0xff0000ff);
    const VideoFrameBuffer::Picture beforeReopen = frames.takeLatest();
    frames.setup(8, 8);
    QVERIFY(frames.takeLatest().image.isNull());
    for (QRgb colour : {0xffff0000u, 0xff00ff00u, 0xffffffffu}) {
        QVERIFY(frames.lockBackBuffer() != beforeReopen.image.constBits());
        presentPicture(frames, colour);
    }
    QCOMPARE(beforeReopen.image.pixel(7, 7), qRgb(0, 0, 255));
    QCOMPARE(frames.takeLatest().image.pixel(0, 0), qRgb(255, 255, 255));
}

QTEST_MAIN(TestVideoView)
#include "tst_video_view.moc"
