#include "LavfiRecording.h"
#include "ListedVolumes.h"

#include "library/ORVMediaList.h"
#include "player/ORVAppDelegate.h"
#include "player/ORVMainWindowView.h"
#include "player/ORVMapPage.h"
#include "player/ORVMediaTableModel.h"
#include "player/ORVPlayInfo.h"
#include "player/ORVPlaybackController.h"
#include "player/VLCLibrary.h"
#include "player/VLCMediaPlayer.h"
#include "player/VLCVideoView.h"
#include "widgets/CustomWindow.h"

#include <QApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QProcess>
#include <QScreen>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWebEngineView>

#include <memory>

// The real thing: libVLC decodes two short recordings made by ffmpeg, the
// view paints them whole beside a browser view as the map's, the player
// reports the end as the window expects, and the controller moves on to the
// second by itself.
class TestVlcPlayback : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void playsToTheEndAndAdvances();
    void shippedWindowShowsPicturesBesideTheMap();

private:
    QTemporaryDir _dir;
    // One recording long enough to watch the window while it plays.
    QTemporaryDir _longDir;
    // A first run's preferences in every run, whatever the last one kept.
    QTemporaryDir _settingsDir;
};

// A recording of one colour made by ffmpeg, started; the caller waits.
static std::unique_ptr<QProcess> startRecording(const QString &path, int seconds,
                                                const QString &colour)
{
    return startLavfiRecording(
        path,
        QStringLiteral("color=c=%1:size=320x240:rate=30:duration=%2").arg(colour).arg(seconds),
        QStringLiteral("sine=frequency=440:duration=%1").arg(seconds));
}

void TestVlcPlayback::initTestCase()
{
    QVERIFY(_dir.isValid());
    QVERIFY(_longDir.isValid());
    QVERIFY(_settingsDir.isValid());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, _settingsDir.path());
    // Made side by side.
    const std::unique_ptr<QProcess> making[] = {
        startRecording(_dir.filePath("alwa_20240101_120000_F.avi"), 2, "red"),
        startRecording(_dir.filePath("alwa_20240101_120100_F.avi"), 2, "blue"),
        startRecording(_longDir.filePath("alwa_20240101_130000_F.avi"), 20, "red")};
    for (const auto &ffmpeg : making)
        QVERIFY(ffmpegSucceeded(ffmpeg.get(), 60000));
    // No sound card on a test machine.
    VLCLibrary::setArguments({QStringLiteral("--aout=adummy")});
    QVERIFY(VLCLibrary::sharedLibrary()->instance());
}

// What the screen shows where the view is, after the window's composition.
static QImage onScreen(QWidget *view)
{
    const QPoint at = view->mapToGlobal(QPoint(0, 0));
    return view->screen()
        ->grabWindow(0, at.x(), at.y(), view->width(), view->height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// The 320 × 240 picture in a 400 × 150 view: 200 × 150 in the middle, bars
// at the sides.
static bool showsWithBars(QWidget *view, bool (*colour)(QRgb))
{
    const QImage shown = onScreen(view);
    const auto dark = [](QRgb pixel) {
        return qRed(pixel) < 30 && qGreen(pixel) < 30 && qBlue(pixel) < 30;
    };
    return shown.size() == QSize(400, 150) && colour(shown.pixel(200, 75)) &&
           colour(shown.pixel(110, 10)) && colour(shown.pixel(290, 140)) &&
           dark(shown.pixel(20, 75)) && dark(shown.pixel(380, 75));
}

static bool red(QRgb pixel)
{
    return qRed(pixel) > 200 && qBlue(pixel) < 60;
}

static bool blue(QRgb pixel)
{
    return qBlue(pixel) > 200 && qRed(pixel) < 60;
}

void TestVlcPlayback::playsToTheEndAndAdvances()
{
    ORVMediaList list;
    QSignalSpy scanned(&list, &ORVMediaList::mediaListChanged);
    list.setDirectoryPath(_dir.path());
    QTRY_COMPARE(scanned.size(), 1);
    QCOMPARE(list.count(), 2);

    // The window as the player's: the video beside a browser view, which
    // makes Qt compose the whole window.
    QWidget window;
    auto *row = new QHBoxLayout(&window);
    row->setContentsMargins(0, 0, 0, 0);
    auto *view = new VLCVideoView;
    view->setFixedSize(400, 150);
    row->addWidget(view);
    auto *map = new QWebEngineView;
    map->setFixedSize(200, 150);
    map->setHtml(QStringLiteral("<body style='background:#0f0'></body>"));
    row->addWidget(map);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    VLCMediaPlayer player(view);
    ORVPlayInfo info;
    // The window's end watcher and advance delay shortened: the test waits
    // through both, and still sees the end before the advance.
    ORVPlaybackController::Timings timings;
    timings.endWatchMs = 200;
    timings.advanceDelayMs = 300;
    ORVPlaybackController controller(&player, &info, timings);
    controller.setMedias(list.medias());
    QSignalSpy painted(view, &VLCVideoView::framePainted);
    QSignalSpy failed(&controller, &ORVPlaybackController::playFailed);

    QVERIFY(controller.playAtIndex(0));
    QTRY_VERIFY_WITH_TIMEOUT(!controller.waitingForPlayStart(), 5000);
    QVERIFY(failed.isEmpty());
    QTRY_VERIFY_WITH_TIMEOUT(showsWithBars(view, red), 5000);
    QTRY_VERIFY_WITH_TIMEOUT(qGreen(onScreen(map).pixel(100, 75)) > 200, 5000);
    QTRY_VERIFY_WITH_TIMEOUT(painted.size() >= 5, 5000);
    QCOMPARE(player.videoSize(), QSize(320, 240));
    QTRY_COMPARE_WITH_TIMEOUT(info.audioMediaDirection(), 0, 3000); // front file with sound

    // At the natural end: state 6 and the position at its end.
    QTRY_COMPARE_WITH_TIMEOUT(player.state(), int(MediaPlayer::Paused), 6000);
    QVERIFY(player.position() >= 0.998f);
    QVERIFY(player.remainingTime().stringValue() == QLatin1String("00:00"));
    QTRY_VERIFY(info.position() >= 0.998);
    QVERIFY(!info.isPlaying());

    // The second one starts by itself, with its own picture; a capture has
    // the video's own size, not the view's.
    QTRY_COMPARE_WITH_TIMEOUT(controller.mediaIndex(), qint64(1), 4000);
    QTRY_VERIFY_WITH_TIMEOUT(!controller.waitingForPlayStart(), 5000);
    QTRY_VERIFY_WITH_TIMEOUT(showsWithBars(view, blue), 3000);
    QVERIFY(player.saveVideoSnapshotAt(_dir.filePath("shot.jpg"), 0, 0));
    const QImage shot(_dir.filePath("shot.jpg"));
    QCOMPARE(shot.size(), QSize(320, 240));
    QVERIFY(blue(shot.pixel(160, 120)) && blue(shot.pixel(2, 2)));

    // After the end, play starts again (libVLC needs a stop first).
    QTRY_COMPARE_WITH_TIMEOUT(player.state(), int(MediaPlayer::Paused), 6000);
    const int before = painted.size();
    controller.changeAndPlay(1);
    QTRY_VERIFY_WITH_TIMEOUT(player.isPlaying(), 3000);
    QTRY_VERIFY_WITH_TIMEOUT(painted.size() > before, 3000);
    QVERIFY(player.position() < 0.9f);
    const VLCMediaPtr second = player.media();
    controller.stopPlay();
    QVERIFY(failed.isEmpty());

    // Each start's first picture is reported, also when the same recording is
    // stopped and started again (a moment played again, as the other camera's
    // player is): the telemetry walk waits for it.
    QSignalSpy firstPictures(&player, &MediaPlayer::firstPictureShown);
    player.setMedia(second);
    player.play();
    QTRY_COMPARE_WITH_TIMEOUT(firstPictures.size(), 1, 3000);
    player.stop();
    player.play();
    QTRY_COMPARE_WITH_TIMEOUT(firstPictures.size(), 2, 3000);
    player.stop();
}

// What the screen shows over a rectangle of the window.
static QImage onScreen(QWidget *window, const QRect &area)
{
    const QPoint at = window->mapToGlobal(area.topLeft());
    return window->screen()
        ->grabWindow(0, at.x(), at.y(), area.width(), area.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// The map page's own ground where no tile loads (no network here): a light
// grey, never black.
static bool showsTheMap(const QImage &shown)
{
    int light = 0;
    const QPoint points[] = {{shown.width() / 2, shown.height() / 2},
                             {10, 10},
                             {shown.width() - 10, shown.height() / 3},
                             {shown.width() / 3, shown.height() - 30}};
    for (const QPoint &p : points) {
        const QRgb pixel = shown.pixel(p);
        if (qRed(pixel) > 150 && qGreen(pixel) > 150 && qBlue(pixel) > 150)
            ++light;
    }
    return light >= 3;
}

// The shipped window with libVLC's player and the map tab shown: the map's
// browser lies in its own native window over the map area, the picture goes
// on being painted beside it, and the browser goes away with the list tab
// and full screen and stays under other windows.
void TestVlcPlayback::shippedWindowShowsPicturesBesideTheMap()
{
    ListedVolumes volumes;
    ORVAppDelegate delegate(nullptr, nullptr, &volumes);
    delegate.applicationDidFinishLaunching();
    CustomWindow *window = delegate.window();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    delegate.openMediaDirectory(_longDir.path());
    QTRY_COMPARE_WITH_TIMEOUT(delegate.tableModel()->rowCount(), 1, 5000);

    delegate.clickMapViewButton();
    ORVMapPage *map = delegate.mapPage();
    QTRY_VERIFY_WITH_TIMEOUT(map->isLoaded(), 60000);
    QWidget *mapArea = delegate.view()->_mapContainerTopView;
    const auto mapRect = [&] {
        return QRect(mapArea->mapTo(window, QPoint(0, 0)), mapArea->size());
    };
    // The browser's own window lies over the map area; it belongs to no
    // widget of the main window.
    QWebEngineView *browser = map->view();
    QVERIFY(browser && !window->isAncestorOf(browser));
    auto *host = window->findChild<QWidget *>(QStringLiteral("mapPageHost"));
    QVERIFY(host && host->isVisible());
    // The map's ground fills the map area and stops at its edge.
    const auto browserOnMap = [&] {
        const QRect area = mapRect();
        const QImage around = onScreen(window, area.adjusted(-6, -6, 6, 6));
        const QRgb outside = around.pixel(2, around.height() / 2);
        return host->geometry() == area &&
               showsTheMap(around.copy(6, 6, area.width(), area.height())) && qRed(outside) < 100;
    };
    // The browser's first paint, in software, waits for the cores that the
    // tests beside this one keep busy: seconds on a loaded machine.
    QTRY_VERIFY_WITH_TIMEOUT(browserOnMap(), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(showsTheMap(onScreen(window, mapRect())), 10000);

    VLCVideoView *video = delegate.videoView();
    QSignalSpy painted(video, &VLCVideoView::framePainted);
    delegate.controller()->changeAndPlay(0);
    QTRY_VERIFY_WITH_TIMEOUT(!delegate.controller()->waitingForPlayStart(), 5000);
    QTRY_VERIFY_WITH_TIMEOUT(painted.size() >= 10, 5000);
    // The whole picture, in the middle of the view, while the map shows.
    const QImage picture = onScreen(video);
    QVERIFY(red(picture.pixel(picture.width() / 2, picture.height() / 2)));
    QVERIFY(showsTheMap(onScreen(window, mapRect())));
    const int before = painted.size();
    QTRY_VERIFY_WITH_TIMEOUT(painted.size() >= before + 20, 3000);

    // A capture has the recording's own size, not the view's.
    const QString shot = _dir.filePath("window-shot.jpg");
    QVERIFY(delegate.player()->saveVideoSnapshotAt(shot, 0, 0));
    QCOMPARE(QImage(shot).size(), QSize(320, 240));

    // Another window over the map is shown above it.
    QDialog dialog(window);
    dialog.setStyleSheet(QStringLiteral("background: #0000ff;"));
    dialog.setGeometry(
        QRect(window->mapToGlobal(mapRect().center()) - QPoint(60, 40), QSize(120, 80)));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QTRY_VERIFY(blue(
        onScreen(window, QRect(mapRect().center() - QPoint(5, 5), QSize(10, 10))).pixel(5, 5)));
    dialog.close();

    // The list tab and full screen take the browser away; it comes back
    // over the map area.
    const QRect mapOnScreen(mapArea->mapToGlobal(QPoint(0, 0)), mapArea->size());
    const auto screenAt = [&](const QRect &area) {
        return window->screen()
            ->grabWindow(0, area.x(), area.y(), area.width(), area.height())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    };
    delegate.clickMediaListViewButton();
    QVERIFY(!host->isVisible());
    QTRY_VERIFY(!showsTheMap(screenAt(mapOnScreen)));
    delegate.clickMapViewButton();
    QVERIFY(host->isVisible());
    QTRY_VERIFY(showsTheMap(screenAt(mapOnScreen)));
    delegate.toggleFullScreen();
    QTRY_VERIFY(window->isFullScreen());
    QVERIFY(!host->isVisible());
    QTRY_VERIFY(!showsTheMap(screenAt(mapOnScreen)));
    delegate.toggleFullScreen();
    QTRY_VERIFY(!window->isFullScreen());
    QTRY_VERIFY(host->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(browserOnMap(), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(showsTheMap(onScreen(window, mapRect())), 5000);
    delegate.controller()->stopPlay();
}

QTEST_MAIN(TestVlcPlayback)
#include "tst_vlc_playback.moc"
