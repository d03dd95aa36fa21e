#include "common/ORVLanguage.h"
#include "player/ORVMapPage.h"
#include "player/ORVMapWindowController.h"

#include <QLocale>
#include <QTest>
#include <QWebEngineView>

#include <clocale>

namespace {

// A rectangle given with y growing upward, turned into screen coordinates
// (y growing downward) on a screen `screenHeight` high.
QRect toScreen(const QRectF &upward, int screenHeight)
{
    return QRect(int(upward.x()), screenHeight - int(upward.y() + upward.height()),
                 int(upward.width()), int(upward.height()));
}

} // namespace

class TestMapWindow : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { ORVLanguage::installTranslations(QStringLiteral("en")); }
    void placementRightOfCaller_data();
    void placementRightOfCaller();
    void windowStandsRightOfCallersFrame();
    void staysOnTheScreen_data();
    void staysOnTheScreen();
    void scriptText_data();
    void scriptText();
    void windowLoadsPageAndCallsIt();
};

void TestMapWindow::placementRightOfCaller_data()
{
    QTest::addColumn<QRectF>("caller");
    QTest::addColumn<double>("windowHeight");
    QTest::addColumn<QPointF>("origin");
    QTest::newRow("example") << QRectF(100, 200, 500, 400) << 300.0 << QPointF(600, 300);
    QTest::newRow("taller than caller") << QRectF(0, 50, 820, 400) << 600.0 << QPointF(820, -150);
    QTest::newRow("at the origin") << QRectF(0, 0, 1, 1) << 1.0 << QPointF(1, 0);
}

// The upward reckoning and the screen placement are the same place: the
// window's frame starts where the caller's ends, top edges level.
void TestMapWindow::placementRightOfCaller()
{
    QFETCH(QRectF, caller);
    QFETCH(double, windowHeight);
    QFETCH(QPointF, origin);
    QCOMPARE(ORVMapWindowController::originRightOf(caller, windowHeight), origin);

    for (const int screenHeight : {768, 1000, 2160}) {
        const QRect placed(ORVMapWindowController::topLeftRightOf(toScreen(caller, screenHeight)),
                           QSize(10, int(windowHeight)));
        QCOMPARE(placed, toScreen(QRectF(origin, QSizeF(10, windowHeight)), screenHeight));
    }
}

void TestMapWindow::staysOnTheScreen_data()
{
    QTest::addColumn<QRect>("caller");
    QTest::addColumn<QPoint>("topLeft");
    // A 480 x 400 map on a 1400 x 1000 screen.
    QTest::newRow("room on the right") << QRect(100, 120, 500, 400) << QPoint(600, 120);
    QTest::newRow("just fits on the right") << QRect(100, 120, 820, 720) << QPoint(920, 120);
    QTest::newRow("a pixel short, no room left: at the edge")
        << QRect(101, 120, 820, 720) << QPoint(920, 120);
    QTest::newRow("no room right: left of it") << QRect(500, 140, 820, 720) << QPoint(20, 140);
    QTest::newRow("no room either side") << QRect(200, 140, 1100, 720) << QPoint(920, 140);
    QTest::newRow("low caller: lifted") << QRect(100, 800, 300, 100) << QPoint(400, 600);
    QTest::newRow("caller above the screen") << QRect(100, -50, 300, 100) << QPoint(400, 0);
}

void TestMapWindow::staysOnTheScreen()
{
    QFETCH(QRect, caller);
    QFETCH(QPoint, topLeft);
    QCOMPARE(
        ORVMapWindowController::topLeftBeside(caller, QSize(480, 400), QRect(0, 0, 1400, 1000)),
        topLeft);
}

void TestMapWindow::windowStandsRightOfCallersFrame()
{
    // The offscreen platform draws frames of a few pixels, as a window
    // manager would: the frames, not the contents, must meet.
    // Small enough that the map fits right of it on the offscreen platform's
    // 800 x 600 screen.
    QWidget caller;
    caller.setGeometry(20, 120, 200, 150);
    caller.show();
    QVERIFY(QTest::qWaitForWindowExposed(&caller));

    ORVMapWindowController map;
    QCOMPARE(map.size(), ORVMapWindowController::kDefaultSize);
    map.show();
    QVERIFY(QTest::qWaitForWindowExposed(&map));
    const QSize size = map.size();
    map.moveWindowRightBy(caller.frameGeometry());
    QVERIFY(caller.frameGeometry() != caller.geometry());
    QTRY_COMPARE(map.frameGeometry().topLeft(),
                 QPoint(caller.frameGeometry().x() + caller.frameGeometry().width(),
                        caller.frameGeometry().y()));
    QCOMPARE(map.size(), size);
}

void TestMapWindow::scriptText_data()
{
    QTest::addColumn<double>("lat");
    QTest::addColumn<double>("lng");
    QTest::addColumn<QString>("script");
    QTest::newRow("example") << 37.5 << 127.25 << "setLatLag('127.250000','37.500000')";
    QTest::newRow("drive record") << 37 + 34.5678 / 60 << 126 + 59.0123 / 60
                                  << "setLatLag('126.983538','37.576130')";
    QTest::newRow("west and south")
        << -33.8688 << -70.6693 << "setLatLag('-70.669300','-33.868800')";
}

void TestMapWindow::scriptText()
{
    QFETCH(double, lat);
    QFETCH(double, lng);
    QFETCH(QString, script);
    QCOMPARE(ORVMapWindowController::mapScript(lat, lng), script);

    // A user whose numbers use a decimal comma still sends points to the page.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const std::string cBefore = std::setlocale(LC_NUMERIC, nullptr);
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    const QString underGerman = ORVMapWindowController::mapScript(lat, lng);
    std::setlocale(LC_NUMERIC, cBefore.c_str());
    QLocale::setDefault(before);
    QCOMPARE(underGerman, script);
}

void TestMapWindow::windowLoadsPageAndCallsIt()
{
    ORVMapWindowController map;
    QCOMPARE(map.windowTitle(), QStringLiteral("Map"));
    // This build's language is English.
    QVERIFY(!map.isKorean());
    QTRY_COMPARE_WITH_TIMEOUT(map.mapWebView()->url(), ORVMapPage::pageUrl(false), 10000);
    QVERIFY(map.lastScript().isEmpty());

    // A call made while the page loads is kept for it, not lost.
    map.updateMapLat(37.5, 127.25);
    QCOMPARE(map.lastScript(), QStringLiteral("setLatLag('127.250000','37.500000')"));
    QVERIFY(map.mapPage()->isLoaded() || map.mapPage()->pendingCalls() == 1);
}

QTEST_MAIN(TestMapWindow)
#include "tst_map_window.moc"
