#include "AviTelemetryWriter.h"
#include "FakeMediaPlayer.h"
#include "PoolHold.h"

#include "player/ORVPlayInfo.h"
#include "player/ORVPlaybackController.h"
#include "telemetry/ORVBlackBoxData.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>

#include <memory>

#include <sys/stat.h>

namespace {

// Intervals a hundred times shorter than the window's where a test waits on
// them. The end watcher and the advance keep the window's intervals unless a
// test is about them: a fake paused at the end would otherwise move on while a
// test waits for something else.
ORVPlaybackController::Timings quickTimings(bool quickAdvance = false)
{
    ORVPlaybackController::Timings timings;
    if (quickAdvance) {
        timings.endWatchMs = 10;
        timings.advanceDelayMs = 10;
    }
    timings.loadingTickMs = 3;
    timings.loadingMs = 150;
    timings.startTimeoutMs = 50;
    timings.seekSettleMs = 10;
    return timings;
}

// A negative check waits this long: a watcher that would advance again has
// looked three times, and an advance it started has come, by then.
int advanceQuietMs(const ORVPlaybackController::Timings &timings)
{
    return 3 * (timings.endWatchMs + timings.advanceDelayMs);
}

// A controller over a fake player and n recordings that do not exist on disk
// (their telemetry extraction finds nothing, quickly).
struct Rig
{
    explicit Rig(int count, const ORVPlaybackController::Timings &timings = quickTimings())
        : controller(&player, &info, timings)
    {
        QList<ORVMediaPtr> medias;
        for (int i = 0; i < count; ++i)
            medias.append(
                ORVMedia::mediaWithPath(QStringLiteral("/nonexistent/alwa_20150307_0905%1_F.avi")
                                            .arg(i, 2, 10, QLatin1Char('0'))));
        controller.setMedias(medias);
    }
    // Starts a recording and lets the fake confirm it, as a readable file would.
    bool start(qint64 index)
    {
        const int before = player.playCount;
        if (!controller.playAtIndex(index))
            return false;
        if (!QTest::qWaitFor([&] { return player.playCount > before; }, 3000))
            return false;
        player.reportPlaying();
        return !controller.waitingForPlayStart();
    }

    FakeMediaPlayer player;
    ORVPlayInfo info;
    ORVPlaybackController controller;
};

} // namespace

class TestPlaybackController : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void playAtIndexClampsAndSelects_data();
    void playAtIndexClampsAndSelects();
    void startRefusedWhileWaiting();
    void fifoHoldsNoPoolThread();
    void unplayableFileFreesTheList_data();
    void unplayableFileFreesTheList();
    void jumps_data();
    void jumps();
    void sliderDrops_data();
    void sliderDrops();
    void volumeAndRateBounds_data();
    void volumeAndRateBounds();
    void endWatcherAdvancesOnce();
    void lastRecordingStaysAtTheEnd();
    void playButtonAtTheEnd_data();
    void playButtonAtTheEnd();
    void everyThirdTimeChangeMovesThePosition();
    void loadingIndicatorEndsByItself();
    void seekWhilePausedMovesThePlayState_data();
    void seekWhilePausedMovesThePlayState();
    void stopCancelsTheAdvance();
    void seekBackCancelsTheAdvance();
    void stopEndsASettlingSeek();
    void extractionOutcome_data();
    void extractionOutcome();
    void telemetryFollowsThePicture_data();
    void telemetryFollowsThePicture();
    void telemetryWaitsForTheFirstPicture_data();
    void telemetryWaitsForTheFirstPicture();
};

void TestPlaybackController::playAtIndexClampsAndSelects_data()
{
    QTest::addColumn<qint64>("index");
    QTest::addColumn<qint64>("expected");
    QTest::newRow("below the list") << qint64(-5) << qint64(0);
    QTest::newRow("inside") << qint64(1) << qint64(1);
    QTest::newRow("beyond the list") << qint64(99) << qint64(2);
}

void TestPlaybackController::playAtIndexClampsAndSelects()
{
    QFETCH(qint64, index);
    QFETCH(qint64, expected);
    Rig rig(3);
    QSignalSpy selected(&rig.controller, &ORVPlaybackController::selectRow);
    QCOMPARE(rig.controller.mediaIndex(), qint64(-1));

    QVERIFY(rig.controller.playAtIndex(index));
    QCOMPARE(rig.controller.mediaIndex(), expected);
    QCOMPARE(selected.size(), 1);
    QCOMPARE(selected.at(0).at(0).toLongLong(), expected);
    QCOMPARE(rig.player.media()->path(), rig.controller.medias().at(expected)->path());
    // The picture starts at once; the telemetry follows when it is read.
    QCOMPARE(rig.player.playCount, 1);
    QVERIFY(rig.controller.waitingForPlayStart());
    rig.player.reportPlaying();
    QVERIFY(!rig.controller.waitingForPlayStart());
    QCOMPARE(rig.info.audioMediaDirection(), 0); // front file with an audio track
}

void TestPlaybackController::startRefusedWhileWaiting()
{
    Rig empty(0);
    QVERIFY(!empty.controller.playAtIndex(0));
    QCOMPARE(empty.controller.mediaIndex(), qint64(-1));

    Rig rig(3);
    QVERIFY(rig.controller.playAtIndex(0));
    QVERIFY(!rig.controller.playAtIndex(2));
    QCOMPARE(rig.controller.mediaIndex(), qint64(0));
    QTRY_COMPARE(rig.player.playCount, 1);
    QVERIFY(!rig.controller.playAtIndex(2)); // still not confirmed by the player
    rig.player.reportPlaying();
    QVERIFY(rig.controller.playAtIndex(2));
}

// A FIFO named like a recording once blocked the telemetry extraction on a
// pool thread for good, so the start never went on and Quit never ended the
// process. The extraction refuses it at once; the player then fails it as it
// fails any unplayable file.
void TestPlaybackController::fifoHoldsNoPoolThread()
{
    QTemporaryDir dir;
    const QString fifo = dir.filePath(QStringLiteral("alwa_20150307_090500_F.avi"));
    QVERIFY(mkfifo(QFile::encodeName(fifo).constData(), 0600) == 0);
    FakeMediaPlayer player;
    ORVPlayInfo info;
    ORVPlaybackController controller(&player, &info);
    controller.setMedias({ORVMedia::mediaWithPath(fifo)});
    QVERIFY(controller.playAtIndex(0));
    QTRY_COMPARE_WITH_TIMEOUT(player.playCount, 1, 3000);
    QVERIFY(ORVPlaybackController::telemetryPool()->waitForDone(3000));
}

void TestPlaybackController::unplayableFileFreesTheList_data()
{
    QTest::addColumn<bool>("reportsError");
    QTest::newRow("player reports an error") << true;
    QTest::newRow("player stays silent") << false;
}

void TestPlaybackController::unplayableFileFreesTheList()
{
    QFETCH(bool, reportsError);
    Rig rig(2);
    QSignalSpy failed(&rig.controller, &ORVPlaybackController::playFailed);
    QVERIFY(rig.controller.playAtIndex(0));
    QTRY_COMPARE(rig.player.playCount, 1);
    if (reportsError)
        rig.player.reportState(MediaPlayer::Error, false);
    else
        QTRY_COMPARE_WITH_TIMEOUT(failed.size(), 1, 2000);
    QCOMPARE(failed.size(), 1);
    QCOMPARE(failed.at(0).at(0).toString(), QStringLiteral("alwa_20150307_090500_F.avi"));
    QVERIFY(!rig.controller.waitingForPlayStart());
    QVERIFY(!rig.player.media());
    QVERIFY(rig.controller.stopVideoLoadingView());
    // The list is usable again: the next one starts, and so does the same row.
    QVERIFY(rig.start(1));
    QCOMPARE(failed.size(), 1);
    rig.controller.changeAndPlay(0);
    QCOMPARE(rig.controller.mediaIndex(), qint64(0));
    QVERIFY(rig.controller.waitingForPlayStart());
}

void TestPlaybackController::jumps_data()
{
    QTest::addColumn<bool>("forward");
    QTest::addColumn<qint64>("timeMs");
    QTest::addColumn<float>("position");
    QTest::addColumn<qint64>("expectedTimeSet"); // -1: the player's time is not set
    QTest::addColumn<double>("expectedTarget");  // -1: no settling seek
    // One minute recording.
    QTest::newRow("forward with 9.5 s left ends it")
        << true << qint64(50500) << 0.84f << qint64(60000) << -1.0;
    QTest::newRow("forward in the middle")
        << true << qint64(30000) << 0.5f << qint64(-1) << 0.5 + 10.0 / 60.0;
    QTest::newRow("backward at 7 s restarts") << false << qint64(7000) << 0.12f << qint64(0) << 0.0;
    QTest::newRow("backward in the middle")
        << false << qint64(30000) << 0.5f << qint64(-1) << 0.5 - 10.0 / 60.0;
}

void TestPlaybackController::jumps()
{
    QFETCH(bool, forward);
    QFETCH(qint64, timeMs);
    QFETCH(float, position);
    QFETCH(qint64, expectedTimeSet);
    QFETCH(double, expectedTarget);
    Rig rig(1);
    QVERIFY(rig.start(0));
    rig.player.timeMs = timeMs;
    rig.player.playerPosition = position;

    forward ? rig.controller.jumpForward() : rig.controller.jumpBackward();
    if (expectedTimeSet >= 0)
        QCOMPARE(rig.player.timesSet.value(0, -1), expectedTimeSet);
    else
        QVERIFY(rig.player.timesSet.isEmpty());
    if (forward && expectedTarget >= 0) {
        QVERIFY(rig.controller.moving());
        QCOMPARE(rig.player.jumpedSeconds, 10);
        QVERIFY(qAbs(rig.controller.movingPosition() - expectedTarget) < 1e-6);
        // While the seek settles, time changes show the target, not the player.
        rig.player.reportTime(timeMs + 200);
        QVERIFY(qAbs(rig.info.position() - expectedTarget) < 1e-6);
        // A second jump is ignored until the seek has settled.
        rig.controller.jumpForward();
        QCOMPARE(rig.player.jumpedSeconds, 10);
    }
    if (!forward) {
        // The first seek and the settling one a moment later go to the same place.
        QTRY_COMPARE(rig.player.positionsSet.size(), 2);
        for (float set : rig.player.positionsSet)
            QVERIFY(qAbs(set - expectedTarget) < 1e-6);
    }
    QTRY_VERIFY(!rig.controller.moving());
}

void TestPlaybackController::sliderDrops_data()
{
    QTest::addColumn<double>("slider");
    QTest::addColumn<qint64>("expectedTimeSet");
    QTest::addColumn<int>("expectedPositionSets");
    QTest::newRow("at 0.999 ends the recording") << 0.999 << qint64(60000) << 0;
    QTest::newRow("forward to 0.7") << 0.7 << qint64(-1) << 1;
    QTest::newRow("backward to 0.2 asks twice") << 0.2 << qint64(-1) << 2;
}

void TestPlaybackController::sliderDrops()
{
    QFETCH(double, slider);
    QFETCH(qint64, expectedTimeSet);
    QFETCH(int, expectedPositionSets);
    Rig rig(1);
    QVERIFY(rig.start(0));
    rig.player.playerPosition = 0.5f;
    rig.controller.videoPositionSliderMoved(slider);
    QCOMPARE(rig.player.timesSet.value(0, -1), expectedTimeSet);
    QTRY_COMPARE(rig.player.positionsSet.size(), expectedPositionSets);
    // And no more: the last settling seek is asked before the seek ends.
    QTRY_VERIFY(!rig.controller.moving());
    QCOMPARE(rig.player.positionsSet.size(), expectedPositionSets);
    for (float set : rig.player.positionsSet)
        QCOMPARE(set, float(slider));
}

void TestPlaybackController::volumeAndRateBounds_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<qint64>("volumeBefore");
    QTest::addColumn<qint64>("volumeAfter");
    QTest::addColumn<double>("speedBefore");
    QTest::addColumn<double>("speedAfter");
    QTest::newRow("up at 195") << "volumeUp" << qint64(195) << qint64(200) << 1.0 << 1.0;
    QTest::newRow("up at 200") << "volumeUp" << qint64(200) << qint64(200) << 1.0 << 1.0;
    QTest::newRow("down at 5") << "volumeDown" << qint64(5) << qint64(0) << 1.0 << 1.0;
    QTest::newRow("down at 70") << "volumeDown" << qint64(70) << qint64(60) << 1.0 << 1.0;
    QTest::newRow("faster at 1x") << "increaseSpeed" << qint64(70) << qint64(70) << 1.0 << 2.0;
    QTest::newRow("faster at 2x") << "increaseSpeed" << qint64(70) << qint64(70) << 2.0 << 2.0;
    QTest::newRow("slower at 2x") << "decreaseSpeed" << qint64(70) << qint64(70) << 2.0 << 1.0;
    QTest::newRow("slower at 1x") << "decreaseSpeed" << qint64(70) << qint64(70) << 1.0 << 1.0;
}

void TestPlaybackController::volumeAndRateBounds()
{
    QFETCH(QString, action);
    QFETCH(qint64, volumeBefore);
    QFETCH(qint64, volumeAfter);
    QFETCH(double, speedBefore);
    QFETCH(double, speedAfter);
    Rig rig(1);
    QCOMPARE(rig.controller.volume(), ORVPlaybackController::kInitialVolume);
    rig.controller.setVolume(volumeBefore);
    rig.info.setSpeed(speedBefore);
    rig.player.playerRate = float(speedBefore);
    rig.player.muted = true;
    QSignalSpy slider(&rig.controller, &ORVPlaybackController::volumeSliderValueRequested);

    QVERIFY(QMetaObject::invokeMethod(&rig.controller, action.toLatin1().constData()));
    QCOMPARE(rig.controller.volume(), volumeAfter);
    QCOMPARE(rig.info.speed(), speedAfter);
    QCOMPARE(rig.player.playerRate, float(speedAfter));
    if (action.startsWith(QLatin1String("volume"))) {
        // Every volume change reaches the player and the slider, unmuted.
        QCOMPARE(rig.player.volume, int(volumeAfter));
        QVERIFY(!rig.player.muted);
        QCOMPARE(slider.last().at(0).toInt(), int(volumeAfter));
    }
}

void TestPlaybackController::endWatcherAdvancesOnce()
{
    const ORVPlaybackController::Timings timings = quickTimings(true);
    Rig rig(3, timings);
    QVERIFY(rig.start(0));
    rig.player.timeMs = 60000;
    rig.player.playerPosition = 1.0f;
    rig.player.reportState(MediaPlayer::Paused, false);
    QCOMPARE(rig.info.position(), 1.0);
    QVERIFY(!rig.info.isPlaying());
    // After the watcher and the delay before advancing.
    QTRY_COMPARE(rig.controller.mediaIndex(), qint64(1));
    QCOMPARE(rig.player.media()->path(), rig.controller.medias().at(1)->path());
    // Only one advance although the watcher kept seeing the end.
    QTRY_COMPARE(rig.player.playCount, 2);
    rig.player.reportPlaying();
    QTest::qWait(advanceQuietMs(timings));
    QCOMPARE(rig.controller.mediaIndex(), qint64(1));
}

void TestPlaybackController::lastRecordingStaysAtTheEnd()
{
    const ORVPlaybackController::Timings timings = quickTimings(true);
    Rig rig(1, timings);
    QVERIFY(rig.start(0));
    rig.player.playerPosition = 1.0f;
    rig.player.reportState(MediaPlayer::Paused, false);
    QVERIFY(!rig.controller.playNext());
    QTest::qWait(advanceQuietMs(timings));
    QCOMPARE(rig.controller.mediaIndex(), qint64(0));
    QCOMPARE(rig.player.playCount, 1);
}

void TestPlaybackController::playButtonAtTheEnd_data()
{
    QTest::addColumn<double>("slider");
    QTest::addColumn<bool>("restarts");
    QTest::newRow("slider at the end restarts with extraction") << 1.0 << true;
    QTest::newRow("slider moved back resumes there") << 0.25 << false;
}

void TestPlaybackController::playButtonAtTheEnd()
{
    QFETCH(double, slider);
    QFETCH(bool, restarts);
    Rig rig(2);
    QVERIFY(rig.start(1));
    rig.player.playerPosition = 1.0f;
    rig.player.reportState(MediaPlayer::Paused, false);
    QVERIFY(!rig.info.isPlaying());

    rig.controller.clickPlayButton(slider);
    if (restarts) {
        QCOMPARE(rig.controller.mediaIndex(), qint64(1));
        QVERIFY(rig.controller.waitingForPlayStart());
        QTRY_COMPARE(rig.player.playCount, 2);
        QCOMPARE(rig.player.positionsSet, QList<float>()); // from the beginning
    } else {
        QCOMPARE(rig.player.timesSet, QList<qint64>{15000});
        QCOMPARE(rig.player.playCount, 1);
        QTRY_COMPARE(rig.player.playCount, 2); // a moment later
        QVERIFY(!rig.controller.waitingForPlayStart());
    }
}

void TestPlaybackController::everyThirdTimeChangeMovesThePosition()
{
    Rig rig(1);
    QVERIFY(rig.start(0));
    QList<int> moved;
    for (int i = 1; i <= 7; ++i) {
        rig.player.playerPosition = float(i) / 100.0f;
        rig.player.reportTime(i * 250);
        if (qAbs(rig.info.position() - double(rig.player.playerPosition)) < 1e-6)
            moved.append(i);
    }
    QCOMPARE(moved, (QList<int>{1, 4, 7}));
}

void TestPlaybackController::loadingIndicatorEndsByItself()
{
    Rig rig(1);
    QSignalSpy hidden(&rig.controller, &ORVPlaybackController::loadingHidden);
    QSignalSpy ticks(&rig.controller, &ORVPlaybackController::loadingProgressChanged);
    rig.controller.showLoading(QStringLiteral("Loading..."));
    // A spy's wait runs the event loop without QTRY's 10 ms naps between
    // looks, so the 3 ms ticks come at their own pace.
    QVERIFY(hidden.wait(5000));
    QCOMPARE(hidden.size(), 1);
    QCOMPARE(ticks.size(), 1 + 50); // the reset to 0, then 50 ticks of 3 ms
    QCOMPARE(ticks.last().at(0).toDouble(), 100.0);
    QVERIFY(rig.controller.stopVideoLoadingView());

    // hideLoading hides it at the next tick.
    rig.controller.showLoading(QStringLiteral("Loading..."));
    rig.controller.hideLoading();
    QTRY_COMPARE_WITH_TIMEOUT(hidden.size(), 2, 500);
}

void TestPlaybackController::seekWhilePausedMovesThePlayState_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<double>("argument");
    QTest::addColumn<double>("expected");
    // Paused at 30 s of a one-minute recording.
    QTest::newRow("slider forward") << "videoPositionSliderMoved" << 0.7 << 0.7;
    QTest::newRow("slider backward") << "videoPositionSliderMoved" << 0.2 << 0.2;
    QTest::newRow("slider to the end") << "videoPositionSliderMoved" << 0.999 << 1.0;
    QTest::newRow("jump forward") << "jumpForward" << 0.0 << 0.5 + 10.0 / 60.0;
    QTest::newRow("jump backward") << "jumpBackward" << 0.0 << 0.5 - 10.0 / 60.0;
}

// Paused, libVLC reports no time change after a seek: the play state, which
// every view follows, must take the new position from the seek itself.
void TestPlaybackController::seekWhilePausedMovesThePlayState()
{
    QFETCH(QString, action);
    QFETCH(double, argument);
    QFETCH(double, expected);
    Rig rig(1);
    QVERIFY(rig.start(0));
    rig.player.timeMs = 30000;
    rig.player.playerPosition = 0.5f;
    rig.player.reportState(MediaPlayer::Paused, false);
    QCOMPARE(rig.info.position(), 0.5);
    QSignalSpy moved(&rig.info, &ORVPlayInfo::positionChanged);

    if (action == QLatin1String("videoPositionSliderMoved"))
        rig.controller.videoPositionSliderMoved(argument);
    else
        QVERIFY(QMetaObject::invokeMethod(&rig.controller, action.toLatin1().constData()));
    QVERIFY(!moved.isEmpty());
    QVERIFY(qAbs(rig.info.position() - expected) < 1e-6);
    QVERIFY(!rig.info.isPlaying());
    // The settling seeks change nothing of it.
    QTRY_VERIFY(!rig.controller.moving());
    QVERIFY(qAbs(rig.info.position() - expected) < 1e-6);
}

// Opening a folder stops playback; an advance must not then start the same
// row of the new list.
void TestPlaybackController::stopCancelsTheAdvance()
{
    ORVPlaybackController::Timings timings = quickTimings(true);
    // Long enough for the test to see the advance pending.
    timings.advanceDelayMs = 200;
    Rig rig(3, timings);
    QVERIFY(rig.start(0));
    rig.player.playerPosition = 1.0f;
    rig.player.reportState(MediaPlayer::Paused, false);
    QTRY_VERIFY(rig.controller.preparingPlayNext());

    rig.controller.stopPlay();
    QVERIFY(!rig.controller.preparingPlayNext());
    rig.controller.setMedias(Rig(3).controller.medias());
    QTest::qWait(advanceQuietMs(timings)); // past the watcher and the advance's delay
    QCOMPARE(rig.player.playCount, 1);
    QVERIFY(!rig.player.media());
    QVERIFY(!rig.controller.waitingForPlayStart());
}

void TestPlaybackController::seekBackCancelsTheAdvance()
{
    // At the end the watcher gives the user a moment before the next
    // recording; a seek back in it (a jump to an earlier event) keeps this one.
    ORVPlaybackController::Timings timings = quickTimings(true);
    // Long enough for the test to see the advance pending.
    timings.advanceDelayMs = 200;
    Rig rig(3, timings);
    QVERIFY(rig.start(0));
    rig.player.playerPosition = 1.0f;
    rig.player.reportState(MediaPlayer::Paused, false);
    QTRY_VERIFY(rig.controller.preparingPlayNext());
    rig.player.playerPosition = 0.4f;
    rig.controller.videoPositionSliderMoved(0.4);
    QVERIFY(!rig.controller.preparingPlayNext());
    QTest::qWait(advanceQuietMs(timings)); // past the watcher and the advance's delay
    QCOMPARE(rig.controller.mediaIndex(), 0);
    QCOMPARE(rig.player.playCount, 1);
}

void TestPlaybackController::stopEndsASettlingSeek()
{
    Rig rig(2);
    QVERIFY(rig.start(0));
    rig.player.playerPosition = 0.5f;
    rig.controller.videoPositionSliderMoved(0.2); // settles a moment later
    rig.controller.stopPlay();
    QVERIFY(!rig.controller.moving());
    // Past the pending settling seek, which must not take it up again.
    QTest::qWait(5 * quickTimings().seekSettleMs);
    QVERIFY(!rig.controller.moving());
    QVERIFY(rig.start(1));
    rig.player.timeMs = 30000;
    rig.controller.jumpForward();
    QCOMPARE(rig.player.jumpedSeconds, 10);
}

namespace {

// A recording's bytes written whole, for the controller to start.
bool writeRecording(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

void TestPlaybackController::extractionOutcome_data()
{
    avi::TelemetryBuilder builder;
    for (int i = 0; i < 10; ++i) {
        avi::GSensorRecord g;
        g.timestamp = 1000 + i * 100;
        builder.addGSensor(g);
    }
    const QByteArray whole = avi::riff({builder.junkChunk()});
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("failsAtOnce");
    QTest::addColumn<bool>("cutShort");
    QTest::newRow("whole recording") << whole << false << false;
    QTest::newRow("cut in a record") << whole.left(whole.size() - 10) << false << true;
    QTest::newRow("cut before the telemetry") << whole.left(16) << false << true;
    QTest::newRow("zero bytes") << QByteArray() << true << false;
}

void TestPlaybackController::extractionOutcome()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, failsAtOnce);
    QFETCH(bool, cutShort);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("alwa_20150307_090502_F.avi"));
    QVERIFY(writeRecording(path, bytes));
    FakeMediaPlayer player;
    ORVPlayInfo info;
    ORVPlaybackController controller(&player, &info);
    controller.setMedias({ORVMedia::mediaWithPath(path)});
    QSignalSpy failed(&controller, &ORVPlaybackController::playFailed);
    QSignalSpy ready(&controller, &ORVPlaybackController::telemetryReady);

    QVERIFY(controller.playAtIndex(0));
    // Far below the start timeout: the file is given up without the player.
    QTRY_COMPARE_WITH_TIMEOUT(failed.size() + ready.size(), 1, 2000);
    QCOMPARE(failed.size(), int(failsAtOnce));
    QCOMPARE(player.playCount, 1);
    QCOMPARE(controller.waitingForPlayStart(), !failsAtOnce);
    if (!failsAtOnce)
        QCOMPARE(controller.telemetryCutShort(), cutShort);
}

namespace {

// Recording telemetry with the given number of G-sensor samples.
QByteArray telemetryFile(int samples)
{
    avi::TelemetryBuilder builder;
    for (int i = 0; i < samples; ++i) {
        avi::GSensorRecord g;
        g.timestamp = 1000 + i * 100;
        builder.addGSensor(g);
    }
    return avi::riff({builder.junkChunk()});
}

} // namespace

void TestPlaybackController::telemetryFollowsThePicture_data()
{
    QTest::addColumn<QString>("meanwhile");
    QTest::addColumn<int>("readyCount");
    QTest::addColumn<int>("samples"); // in blackBoxData() at the end
    QTest::newRow("nothing") << QString() << 1 << 10;
    QTest::newRow("paused and sought") << QStringLiteral("seek") << 1 << 10;
    QTest::newRow("stopped") << QStringLiteral("stop") << 0 << 0;
    QTest::newRow("another recording started") << QStringLiteral("other") << 1 << 3;
}

// The picture never waits for the telemetry walk; what the walk brings is
// the recording's own, or nothing when the user has moved on meanwhile.
void TestPlaybackController::telemetryFollowsThePicture()
{
    QFETCH(QString, meanwhile);
    QFETCH(int, readyCount);
    QFETCH(int, samples);
    QTemporaryDir dir;
    QList<ORVMediaPtr> medias;
    const int counts[] = {10, 3};
    for (int i = 0; i < 2; ++i) {
        const QString path = dir.filePath(QStringLiteral("alwa_20150307_09050%1_F.avi").arg(i));
        QVERIFY(writeRecording(path, telemetryFile(counts[i])));
        medias.append(ORVMedia::mediaWithPath(path));
    }
    FakeMediaPlayer player;
    ORVPlayInfo info;
    ORVPlaybackController controller(&player, &info);
    controller.setMedias(medias);
    QSignalSpy started(&controller, &ORVPlaybackController::extractionStarted);
    QSignalSpy ready(&controller, &ORVPlaybackController::telemetryReady);

    auto hold = std::make_unique<PoolHold>(ORVPlaybackController::telemetryPool());
    QVERIFY(controller.playAtIndex(0));
    QCOMPARE(player.playCount, 1);
    QCOMPARE(started.size(), 1);
    player.reportPlaying();
    Q_EMIT player.firstPictureShown();
    QVERIFY(!controller.waitingForPlayStart());
    QVERIFY(controller.blackBoxData()->m_GSensors().isEmpty());
    if (meanwhile == QLatin1String("seek")) {
        player.reportState(MediaPlayer::Paused, false);
        controller.videoPositionSliderMoved(0.5);
        QCOMPARE(info.position(), 0.5);
    } else if (meanwhile == QLatin1String("stop")) {
        controller.stopPlay();
    } else if (meanwhile == QLatin1String("other")) {
        QVERIFY(controller.playAtIndex(1));
        QCOMPARE(player.playCount, 2);
        player.reportPlaying();
        Q_EMIT player.firstPictureShown();
    }
    hold->release();
    QVERIFY(ORVPlaybackController::telemetryPool()->waitForDone(5000));
    QTest::qWait(50); // the watchers' queued results
    QCOMPARE(ready.size(), readyCount);
    QCOMPARE(controller.blackBoxData()->m_GSensors().size(), samples);
    if (meanwhile == QLatin1String("seek"))
        QCOMPARE(info.position(), 0.5);
}

void TestPlaybackController::telemetryWaitsForTheFirstPicture_data()
{
    QTest::addColumn<bool>("pictureShown");
    QTest::addColumn<bool>("withCompanion");
    QTest::newRow("first picture shown") << true << false;
    QTest::newRow("no picture comes") << false << false;
    QTest::newRow("the other camera's first picture too") << true << true;
}

// Begun with the start, the walk slowed the first pictures down: it begins
// once the first is shown (of both cameras when both start), or after a
// while when none comes.
void TestPlaybackController::telemetryWaitsForTheFirstPicture()
{
    QFETCH(bool, pictureShown);
    QFETCH(bool, withCompanion);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("alwa_20150307_090500_F.avi"));
    QVERIFY(writeRecording(path, telemetryFile(10)));
    FakeMediaPlayer player;
    ORVPlayInfo info;
    ORVPlaybackController::Timings timings;
    timings.telemetryWaitMs = pictureShown ? 60000 : 1000;
    ORVPlaybackController controller(&player, &info, timings);
    controller.setMedias({ORVMedia::mediaWithPath(path)});
    // Started with the row, as the channel pair starts the other camera.
    FakeMediaPlayer companion;
    if (withCompanion)
        connect(&controller, &ORVPlaybackController::selectRow, &controller,
                [&] { controller.awaitFirstPicture(&companion); });
    QSignalSpy ready(&controller, &ORVPlaybackController::telemetryReady);
    QVERIFY(controller.playAtIndex(0));
    player.reportPlaying();
    QTest::qWait(100);
    QCOMPARE(ready.size(), 0);
    if (pictureShown)
        Q_EMIT player.firstPictureShown();
    if (withCompanion) {
        QTest::qWait(100);
        QCOMPARE(ready.size(), 0);
        Q_EMIT companion.firstPictureShown();
    }
    QTRY_COMPARE(ready.size(), 1);
    QCOMPARE(controller.blackBoxData()->m_GSensors().size(), 10);
    // A later picture of the same recording starts no second walk.
    Q_EMIT player.firstPictureShown();
    QTest::qWait(50);
    QCOMPARE(ready.size(), 1);
}

QTEST_MAIN(TestPlaybackController)
#include "tst_playback_controller.moc"
