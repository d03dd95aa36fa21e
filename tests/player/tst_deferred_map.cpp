#include "ListedVolumes.h"

#include "FakeMediaPlayer.h"
#include "PageValue.h"

#include "player/ORVAppDelegate.h"
#include "player/ORVMainWindowView.h"
#include "player/ORVMapPage.h"
#include "player/ORVTelemetryDisplay.h"
#include "widgets/CustomWindow.h"
#include "widgets/TKImageButton.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWebEngineView>

#include <memory>
#include <unistd.h>

namespace {

// The browser's helper processes started by this process.
int browserProcesses()
{
    int count = 0;
    const QString self = QString::number(getpid());
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs);
    for (const QString &pid : entries) {
        QFile status(QStringLiteral("/proc/%1/status").arg(pid));
        if (!status.open(QIODevice::ReadOnly))
            continue;
        const QByteArray text = status.readAll();
        if (text.contains("\nPPid:\t" + self.toLatin1() + '\n') &&
            text.startsWith("Name:\tQtWebEngine"))
            ++count;
    }
    return count;
}

// Every browser view of the application: the map's lives in a widget tree
// of its own, not under the main window.
QList<QWebEngineView *> webViews()
{
    QList<QWebEngineView *> views;
    for (QWidget *widget : QApplication::allWidgets()) {
        if (auto *view = qobject_cast<QWebEngineView *>(widget))
            views.append(view);
    }
    return views;
}

} // namespace

// The main window's map costs nothing until it is first shown: no view, no
// browser process; what the telemetry display sent meanwhile is applied once
// the page has loaded.
class TestDeferredMap : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void browserStartsWhenTheMapIsFirstShown();

private:
    // A first run's preferences in every run: a map shown by the last run
    // would start the browser with the window.
    QTemporaryDir _settingsDir;
};

void TestDeferredMap::initTestCase()
{
    QVERIFY(_settingsDir.isValid());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, _settingsDir.path());
}

void TestDeferredMap::browserStartsWhenTheMapIsFirstShown()
{
    ListedVolumes volumes;
    ORVAppDelegate delegate(new FakeMediaPlayer, nullptr, &volumes);
    delegate.applicationDidFinishLaunching();
    delegate.window()->show();
    QVERIFY(QTest::qWaitForWindowExposed(delegate.window()));

    // The list is shown: the telemetry of a recording reaches the page's store only.
    ORVTelemetryDisplay *display = delegate.telemetryDisplay();
    Q_EMIT display->routeReady({{37.390945, 126.968723, 0.0}, {37.392000, 126.970000, 0.5}});
    Q_EMIT display->mapScriptRequested(QStringLiteral("setLatLag('126.968723','37.390945')"));
    QTest::qWait(200);
    ORVMapPage *map = delegate.mapPage();
    QVERIFY(!map->hasView());
    QVERIFY(webViews().isEmpty());
    QCOMPARE(browserProcesses(), 0);

    QSignalSpy loaded(map, &ORVMapPage::pageLoaded);
    delegate.view()->_informationButtonImageView->click();
    QVERIFY(loaded.wait(60000));
    QCOMPARE(loaded.first().at(0).toBool(), true);
    const auto views = webViews();
    QCOMPARE(views.size(), 1);
    QWebEngineView &view = *views.first();
    QVERIFY(view.isVisible());
    QCOMPARE(view.url(), ORVMapPage::pageUrl(delegate.isKorean()));
    QVERIFY(browserProcesses() > 0);
    QCOMPARE(pageValue(view, "orvMap.marker.getLatLng().lat").toDouble(), 37.390945);
    QCOMPARE(pageValue(view, "orvMap.route ? orvMap.route.getLatLngs().length : 0").toInt(), 2);

    // Back to the list and to the map again: the same view, not a second one.
    delegate.view()->_recordButtonImageView->click();
    delegate.view()->_informationButtonImageView->click();
    QTest::qWait(100);
    QCOMPARE(webViews().size(), 1);
}

QTEST_MAIN(TestDeferredMap)
#include "tst_deferred_map.moc"
