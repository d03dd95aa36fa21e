#include "common/Logging.h"
#include "player/VLCLibrary.h"
#include "player/VLCMedia.h"
#include "player/VLCMediaPlayer.h"
#include "player/VLCVideoView.h"

#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>

namespace {

std::atomic<int> noOutputMessages{0};
QtMessageHandler previousHandler = nullptr;

void countMessages(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (text.contains(QLatin1String("failed to create audio output")))
        ++noOutputMessages;
    else
        previousHandler(type, context, text);
}

bool makeRecording(const QString &path)
{
    QProcess ffmpeg;
    ffmpeg.start(
        QStringLiteral("ffmpeg"),
        {"-nostdin", "-loglevel", "error",     "-y",
         "-f",       "lavfi",     "-i",        "color=c=red:size=320x240:rate=30:duration=4",
         "-f",       "lavfi",     "-i",        "sine=frequency=440:duration=4",
         "-c:v",     "libx264",   "-pix_fmt",  "yuv420p",
         "-c:a",     "pcm_s16le", "-shortest", path});
    return ffmpeg.waitForFinished(60000) && ffmpeg.exitStatus() == QProcess::NormalExit &&
           ffmpeg.exitCode() == 0;
}

} // namespace

// libVLC starts with the first recording, not with the player; and where no
// sound output opens, the player goes on without sound instead of letting
// libVLC try again for every block of sound.
class TestVlcSound : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void startsOnFirstLoadAndFallsBackWithoutSound();
};

void TestVlcSound::startsOnFirstLoadAndFallsBackWithoutSound()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("alwa_20240101_120000_F.avi"));
    QVERIFY(makeRecording(path));
    // A sound device that never opens, on any machine.
    VLCLibrary::setArguments(
        {QStringLiteral("--aout=alsa"), QStringLiteral("--alsa-audio-device=orv-no-such-device")});
    QLoggingCategory::setFilterRules(QStringLiteral("orv.vlc.debug=true"));
    previousHandler = qInstallMessageHandler(countMessages);

    VLCVideoView view;
    view.resize(320, 240);
    view.show();
    VLCMediaPlayer player(&view);
    player.setAudioVolume(70);
    player.setAudioMute(false);
    QVERIFY(!VLCLibrary::exists());
    QVERIFY(!player.hasLibVLCPlayer());

    QSignalSpy painted(&view, &VLCVideoView::framePainted);
    player.setMedia(VLCMedia::mediaWithPath(path));
    QVERIFY(VLCLibrary::exists());
    QVERIFY(player.hasLibVLCPlayer());
    player.play();
    QTRY_VERIFY_WITH_TIMEOUT(player.playsWithoutSound(), 3000);
    QVERIFY(noOutputMessages > 0);

    // Once fallen back, libVLC stops asking and the picture goes on.
    QTest::qWait(300);
    const int settled = noOutputMessages;
    const int framesBefore = painted.size();
    QTest::qWait(1000);
    QCOMPARE(noOutputMessages.load(), settled);
    QVERIFY(player.isPlaying());
    QVERIFY(painted.size() > framesBefore + 10);
    player.stop();
    qInstallMessageHandler(previousHandler);
}

QTEST_MAIN(TestVlcSound)
#include "tst_vlc_sound.moc"
