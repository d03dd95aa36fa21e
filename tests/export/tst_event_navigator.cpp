#include "EventFixture.h"
#include "FakeMediaPlayer.h"
#include "export/ORVEventNavigator.h"
#include "export/ORVSliderEventMarks.h"
#include "library/ORVMediaList.h"
#include "player/ORVPlayInfo.h"
#include "player/ORVPlaybackController.h"

#include <QImage>
#include <QSignalSpy>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>

using eventfixture::writeRecording;

namespace {

double at(int sample, int count)
{
    return (sample + 0.5) / count;
}

// A folder of five recordings under a fake player:
//   0 alwa 07:05 front, knocks at 10 s and 40 s
//   1 alwa 07:05 rear, the same telemetry (its front's twin)
//   2 alwa 07:06 front, nothing
//   3 event 07:07, a knock at 15 s
//   4 alwa 07:08 front, a knock at 30 s
struct Rig
{
    Rig()
    {
        const QDir root(dir.path());
        const QList<eventfixture::Bump> knocks{{100, 'x', 160}, {400, 'y', -200}};
        writeRecording(root, "alwa_20250109_070500_F.avi", 600, knocks);
        writeRecording(root, "alwa_20250109_070500_R.avi", 600, knocks);
        writeRecording(root, "alwa_20250109_070600_F.avi", 600);
        writeRecording(root, "event_20250109_070700.avi", 300, {{150, 'z', 180}});
        writeRecording(root, "alwa_20250109_070800_F.avi", 600, {{300, 'x', -200}});
        QList<ORVMediaPtr> medias = ORVMediaList::scanDirectory(dir.path());
        // Front before rear, as the test reads them.
        if (medias.at(1)->isFrontMedia())
            medias.swapItemsAt(0, 1);
        controller.setMedias(medias);
        navigator.setMedias(medias, dir.path());
    }

    bool scanned()
    {
        return QTest::qWaitFor([&] { return !navigator.scanning(); }, 5000);
    }

    // Lets the fake confirm a start the controller is waiting for, as a
    // readable file would once its telemetry is in.
    bool confirmStart()
    {
        if (!controller.waitingForPlayStart())
            return true;
        if (!QTest::qWaitFor([&] { return player.playCount > confirmed; }, 5000))
            return false;
        confirmed = player.playCount;
        player.reportPlaying();
        return !controller.waitingForPlayStart();
    }

    bool start(qint64 index, double position)
    {
        if (!controller.playAtIndex(index) || !confirmStart())
            return false;
        info.setPosition(position);
        return true;
    }

    QTemporaryDir dir;
    FakeMediaPlayer player;
    ORVPlayInfo info;
    ORVPlaybackController controller{&player, &info};
    ORVEventNavigator navigator{&controller, &info};
    int confirmed = 0;
};

} // namespace

class TestEventNavigator : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void steps_data();
    void steps();
    void marks();
    void thresholdChange();
    void emptyFolder();
    void sliderMarks();
};

void TestEventNavigator::steps_data()
{
    QTest::addColumn<int>("startIndex"); // -1: nothing plays
    QTest::addColumn<double>("startPosition");
    QTest::addColumn<bool>("forward");
    QTest::addColumn<bool>("found");
    QTest::addColumn<int>("index");
    QTest::addColumn<double>("position");

    QTest::newRow("N with nothing playing: the folder's first")
        << -1 << 0.0 << true << true << 0 << at(100, 600);
    QTest::newRow("N: the next knock in the recording")
        << 0 << 0.0 << true << true << 0 << at(100, 600);
    QTest::newRow("N on a knock: the one after it")
        << 0 << at(100, 600) << true << true << 0 << at(400, 600);
    // Past the last knock: the rear twin adds none, the next minute has none,
    // the event recording's start is next.
    QTest::newRow("N past the last: the next recording with one")
        << 0 << 0.9 << true << true << 3 << 0.0;
    QTest::newRow("N from an event recording's start: its knock")
        << 3 << 0.0 << true << true << 3 << at(150, 300);
    QTest::newRow("N after the folder's last") << 4 << 0.9 << true << false << 4 << 0.9;
    QTest::newRow("P: the knock before") << 0 << 0.9 << false << true << 0 << at(400, 600);
    QTest::newRow("P half a second after a knock: the one before it")
        << 0 << at(400, 600) + 500.0 / 60000 << false << true << 0 << at(100, 600);
    QTest::newRow("P two seconds after a knock: that knock")
        << 0 << at(400, 600) + 2000.0 / 60000 << false << true << 0 << at(400, 600);
    QTest::newRow("P at a recording's start: the last of an earlier one")
        << 3 << 0.0 << false << true << 0 << at(400, 600);
    QTest::newRow("P with nothing playing: the folder's last")
        << -1 << 0.0 << false << true << 4 << at(300, 600);
    // A rear recording is measured on its own telemetry while it plays.
    QTest::newRow("N in a rear twin: its own knocks")
        << 1 << 0.0 << true << true << 1 << at(100, 600);
}

void TestEventNavigator::steps()
{
    QFETCH(int, startIndex);
    QFETCH(double, startPosition);
    QFETCH(bool, forward);
    QFETCH(bool, found);
    QFETCH(int, index);
    QFETCH(double, position);

    Rig rig;
    QVERIFY(rig.scanned());
    if (startIndex >= 0) {
        QVERIFY(rig.start(startIndex, startPosition));
        QTRY_VERIFY(!rig.navigator.marks().isEmpty() || startIndex == 2);
    }
    const qint64 before = rig.controller.mediaIndex();
    QCOMPARE(forward ? rig.navigator.next() : rig.navigator.previous(), found);
    QVERIFY(rig.confirmStart());
    QCOMPARE(rig.controller.mediaIndex(), qint64(index));
    if (found && index != before) {
        // The list follows the recording that plays.
        QCOMPARE(rig.player.media()->path(), rig.controller.medias().at(index)->path());
    }
    QVERIFY2(qAbs(rig.info.position() - position) < 1e-9,
             qPrintable(QString::number(rig.info.position())));
}

void TestEventNavigator::marks()
{
    Rig rig;
    QSignalSpy changed(&rig.navigator, &ORVEventNavigator::marksChanged);
    QVERIFY(rig.start(0, 0.0));
    QTRY_COMPARE(rig.navigator.marks(), (EventMarks{{at(100, 600), false}, {at(400, 600), false}}));
    // The recorder's own event is marked at the recording's start.
    QVERIFY(rig.start(3, 0.0));
    QTRY_COMPARE(rig.navigator.marks(), (EventMarks{{0.0, true}, {at(150, 300), false}}));
    QVERIFY(rig.start(2, 0.0));
    QTRY_VERIFY(rig.navigator.marks().isEmpty());
    QVERIFY(changed.size() >= 3);
}

void TestEventNavigator::thresholdChange()
{
    Rig rig;
    QVERIFY(rig.scanned());
    QVERIFY(rig.start(0, 0.0));
    QTRY_COMPARE(rig.navigator.marks().size(), 2);
    QCOMPARE(rig.navigator.thresholds(), ImpactThresholds::defaults());

    // 0.75 g for all axes: only the 0.78 g knocks stay, here and in the folder.
    QSignalSpy thresholds(&rig.navigator, &ORVEventNavigator::thresholdsChanged);
    rig.navigator.setUserThreshold(75);
    QCOMPARE(thresholds.size(), 1);
    QCOMPARE(rig.navigator.marks(), (EventMarks{{at(400, 600), false}}));
    QVERIFY(rig.scanned());
    QCOMPARE(rig.navigator.eventsOf(3).size(), 1); // the event recording's start only
    QCOMPARE(rig.navigator.eventsOf(4).size(), 1);

    // The card asks for more; the user's threshold still wins until cleared.
    ImpactThresholds card = ImpactThresholds::defaults();
    card.x = 150;
    card.source = ImpactThresholds::Source::Card;
    rig.navigator.setCardThresholds(card);
    QCOMPARE(rig.navigator.thresholds().x, 75);
    QCOMPARE(rig.navigator.baseThresholds(), card);
    rig.navigator.setUserThreshold(std::nullopt);
    QCOMPARE(rig.navigator.thresholds(), card);
    // X at 1.5 g: the X knock is gone, the Y knock stays.
    QCOMPARE(rig.navigator.marks(), (EventMarks{{at(400, 600), false}}));
}

void TestEventNavigator::emptyFolder()
{
    FakeMediaPlayer player;
    ORVPlayInfo info;
    ORVPlaybackController controller(&player, &info);
    ORVEventNavigator navigator(&controller, &info);
    navigator.setMedias({}, QString());
    QVERIFY(!navigator.scanning());
    QVERIFY(!navigator.next());
    QVERIFY(!navigator.previous());
}

void TestEventNavigator::sliderMarks()
{
    QSlider slider(Qt::Horizontal);
    slider.setRange(0, 10000);
    slider.resize(300, 22);
    slider.show();
    QVERIFY(QTest::qWaitForWindowExposed(&slider));
    ORVSliderEventMarks marks(&slider);
    QVERIFY(marks.isHidden());
    marks.setMarks({{0.25, false}, {0.75, true}});
    QVERIFY(!marks.isHidden());
    // The marks sit where the handle's centre goes for the same value.
    slider.setValue(2500);
    const int quarter = marks.xForPosition(0.25);
    const int threeQuarters = marks.xForPosition(0.75);
    QVERIFY(quarter > 0 && quarter < threeQuarters && threeQuarters < slider.width());
    QVERIFY(qAbs((threeQuarters - quarter) - slider.width() / 2) < 20);

    const auto colourNear = [&](int x, const QColor &wanted) {
        QImage image(slider.size(), QImage::Format_ARGB32);
        image.fill(Qt::black);
        slider.render(&image);
        for (int dx = -2; dx <= 2; ++dx)
            for (int y = 0; y < image.height(); ++y)
                if (image.pixelColor(x + dx, y) == wanted)
                    return true;
        return false;
    };
    slider.setValue(0); // keep the handle away from the marks
    QVERIFY(colourNear(marks.xForPosition(0.25), QColor(0xff, 0x9f, 0x1a)));
    QVERIFY(colourNear(marks.xForPosition(0.75), QColor(0xe0, 0x45, 0x4f)));

    // It follows the slider's size, so the marks stay on their places.
    slider.resize(500, 22);
    QCOMPARE(marks.geometry(), slider.rect());
    QVERIFY(marks.xForPosition(0.75) > threeQuarters);
    marks.setMarks({});
    QVERIFY(marks.isHidden());
}

QTEST_MAIN(TestEventNavigator)
#include "tst_event_navigator.moc"
