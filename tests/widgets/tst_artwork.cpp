/*
 * Checks the compiled-in images that TKImage finds by name. Each listed name must exist and render
 * at 48×48 with at least one pixel that is not fully transparent. An unknown name must report
 * absent, give a null icon and give a fully transparent pixmap.
 */
#include "widgets/TKImage.h"

#include <QImage>
#include <QPainter>
#include <QTest>

// Every image the window names is compiled in and draws something.
class TestArtwork : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void imageDraws_data();
    void imageDraws();
    void missingImageDrawsNothing();
};

void TestArtwork::imageDraws_data()
{
    QTest::addColumn<QString>("name");
    // Some names carry ".png" and others do not; each is looked up exactly as written.
    for (const char *name : {"icon_play_n",       "icon_pause_n",      "jump_backward",
                             "jump_forward",      "volume_down",       "volume_up",
                             "speed_down",        "speed_up",          "size_down",
                             "size_up",           "record_p.png",      "record_n.png",
                             "information_p.png", "information_n.png", "car_alwa",
                             "car_motion",        "car_event",         "v1",
                             "v1_front_logo",     "ci_no_bg_ace",      "bottom-background",
                             "head_open",         "head_settings",     "head_clock",
                             "head_capture",      "head_print",        "head_fullscreen",
                             "head_quit",         "orv-companion"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

void TestArtwork::imageDraws()
{
    QFETCH(QString, name);
    QVERIFY(TKImage::exists(name));
    const QImage image = TKImage::pixmap(name, QSize(48, 48)).toImage();
    bool drawn = false;
    // Scans rows until the first pixel with any alpha, then stops.
    for (int y = 0; y < image.height() && !drawn; ++y)
        for (int x = 0; x < image.width() && !drawn; ++x)
            drawn = qAlpha(image.pixel(x, y)) > 0;
    QVERIFY(drawn);
}

void TestArtwork::missingImageDrawsNothing()
{
    QVERIFY(!TKImage::exists(QStringLiteral("no_such_image")));
    QVERIFY(TKImage::icon(QStringLiteral("no_such_image")).isNull());
    const QImage image = TKImage::pixmap(QStringLiteral("no_such_image"), QSize(8, 8)).toImage();
    // The centre of the 8×8 pixmap must be fully transparent.
    QCOMPARE(image.pixel(4, 4), qRgba(0, 0, 0, 0));
}

// QTEST_MAIN creates a QGuiApplication, which pixmaps need.
QTEST_MAIN(TestArtwork)
#include "tst_artwork.moc"
