#include "library/ORVMediaList.h"
#include "player/ORVPlayInfo.h"
#include "player/ORVPlaybackController.h"
#include "player/VLCLibrary.h"
#include "player/VLCMediaPlayer.h"
#include "player/VLCVideoView.h"

#include <QApplication>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

// The real thing: libVLC decodes two short recordings made by ffmpeg, paints
// them into the view, reports the end as the window expects, and the
// controller moves on to the second by itself.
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

void TestVlcPlayback::playsToTheEndAndAdvances()
{
    ORVMediaList list;
    QSignalSpy scanned(&list, &ORVMediaList::mediaListChanged);
    list.setDirectoryPath(_dir.path());
    QTRY_COMPARE(scanned.size(), 1);
    QCOMPARE(list.count(), 2);

    VLCVideoView view;
    view.resize(320, 240);
    view.show();
    VLCMediaPlayer player(&view);
    ORVPlayInfo info;
    ORVPlaybackController controller(&player, &info);
    controller.setMedias(list.medias());
    QSignalSpy painted(&view, &VLCVideoView::framePainted);
    QSignalSpy failed(&controller, &ORVPlaybackController::playFailed);

    QVERIFY(controller.playAtIndex(0));
    QTRY_VERIFY_WITH_TIMEOUT(!controller.waitingForPlayStart(), 5000);
    QVERIFY(failed.isEmpty());
    QTRY_VERIFY_WITH_TIMEOUT(painted.size() >= 5, 5000);
    const QImage frame = view.frameBuffer()->frontFrame();
    QCOMPARE(frame.size(), QSize(320, 240));
    QVERIFY(qRed(frame.pixel(160, 120)) > 200 && qBlue(frame.pixel(160, 120)) < 60);
    QTRY_COMPARE_WITH_TIMEOUT(info.audioMediaDirection(), 0, 3000); // front file with sound

    // At the natural end: state 6 and the position at its end.
    QTRY_COMPARE_WITH_TIMEOUT(player.state(), int(MediaPlayer::Paused), 6000);
    QVERIFY(player.position() >= 0.998f);
    QVERIFY(player.remainingTime().stringValue() == QLatin1String("00:00"));
    QTRY_VERIFY(info.position() >= 0.998);
    QVERIFY(!info.isPlaying());

    // The second one starts by itself, with its own picture.
    QTRY_COMPARE_WITH_TIMEOUT(controller.mediaIndex(), qint64(1), 4000);
    QTRY_VERIFY_WITH_TIMEOUT(!controller.waitingForPlayStart(), 5000);
    QTRY_VERIFY_WITH_TIMEOUT(qBlue(view.frameBuffer()->frontFrame().pixel(160, 120)) > 200, 3000);
    QVERIFY(player.saveVideoSnapshotAt(_dir.filePath("shot.jpg"), 0, 0));
    QCOMPARE(QImage(_dir.filePath("shot.jpg")).size(), QSize(320, 240));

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
