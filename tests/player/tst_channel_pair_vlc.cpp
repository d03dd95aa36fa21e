#include "ChannelPairWindow.h"
#include "FrameCodeRecording.h"

#include "player/VLCLibrary.h"

#include <QElapsedTimer>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>

// Both cameras for real: two libVLC players on two recordings whose pictures
// carry their frame numbers. A picture captured as shown must show the same
// frame, within one, in both halves: while playing, after a seek and at
// 2.0x; a shorter rear recording keeps its last picture and says it ended.
// Two test functions, which CTest runs side by side.
class TestChannelPairVlc : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void inStepPlayingAndAfterASeek();
    void inStepAtDoubleSpeedUntilTheRearEnds();

private:
    QTemporaryDir _dir;
    // The player's preferences (the view shown) go here, never to the user's.
    QTemporaryDir _settingsDir;
    QString _front;
    QString _rear;
};

namespace {

constexpr int kFrontSeconds = 16;
constexpr int kRearSeconds = 12;
// As wide as the frame code: the picture's size is not what is tested, and
// each pixel costs twice, to code and to decode in two players.
constexpr QSize kPicture{kFrameCodeBits * kFrameCodeStripe, 180};

bool waitFor(const std::function<bool()> &done, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > timeoutMs)
            return false;
        QTest::qWait(20);
    }
    return true;
}

// Both cameras side by side at full size: the front on the left, the rear
// on the right.
struct Rig : ChannelPairWindow
{
    QString capture;
    // The follower is judged once the corrector has had its say: after a
    // start or a seek it waits for the follower to decode, takes its
    // samples and closes the drift; after a new rate (which reaches the two
    // players at different moments, the leader's through its sound) it
    // samples again and closes the drift. Nothing shows when that is done.
    int judgedMs = 0;
    int settledMs = 0;

    Rig(const QString &front, const QString &rear, const QString &capturePath)
        : ChannelPairWindow(front, rear), capture(capturePath)
    {
        pair.setView(ORVChannelPair::BothSideBySide);
        window.show();
        const ORVDriftCorrector::Settings &corrector = pair.corrector().settings();
        judgedMs =
            corrector.samples * int(ORVChannelPair::kSyncIntervalMs) + int(corrector.catchUpMs);
        settledMs = int(corrector.settleMs) + judgedMs;
    }

    // A double click on the rear row plays the moment, led by its front.
    void start(const QString &front)
    {
        controller.changeAndPlay(1);
        QVERIFY(waitFor([&] { return leader.media() && leader.isPlaying(); }, 15000));
        QCOMPARE(leader.media()->path(), front);
        QVERIFY(waitFor(
            [&] {
                return leaderView->frameBuffer()->presentedCount() > 20 &&
                       followerView->frameBuffer()->presentedCount() > 20;
            },
            15000));
    }

    void framesShown(int *front, int *rear)
    {
        QVERIFY(pair.saveSnapshot(capture));
        const QImage image(capture);
        QCOMPARE(image.size(), QSize(2 * kPicture.width(), kPicture.height()));
        *front = readFrameCode(image, QRect(QPoint(0, 0), kPicture), kPicture);
        *rear = readFrameCode(image, QRect(QPoint(kPicture.width(), 0), kPicture), kPicture);
    }

    // A few looks: the frames of one picture are at most two apart, and
    // half of the looks or more find them within one.
    void checkInStep(const char *when)
    {
        QList<int> apart;
        QString seen;
        for (int look = 0; look < 5; ++look) {
            int front = -1;
            int rear = -1;
            framesShown(&front, &rear);
            QVERIFY2(front >= 0 && rear >= 0, when);
            apart.append(std::abs(front - rear));
            seen += QString(" %1/%2").arg(front).arg(rear);
            QTest::qWait(170);
        }
        std::sort(apart.begin(), apart.end());
        QVERIFY2(apart.last() <= 2 && apart[apart.size() / 2] <= 1,
                 qPrintable(QString("%1: front/rear frames%2").arg(when, seen)));
    }
};

} // namespace

void TestChannelPairVlc::initTestCase()
{
    QVERIFY(_dir.isValid() && _settingsDir.isValid());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, _settingsDir.path());
    VLCLibrary::setArguments({QStringLiteral("--aout=adummy")});
    QVERIFY(VLCLibrary::sharedLibrary()->instance());
    _front = _dir.filePath("alwa_20150101_120000_F.avi");
    _rear = _dir.filePath("alwa_20150101_120000_R.avi");
    QVERIFY(
        makeFrameCodeRecording(_front, kPicture.width(), kPicture.height(), kFrontSeconds, 120000));
    QVERIFY(cutFrameCodeRecording(_front, _rear, kRearSeconds, 120000));
}

void TestChannelPairVlc::inStepPlayingAndAfterASeek()
{
    Rig rig(_front, _rear, _dir.filePath("playing.jpg"));
    rig.start(_front);
    if (QTest::currentTestFailed())
        return;
    QTest::qWait(rig.settledMs);
    rig.checkInStep("playing");
    if (QTest::currentTestFailed())
        return;

    rig.controller.videoPositionSliderMoved(0.2);
    QTest::qWait(rig.settledMs);
    rig.checkInStep("after a seek");
}

void TestChannelPairVlc::inStepAtDoubleSpeedUntilTheRearEnds()
{
    Rig rig(_front, _rear, _dir.filePath("double.jpg"));
    rig.start(_front);
    if (QTest::currentTestFailed())
        return;
    // 2.0x and a seek ahead in the same moment, the two players' seeks
    // still under way when the new rate reaches them: about 9.5 s of the
    // rear are played when the looks are done, before its end at 12 s.
    rig.controller.increaseSpeed();
    rig.controller.videoPositionSliderMoved(0.3);
    QTest::qWait(rig.settledMs);
    rig.checkInStep("at 2.0x after a seek");
    if (QTest::currentTestFailed())
        return;

    // The rear ends first: its last picture stays, with a note.
    QVERIFY(
        waitFor([&] { return rig.leader.time().intValue() > kRearSeconds * 1000 + 800; }, 15000));
    QTRY_VERIFY_WITH_TIMEOUT(!rig.pair.stage()->rearNote().isEmpty(), 1000);
    int front = -1;
    int rear = -1;
    rig.framesShown(&front, &rear);
    QVERIFY(front > kRearSeconds * 30);
    QVERIFY2(rear >= kRearSeconds * 30 - 5 && rear < kRearSeconds * 30,
             qPrintable(QString("the rear's last picture shows frame %1").arg(rear)));
}

QTEST_MAIN(TestChannelPairVlc)
#include "tst_channel_pair_vlc.moc"
