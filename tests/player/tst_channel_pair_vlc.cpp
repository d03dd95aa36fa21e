#include "FrameCodeRecording.h"

#include "library/ORVMedia.h"
#include "player/ORVChannelPair.h"
#include "player/ORVChannelStage.h"
#include "player/ORVPlayInfo.h"
#include "player/ORVPlaybackController.h"
#include "player/VLCLibrary.h"
#include "player/VLCMediaPlayer.h"
#include "player/VLCVideoView.h"

#include <QElapsedTimer>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>
#include <algorithm>

// Both cameras for real: two libVLC players on two recordings whose pictures
// carry their frame numbers. A picture captured as shown must show the same
// frame, within one, in both halves: while playing, after a seek and at
// 2.0x; a shorter rear recording keeps its last picture and says it ended.
class TestChannelPairVlc : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void bothCamerasInStep();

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

void TestChannelPairVlc::bothCamerasInStep()
{
    QWidget window;
    window.resize(1280, 400);
    auto *layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);

    ORVPlayInfo info;
    auto *leaderView = new VLCVideoView;
    VLCMediaPlayer leader(leaderView);
    ORVPlaybackController controller(&leader, &info);
    auto *followerView = new VLCVideoView;
    ORVChannelPair pair(&controller, leaderView, new VLCMediaPlayer(followerView), followerView);
    layout->addWidget(pair.stage());
    const QList<ORVMediaPtr> medias{ORVMedia::mediaWithPath(_front),
                                    ORVMedia::mediaWithPath(_rear)};
    controller.setMedias(medias);
    pair.setMedias(medias);
    controller.setRowChooser(
        [&pair](qint64 row, bool advancing) { return pair.chooseRow(row, advancing); });
    pair.setView(ORVChannelPair::BothSideBySide);
    window.show();

    // A double click on the rear row plays the moment, led by its front.
    controller.changeAndPlay(1);
    QVERIFY(waitFor([&] { return leader.media() && leader.isPlaying(); }, 15000));
    QCOMPARE(leader.media()->path(), _front);
    QVERIFY(waitFor(
        [&] {
            return leaderView->frameBuffer()->presentedCount() > 20 &&
                   followerView->frameBuffer()->presentedCount() > 20;
        },
        15000));

    const QString capture = _dir.filePath("both.jpg");
    // Side by side at full size: the front on the left, the rear on the right.
    const QRect left(QPoint(0, 0), kPicture);
    const QRect right(QPoint(kPicture.width(), 0), kPicture);
    const auto framesShown = [&](int *front, int *rear) {
        QVERIFY(pair.saveSnapshot(capture));
        const QImage image(capture);
        QCOMPARE(image.size(), QSize(2 * kPicture.width(), kPicture.height()));
        *front = readFrameCode(image, left, kPicture);
        *rear = readFrameCode(image, right, kPicture);
    };
    // A few looks: the frames of one picture are at most two apart, and
    // half of the looks or more find them within one.
    const auto checkInStep = [&](const char *when) {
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
    };
    // The follower is judged once the corrector has had its say: after a
    // start or a seek it waits for the follower to decode, takes its
    // samples and closes the drift; after a new rate (which reaches the two
    // players at different moments, the leader's through its sound) it
    // samples again and closes the drift. Nothing shows when that is done.
    const ORVDriftCorrector::Settings &corrector = pair.corrector().settings();
    const int judgedMs =
        corrector.samples * int(ORVChannelPair::kSyncIntervalMs) + int(corrector.catchUpMs);
    const int settledMs = int(corrector.settleMs) + judgedMs;
    QTest::qWait(settledMs);
    checkInStep("playing");
    if (QTest::currentTestFailed())
        return;

    controller.videoPositionSliderMoved(0.2);
    QTest::qWait(settledMs);
    checkInStep("after a seek");
    if (QTest::currentTestFailed())
        return;

    controller.increaseSpeed();
    QTest::qWait(judgedMs);
    checkInStep("at 2.0x");
    if (QTest::currentTestFailed())
        return;

    // The rear ends first: its last picture stays, with a note.
    QVERIFY(waitFor([&] { return leader.time().intValue() > kRearSeconds * 1000 + 800; }, 15000));
    QTRY_VERIFY_WITH_TIMEOUT(!pair.stage()->rearNote().isEmpty(), 1000);
    int front = -1;
    int rear = -1;
    framesShown(&front, &rear);
    QVERIFY(front > kRearSeconds * 30);
    QVERIFY2(rear >= kRearSeconds * 30 - 5 && rear < kRearSeconds * 30,
             qPrintable(QString("the rear's last picture shows frame %1").arg(rear)));
    controller.stopPlay();
}

QTEST_MAIN(TestChannelPairVlc)
#include "tst_channel_pair_vlc.moc"
