#include "PageValue.h"

#include "player/ORVMapPage.h"

#include <QSignalSpy>
#include <QTest>
#include <QWebEngineView>

#include <memory>

// The real map page in the embedded browser. The machine has no network, so
// the page shows its offline note over the neutral background.
class TestMapPage : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void callsBeforeTheLoadArriveAfterIt();
    void markerFollowsAndStaysInView();
    void routeIsDrawnAndClicksPickThePoint();
    void koreanPageLoads();

private:
    std::unique_ptr<QWebEngineView> _view;
    std::unique_ptr<ORVMapPage> _map;
};

void TestMapPage::init()
{
    _view = std::make_unique<QWebEngineView>();
    _view->resize(400, 300);
    _view->show();
    _map = std::make_unique<ORVMapPage>(_view.get());
}

void TestMapPage::cleanup()
{
    _map.reset();
    _view.reset();
}

void TestMapPage::callsBeforeTheLoadArriveAfterIt()
{
    QSignalSpy loaded(_map.get(), &ORVMapPage::pageLoaded);
    _map->loadPage(false);
    QVERIFY(!_map->isLoaded());
    _map->evaluate(QStringLiteral("ORVDebug('GPS Data Count=Zero')"));
    _map->evaluate(QStringLiteral("setLatLag('126.968723','37.390945')"));
    QCOMPARE(_map->pendingCalls(), 2);
    // A page that is slow to load does not make the queue grow without end;
    // the newest calls are kept.
    for (int i = 0; i < 100; ++i)
        _map->evaluate(
            QStringLiteral("setLatLag('126.9686%1','37.3908%1')").arg(i, 2, 10, QChar(u'0')));
    QCOMPARE(_map->pendingCalls(), ORVMapPage::kMaxPendingCalls);
    _map->evaluate(QStringLiteral("setLatLag('126.968723','37.390945')"));

    QVERIFY(loaded.wait(30000));
    QCOMPARE(loaded.first().at(0).toBool(), true);
    QCOMPARE(_view->url(), ORVMapPage::pageUrl(false));
    QCOMPARE(_map->pendingCalls(), 0);
    QCOMPARE(pageValue(*_view, "orvMap.map !== null").toBool(), true);
    QCOMPARE(pageValue(*_view, "orvMap.marker.getLatLng().lat").toDouble(), 37.390945);
    QCOMPARE(pageValue(*_view, "orvMap.marker.getLatLng().lng").toDouble(), 126.968723);
    QCOMPARE(pageValue(*_view, "orvMap.map.hasLayer(orvMap.marker)").toBool(), true);
    // Leaflet and its marker images come from the resources.
    QCOMPARE(pageValue(*_view, "typeof L.version").toString(), QStringLiteral("string"));

    // No tiles without a network: the page says so and still shows the marker.
    QTRY_VERIFY_WITH_TIMEOUT(
        pageValue(*_view, "document.getElementById('offline').classList.contains('shown')")
            .toBool(),
        20000);
    QCOMPARE(pageValue(*_view, "document.getElementById('offline').textContent").toString(),
             QStringLiteral("Map tiles are offline"));
}

void TestMapPage::markerFollowsAndStaysInView()
{
    QSignalSpy loaded(_map.get(), &ORVMapPage::pageLoaded);
    QSignalSpy debug(_map.get(), &ORVMapPage::debugText);
    _map->loadPage(false);
    QVERIFY(loaded.wait(30000));

    // The page's debug texts come back to the program's log.
    _map->evaluate(QStringLiteral("ORVDebug('GPS Data Count=Zero')"));
    QTRY_COMPARE_WITH_TIMEOUT(debug.size(), 1, 10000);
    QCOMPARE(debug.first().at(0).toString(), QStringLiteral("GPS Data Count=Zero"));

    _map->evaluate(QStringLiteral("setLatLag('126.968723','37.390945')"));
    QTRY_COMPARE_WITH_TIMEOUT(pageValue(*_view, "orvMap.marker.getLatLng().lat").toDouble(),
                              37.390945, 10000);
    // A jump far away: the map follows the marker.
    _map->evaluate(QStringLiteral("setLatLag('-58.381600','-34.603700')"));
    QTRY_COMPARE_WITH_TIMEOUT(pageValue(*_view, "orvMap.marker.getLatLng().lng").toDouble(),
                              -58.3816, 10000);
    QCOMPARE(
        pageValue(*_view, "orvMap.map.getBounds().contains(orvMap.marker.getLatLng())").toBool(),
        true);
    // No fix (zeros) hides the marker rather than putting it at 0°, 0°.
    _map->evaluate(QStringLiteral("setLatLag('0.000000','0.000000')"));
    QTRY_COMPARE_WITH_TIMEOUT(pageValue(*_view, "orvMap.map.hasLayer(orvMap.marker)").toBool(),
                              false, 10000);
}

void TestMapPage::routeIsDrawnAndClicksPickThePoint()
{
    // A route given before the load is drawn once the page is there.
    _map->showRoute({{37.390945, 126.968723, 0.0},
                     {37.392000, 126.970000, 0.5},
                     {37.394000, 126.972000, 0.75}});
    QSignalSpy loaded(_map.get(), &ORVMapPage::pageLoaded);
    _map->loadPage(false);
    QVERIFY(loaded.wait(30000));
    QTRY_COMPARE_WITH_TIMEOUT(
        pageValue(*_view, "orvMap.route ? orvMap.route.getLatLngs().length : 0").toInt(), 3, 10000);
    QCOMPARE(
        pageValue(*_view, "orvMap.map.getBounds().contains(orvMap.route.getBounds())").toBool(),
        true);

    // A click near the second point picks it.
    QSignalSpy clicked(_map.get(), &ORVMapPage::routePointClicked);
    pageValue(*_view, "orvMap.route.fire('click', {latlng: L.latLng(37.3921, 126.9701)}); 1");
    QTRY_COMPARE_WITH_TIMEOUT(clicked.size(), 1, 10000);
    QCOMPARE(clicked.first().at(0).toInt(), 1);

    // The next recording's route replaces it; an empty one clears it.
    _map->showRoute({});
    QTRY_COMPARE_WITH_TIMEOUT(pageValue(*_view, "orvMap.route === null").toBool(), true, 10000);
}

void TestMapPage::koreanPageLoads()
{
    QSignalSpy loaded(_map.get(), &ORVMapPage::pageLoaded);
    _map->loadPage(true);
    QVERIFY(loaded.wait(30000));
    QCOMPARE(loaded.first().at(0).toBool(), true);
    QCOMPARE(_view->url(), ORVMapPage::pageUrl(true));
    QCOMPARE(pageValue(*_view, "document.documentElement.lang").toString(), QStringLiteral("ko"));
    QCOMPARE(pageValue(*_view, "typeof setLatLag + typeof ORVDebug").toString(),
             QStringLiteral("functionfunction"));
}

QTEST_MAIN(TestMapPage)
#include "tst_map_page.moc"
