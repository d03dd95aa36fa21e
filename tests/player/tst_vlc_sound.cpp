#include "LavfiRecording.h"
#include "common/Logging.h"
#include "player/VLCLibrary.h"
#include "player/VLCMedia.h"
#include "player/VLCMediaPlayer.h"
#include "player/VLCVideoView.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTest>

#include <atomic>
#include <cstdio>

#include <unistd.h>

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

} // namespace

// libVLC starts with the first recording, not with the player; and where no
// sound output opens, the player goes on without sound instead of letting
// libVLC try again for every block of sound, and the sound library's own
// complaints stay off standard error.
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
    QVERIFY(makeLavfiRecording(path, QStringLiteral("color=c=red:size=320x240:rate=30:duration=4"),
                               QStringLiteral("sine=frequency=440:duration=4"), 60000));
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
    // What reaches standard error itself, past Qt's logging, while libVLC
    // looks for a sound device.
    QTemporaryFile written;
    QVERIFY(written.open());
    std::fflush(stderr);
    const int standardError = dup(STDERR_FILENO);
    dup2(written.handle(), STDERR_FILENO);
    player.setMedia(VLCMedia::mediaWithPath(path));
    const bool created = VLCLibrary::exists() && player.hasLibVLCPlayer();
    player.play();
    const bool fellBack = QTest::qWaitFor([&] { return player.playsWithoutSound(); }, 3000);
    std::fflush(stderr);
    dup2(standardError, STDERR_FILENO);
    close(standardError);
    QVERIFY(created);
    QVERIFY(fellBack);
    QVERIFY(noOutputMessages > 0);
    QFile again(written.fileName()); // the descriptor's offset is past the text
    QVERIFY(again.open(QIODevice::ReadOnly));
    const QByteArray text = again.readAll();
    QVERIFY2(!text.contains("ALSA lib"), text.constData());

    // Once fallen back, libVLC stops asking and the picture goes on: over
    // the next ten pictures, a third of a second of sound blocks, each of
    // which asked again before the fallback, none asks.
    QTest::qWait(300);
    const int settled = noOutputMessages;
    const int framesBefore = painted.size();
    QTRY_VERIFY_WITH_TIMEOUT(painted.size() > framesBefore + 10, 3000);
    QCOMPARE(noOutputMessages.load(), settled);
    QVERIFY(player.isPlaying());
    player.stop();
    qInstallMessageHandler(previousHandler);
}

QTEST_MAIN(TestVlcSound)
#include "tst_vlc_sound.moc"
