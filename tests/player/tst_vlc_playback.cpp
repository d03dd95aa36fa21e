#include "library/ORVMediaList.h"
#include "player/ORVPlayInfo.h"
#include "player/ORVPlaybackController.h"
#include "player/VLCLibrary.h"
#include "player/VLCMediaPlayer.h"
#include "player/VLCVideoView.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QProcess>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWebEngineView>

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

private:
    QTemporaryDir _dir;
};

static bool makeRecording(const QString &path, int seconds, const QString &colour)
{
    QProcess ffmpeg;
    ffmpeg.start(
        QStringLiteral("ffmpeg"),
        {"-nostdin",
         "-loglevel",
         "error",
         "-y",
         "-f",
         "lavfi",
         "-i",
         QStringLiteral("color=c=%1:size=320x240:rate=30:duration=%2").arg(colour).arg(seconds),
         "-f",
         "lavfi",
         "-i",
         QStringLiteral("sine=frequency=440:duration=%1").arg(seconds),
         "-c:v",
         "libx264",
         "-pix_fmt",
         "yuv420p",
         "-c:a",
         "pcm_s16le",
         "-shortest",
         path});
    return ffmpeg.waitForFinished(60000) && ffmpeg.exitStatus() == QProcess::NormalExit &&
           ffmpeg.exitCode() == 0;
}

void TestVlcPlayback::initTestCase()
{
    QVERIFY(_dir.isValid());
    QVERIFY(makeRecording(_dir.filePath("alwa_20240101_120000_F.avi"), 3, "red"));
    QVERIFY(makeRecording(_dir.filePath("alwa_20240101_120100_F.avi"), 3, "blue"));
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
    ORVPlaybackController controller(&player, &info);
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
    controller.stopPlay();
    QVERIFY(failed.isEmpty());
}

QTEST_MAIN(TestVlcPlayback)
#include "tst_vlc_playback.moc"
