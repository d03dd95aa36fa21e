/*
 * Checks that a TimedProgress ends exactly once. It is built from a tick interval in milliseconds
 * and a nominal length in seconds. `start` emits `progressChanged` with 0, each tick emits a later
 * percentage, and `finished` fires once at the end, whether the run completes, is stopped, or is
 * restarted.
 */
#include "common/TimedProgress.h"

#include <QSignalSpy>
#include <QTest>

class TestTimedProgress : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void endsOnce_data();
    void endsOnce();
};

void TestTimedProgress::endsOnce_data()
{
    QTest::addColumn<int>("nominalMs");
    QTest::addColumn<int>("stopAtTick");    // -1: never stopped
    QTest::addColumn<int>("restartAtTick"); // -1: never started again
    QTest::addColumn<int>("expectedTicks");
    // 2 ms ticks throughout.
    QTest::newRow("runs its length") << 20 << -1 << -1 << 10;
    QTest::newRow("steps that do not divide 100 end at 100") << 7 << -1 << -1 << 4;
    // A stop made before any tick still yields one final tick, which is counted.
    QTest::newRow("a stop ends it at the next tick") << 20 << 0 << -1 << 1;
    QTest::newRow("a stop midway") << 20 << 4 << -1 << 4;
    // Restarting on tick 6 begins a fresh run of ten ticks, so 6 + 10 = 16 in all.
    QTest::newRow("started again runs its whole length again") << 20 << -1 << 6 << 16;
    // Stopping and restarting on the same tick 3 leaves the restart in force, so 3 + 10 = 13.
    QTest::newRow("started again after a stop runs on") << 20 << 3 << 3 << 13;
}

void TestTimedProgress::endsOnce()
{
    QFETCH(int, nominalMs);
    QFETCH(int, stopAtTick);
    QFETCH(int, restartAtTick);
    QFETCH(int, expectedTicks);
    TimedProgress progress(2, nominalMs / 1000.0);
    QSignalSpy changes(&progress, &TimedProgress::progressChanged);
    QSignalSpy finished(&progress, &TimedProgress::finished);
    QVERIFY(progress.isStopped());

    // Stopped and started again from the tick itself, so that the count is exact.
    int ticks = 0;
    // The 0 emitted by each `start`, including a restart made inside this handler, is skipped.
    // Only real ticks are counted.
    connect(&progress, &TimedProgress::progressChanged, &progress, [&](double percent) {
        if (percent == 0.0)
            return; // a start
        ++ticks;
        if (ticks == stopAtTick)
            progress.stop();
        if (ticks == restartAtTick) {
            progress.start();
            QVERIFY(progress.isRunning());
        }
    });
    progress.start();
    QCOMPARE(changes.size(), 1);
    QCOMPARE(changes.at(0).at(0).toDouble(), 0.0);
    QVERIFY(!progress.isStopped());
    if (stopAtTick == 0)
        progress.stop();
    // Waits, polling the event loop, until the single `finished` signal arrives.
    QTRY_COMPARE(finished.size(), 1);
    QVERIFY(progress.isStopped());
    QCOMPARE(ticks, expectedTicks);
    QCOMPARE(finished.size(), 1);
    QVERIFY(!progress.isRunning());
    if (stopAtTick < 0)
        QCOMPARE(progress.progress(), 100.0);
    // It stays ended.
    const qsizetype changed = changes.size();
    QTest::qWait(10); // five ticks' time
    QCOMPARE(changes.size(), changed);
    QCOMPARE(finished.size(), 1);
}

QTEST_GUILESS_MAIN(TestTimedProgress)
#include "tst_timed_progress.moc"
