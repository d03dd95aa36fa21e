#include "FakeMediaPlayer.h"

#include "player/ORVChannelPair.h"
#include "player/ORVChannelStage.h"
#include "player/ORVPlayInfo.h"
#include "player/ORVPlaybackController.h"
#include "player/VLCVideoView.h"

#include <QElapsedTimer>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

// The second camera with fake players: which row a moment plays from, and
// how the follower is loaded, started, paused and noted beside the leader.
class TestChannelPair : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void chooseRow_data();
    void chooseRow();
    void followsTheLeader();
    void startsWithTheLeader();
    void seeksWithTheLeader();
    void aheadFollowerWaits();

private:
    // The player's preferences (the view shown) go here, never to the user's.
    QTemporaryDir _settingsDir;
};

void TestChannelPair::initTestCase()
{
    QVERIFY(_settingsDir.isValid());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, _settingsDir.path());
}

namespace {

struct Rig
{
    ORVPlayInfo info;
    FakeMediaPlayer leader;
    VLCVideoView leaderView;
    ORVPlaybackController controller{&leader, &info};
    FakeMediaPlayer *follower = new FakeMediaPlayer;
    ORVChannelPair pair{&controller, &leaderView, follower, new VLCVideoView};

    explicit Rig(const QStringList &names)
    {
        QList<ORVMediaPtr> medias;
        for (const QString &name : names)
            medias.append(ORVMedia::mediaWithPath("/card/" + name));
        controller.setMedias(medias);
        pair.setMedias(medias);
    }

    // The first moment's two recordings playing side by side in the inset view.
    void playFirstMoment()
    {
        pair.setView(ORVChannelPair::BothInset);
        leader.setMedia(VLCMedia::mediaWithPath("/card/alwa_20150101_120000_F.avi"));
        leader.reportPlaying();
        follower->playing = true;
    }
};

} // namespace

void TestChannelPair::chooseRow_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<int>("view");
    QTest::addColumn<QList<int>>("chosen");   // the row played for a choice of each row
    QTest::addColumn<QList<int>>("advanced"); // the row played after each row ends

    const QStringList card{"alwa_20150101_120000_F.avi", "alwa_20150101_120000_R.avi",
                           "alwa_20150101_120100_F.avi", "alwa_20150101_120200_R.avi",
                           "event_20150101_120300.avi"};
    // One camera: every row plays itself and the next row follows.
    QTest::newRow("front view") << card << int(ORVChannelPair::FrontView)
                                << QList<int>{0, 1, 2, 3, 4} << QList<int>{1, 2, 3, 4, 5};
    // Both: a rear row plays its moment from the front, and the advance
    // skips the moment's rear; lone recordings play themselves.
    QTest::newRow("both") << card << int(ORVChannelPair::BothInset) << QList<int>{0, 0, 2, 3, 4}
                          << QList<int>{2, 2, 3, 4, 5};
    QTest::newRow("rear view") << card << int(ORVChannelPair::RearView) << QList<int>{0, 0, 2, 3, 4}
                               << QList<int>{2, 2, 3, 4, 5};
    // The rear listed first: an advance never goes back to a moment's front.
    QTest::newRow("rear first") << QStringList{"alwa_20150101_120000_R.avi",
                                               "alwa_20150101_120000_F.avi",
                                               "alwa_20150101_120100_R.avi",
                                               "alwa_20150101_120100_F.avi"}
                                << int(ORVChannelPair::BothSideBySide) << QList<int>{1, 1, 3, 3}
                                << QList<int>{3, 3, 4, 4};
}

void TestChannelPair::chooseRow()
{
    QFETCH(QStringList, names);
    QFETCH(int, view);
    QFETCH(QList<int>, chosen);
    QFETCH(QList<int>, advanced);
    Rig rig(names);
    rig.pair.setView(ORVChannelPair::View(view));
    QList<int> foundChosen;
    QList<int> foundAdvanced;
    for (int row = 0; row < names.size(); ++row) {
        foundChosen.append(int(rig.pair.chooseRow(row, false)));
        foundAdvanced.append(int(rig.pair.chooseRow(row, true)));
    }
    QCOMPARE(foundChosen, chosen);
    QCOMPARE(foundAdvanced, advanced);
}

void TestChannelPair::followsTheLeader()
{
    Rig rig(
        {"alwa_20150101_120000_F.avi", "alwa_20150101_120000_R.avi", "alwa_20150101_120100_F.avi"});
    FakeMediaPlayer &leader = rig.leader;
    FakeMediaPlayer &follower = *rig.follower;
    rig.pair.setView(ORVChannelPair::BothInset);

    // A moment with both cameras: the rear loads silent and starts with the front.
    leader.setMedia(VLCMedia::mediaWithPath("/card/alwa_20150101_120000_F.avi"));
    leader.reportPlaying();
    QVERIFY(follower.media());
    QCOMPARE(follower.media()->path(), QString("/card/alwa_20150101_120000_R.avi"));
    QVERIFY(follower.muted);
    QCOMPARE(follower.volume, 0);
    QCOMPARE(follower.playCount, 1);
    QVERIFY(rig.pair.stage()->rearNote().isEmpty());

    // Pause and play again follow the leader.
    follower.playing = true;
    leader.reportState(MediaPlayer::Paused, false);
    QCOMPARE(follower.pauseCount, 1);
    leader.reportPlaying();
    QCOMPARE(follower.playCount, 2);

    // A leader seek while paused takes the follower to the same time.
    leader.reportState(MediaPlayer::Paused, false);
    leader.timeMs = 1000;
    rig.pair.syncNow();
    leader.timeMs = 30000;
    rig.pair.syncNow();
    QCOMPARE(follower.timesSet.last(), 30000);

    // A moment without a rear: nothing loads, and the inset says so.
    leader.setMedia(VLCMedia::mediaWithPath("/card/alwa_20150101_120100_F.avi"));
    leader.reportPlaying();
    QVERIFY(!follower.media());
    QVERIFY(!rig.pair.stage()->rearNote().isEmpty());

    // One camera again: no follower and no note; the view is remembered.
    rig.pair.setView(ORVChannelPair::FrontView);
    QVERIFY(!follower.media());
    QVERIFY(rig.pair.stage()->rearNote().isEmpty());
    rig.pair.cycleView();
    QCOMPARE(rig.pair.view(), ORVChannelPair::RearView);
    Rig again({});
    QCOMPARE(again.pair.view(), ORVChannelPair::RearView);
}

// A double click opens both recordings at once: the follower starts before
// libVLC has said anything of the leader, and the leader's report of the stop
// that comes before every start does not stop it again.
void TestChannelPair::startsWithTheLeader()
{
    Rig rig({"alwa_20150101_120000_F.avi", "alwa_20150101_120000_R.avi"});
    FakeMediaPlayer &leader = rig.leader;
    FakeMediaPlayer &follower = *rig.follower;
    ORVChannelPair *pair = &rig.pair;
    rig.controller.setRowChooser(
        [pair](qint64 row, bool advancing) { return pair->chooseRow(row, advancing); });
    rig.pair.setView(ORVChannelPair::BothSideBySide);

    for (int start = 0; start < 2; ++start) {
        const int stops = follower.stopCount;
        const int plays = follower.playCount;
        rig.controller.changeAndPlay(1);
        QVERIFY(leader.media());
        QCOMPARE(leader.media()->path(), QString("/card/alwa_20150101_120000_F.avi"));
        QVERIFY(follower.media());
        QCOMPARE(follower.media()->path(), QString("/card/alwa_20150101_120000_R.avi"));
        QCOMPARE(follower.playCount, plays + 1);
        leader.reportState(MediaPlayer::Stopped, false);
        QCOMPARE(follower.stopCount, stops + 1); // once, to start over
        leader.reportPlaying();
        QCOMPARE(follower.stopCount, stops + 1);
        QVERIFY(follower.muted);
        rig.controller.stopPlay();
        leader.reportState(MediaPlayer::Stopped, false);
        QVERIFY(!follower.media());
    }
    // A leader stopped once it has played stops the follower too.
    rig.controller.changeAndPlay(0);
    leader.reportPlaying();
    const int stops = follower.stopCount;
    leader.reportState(MediaPlayer::Stopped, false);
    QCOMPARE(follower.stopCount, stops + 1);
}

// The follower goes wherever, and at whatever rate, the leader is told to
// go, in the same moment, as often as it is told, and not again once the
// leader reports the place.
void TestChannelPair::seeksWithTheLeader()
{
    Rig rig({"alwa_20150101_120000_F.avi", "alwa_20150101_120000_R.avi"});
    FakeMediaPlayer &leader = rig.leader;
    FakeMediaPlayer &follower = *rig.follower;
    rig.playFirstMoment();
    leader.playerRate = 2.0f;
    leader.reportTime(5000);
    follower.reportTime(5000);
    rig.pair.syncNow();
    QCOMPARE(follower.playerRate, 2.0f);
    // A new rate of the leader's reaches the follower at once, not a look
    // later, where it could land in the middle of the follower's seek.
    leader.setRate(1.0f);
    QCOMPARE(follower.playerRate, 1.0f);
    leader.setRate(2.0f);
    QCOMPARE(follower.playerRate, 2.0f);
    const qsizetype seeks = follower.timesSet.size();

    Q_EMIT leader.seeking(30000);
    QCOMPARE(follower.timesSet.size(), seeks + 1);
    QCOMPARE(follower.timesSet.last(), 30000);
    // Asked again at once, as the controller does backwards.
    Q_EMIT leader.seeking(30000);
    QCOMPARE(follower.timesSet.size(), seeks + 2);
    QCOMPARE(follower.timesSet.last(), 30000);
    // The leader reports the target a look later: no jump to follow.
    leader.timeMs = 30000;
    rig.pair.syncNow();
    leader.reportTime(30100);
    rig.pair.syncNow();
    QCOMPARE(follower.timesSet.size(), seeks + 2);
    // A target past the follower's end shows its last picture.
    Q_EMIT leader.seeking(follower.lengthMs + 5000);
    QCOMPARE(follower.timesSet.last(), follower.lengthMs);
}

// A follower ahead by a few hundred milliseconds stands still that long,
// whatever the leader reports meanwhile, and then plays on.
void TestChannelPair::aheadFollowerWaits()
{
    Rig rig({"alwa_20150101_120000_F.avi", "alwa_20150101_120000_R.avi"});
    FakeMediaPlayer &leader = rig.leader;
    FakeMediaPlayer &follower = *rig.follower;
    rig.playFirstMoment();
    const int plays = follower.playCount;
    QElapsedTimer clock;
    clock.start();
    while (follower.pauseCount == 0 && clock.elapsed() < 3000) {
        leader.reportTime(5000 + clock.elapsed());
        follower.reportTime(5300 + clock.elapsed());
        rig.pair.syncNow();
        QTest::qWait(50);
    }
    QCOMPARE(follower.pauseCount, 1);
    QVERIFY(follower.timesSet.isEmpty());
    leader.reportTime(5000 + clock.elapsed());
    rig.pair.syncNow();
    QCOMPARE(follower.playCount, plays);
    QTRY_VERIFY_WITH_TIMEOUT(follower.playCount > plays, 1000);
}

QTEST_MAIN(TestChannelPair)
#include "tst_channel_pair.moc"
