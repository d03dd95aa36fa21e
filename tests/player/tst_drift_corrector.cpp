#include "player/ORVDriftCorrector.h"

#include <QTest>

#include <cmath>

namespace {

// A player on a fake clock: its play time runs at its rate times its own
// clock's skew, and a seek freezes it for a while, as a decoder that starts
// again from a key frame does.
struct FakeChannel
{
    double timeMs = 0;
    double rate = 1.0;
    double skew = 1.0;
    qint64 frozenUntilMs = 0;
    int seeks = 0;

    void advance(qint64 nowMs, qint64 stepMs)
    {
        if (nowMs >= frozenUntilMs)
            timeMs += double(stepMs) * rate * skew;
    }
    void seek(qint64 nowMs, double targetMs, qint64 latencyMs)
    {
        timeMs = targetMs;
        frozenUntilMs = nowMs + latencyMs;
        ++seeks;
    }
};

constexpr qint64 kTickMs = 100;
constexpr qint64 kSeekLatencyMs = 300;

} // namespace

class TestDriftCorrector : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void followsTheLeader_data();
    void followsTheLeader();
};

// Each case runs two fake players for a while, the corrector looking at their
// clocks every 100 ms, and checks that the follower is within one frame of
// the leader from some time after the last disturbance on, how often it was
// sent off with a seek, and that the leader was never touched.
void TestDriftCorrector::followsTheLeader_data()
{
    QTest::addColumn<double>("startOffsetMs");  // follower ahead (+) or behind (-)
    QTest::addColumn<double>("skew");           // the follower's clock against the leader's
    QTest::addColumn<int>("noiseMs");           // jitter of the reported times, ±
    QTest::addColumn<qint64>("leaderSeekAtMs"); // -1: none; the leader jumps 30 s ahead
    QTest::addColumn<qint64>("rateChangeAtMs"); // -1: none; the leader goes to 2.0x
    QTest::addColumn<qint64>("settledAfterMs"); // after the last disturbance
    QTest::addColumn<int>("maxSeeks");
    // How long the leader's own seek keeps it still (the follower's: 300 ms),
    // and whether it is asked for again this much later, as the controller
    // does backwards (-1: not).
    QTest::addColumn<qint64>("leaderSeekLatencyMs");
    QTest::addColumn<qint64>("seekAgainAfterMs");

    QTest::newRow("in step stays untouched")
        << 0.0 << 1.0 << 0 << -1ll << -1ll << 0ll << 0 << 300ll << -1ll;
    QTest::newRow("jitter alone never seeks")
        << 0.0 << 1.0 << 15 << -1ll << -1ll << 0ll << 0 << 300ll << -1ll;
    QTest::newRow("small drift is nudged")
        << 150.0 << 1.0 << 10 << -1ll << -1ll << 3000ll << 0 << 300ll << -1ll;
    QTest::newRow("small lag is nudged")
        << -180.0 << 1.0 << 10 << -1ll << -1ll << 3000ll << 0 << 300ll << -1ll;
    QTest::newRow("a slow clock is nudged")
        << 0.0 << 0.98 << 10 << -1ll << -1ll << 3000ll << 0 << 300ll << -1ll;
    QTest::newRow("a fast clock at 2.0x")
        << 0.0 << 1.03 << 10 << -1ll << 0ll << 3000ll << 0 << 300ll << -1ll;
    QTest::newRow("a lead too large to nudge waits")
        << 400.0 << 1.0 << 10 << -1ll << -1ll << 2000ll << 0 << 300ll << -1ll;
    QTest::newRow("large drift seeks")
        << 4000.0 << 1.0 << 10 << -1ll << -1ll << 6000ll << 2 << 300ll << -1ll;
    QTest::newRow("large lag seeks")
        << -2500.0 << 1.01 << 10 << -1ll << -1ll << 6000ll << 2 << 300ll << -1ll;
    QTest::newRow("leader seek takes the follower along")
        << 0.0 << 1.0 << 10 << 10000ll << -1ll << 2000ll << 1 << 300ll << -1ll;
    QTest::newRow("speed change keeps step")
        << 0.0 << 1.0 << 10 << -1ll << 8000ll << 2000ll << 0 << 300ll << -1ll;
    QTest::newRow("seek at 2.0x") << 0.0 << 1.0 << 10 << 12000ll << 5000ll << 2000ll << 1 << 300ll
                                  << -1ll;
    // At 2.0x a still player loses twice the play time: a seek asked again
    // while both decode, and a leader slower to decode than the follower,
    // are in step again within 1.5 s.
    QTest::newRow("seek asked again at 2.0x")
        << 0.0 << 1.0 << 10 << 12000ll << 5000ll << 1500ll << 2 << 300ll << 100ll;
    QTest::newRow("slower leader seek at 2.0x")
        << 0.0 << 1.0 << 10 << 12000ll << 5000ll << 1500ll << 1 << 450ll << -1ll;
}

void TestDriftCorrector::followsTheLeader()
{
    QFETCH(double, startOffsetMs);
    QFETCH(double, skew);
    QFETCH(int, noiseMs);
    QFETCH(qint64, leaderSeekAtMs);
    QFETCH(qint64, rateChangeAtMs);
    QFETCH(qint64, settledAfterMs);
    QFETCH(int, maxSeeks);
    QFETCH(qint64, leaderSeekLatencyMs);
    QFETCH(qint64, seekAgainAfterMs);

    ORVDriftCorrector corrector;
    const double frameMs = corrector.settings().frameMs;
    FakeChannel leader;
    FakeChannel follower;
    follower.timeMs = 60000 + startOffsetMs;
    leader.timeMs = 60000;
    follower.skew = skew;

    const auto apply = [&](const ORVDriftCorrector::Action &action, qint64 nowMs) {
        if (action.kind == ORVDriftCorrector::Action::SetRate)
            follower.rate = action.rate;
        if (action.kind == ORVDriftCorrector::Action::Hold) {
            follower.rate = action.rate;
            follower.frozenUntilMs = nowMs + action.timeMs;
        }
        if (action.kind == ORVDriftCorrector::Action::Seek) {
            follower.rate = action.rate;
            follower.seek(nowMs, double(action.timeMs), kSeekLatencyMs);
        }
    };
    qint64 lastDisturbance = 0;
    double seekTargetMs = 0;
    double worstSettled = 0;
    const qint64 endMs = 40000;
    for (qint64 now = 0, tick = 0; now < endMs; now += kTickMs, ++tick) {
        if (now == rateChangeAtMs) {
            leader.rate = 2.0;
            apply(corrector.leaderRateChanged(2.0), now);
            lastDisturbance = now;
        }
        if (now == leaderSeekAtMs) {
            seekTargetMs = leader.timeMs + 30000;
            leader.seek(now, seekTargetMs, leaderSeekLatencyMs);
            apply(corrector.leaderSeeked(now, qint64(leader.timeMs)), now);
            lastDisturbance = now;
        }
        if (seekAgainAfterMs >= 0 && now == leaderSeekAtMs + seekAgainAfterMs) {
            leader.seek(now, seekTargetMs, leaderSeekLatencyMs);
            apply(corrector.leaderSeeked(now, qint64(leader.timeMs)), now);
            lastDisturbance = now;
        }
        leader.advance(now, kTickMs);
        follower.advance(now, kTickMs);
        // A fixed pattern of jitter on each report, different for the two.
        const auto noise = [noiseMs](qint64 n) {
            return noiseMs == 0 ? 0 : int((n * 7919) % (2 * noiseMs + 1)) - noiseMs;
        };
        const qint64 reportedLeader = qint64(leader.timeMs) + noise(tick);
        const qint64 reportedFollower = qint64(follower.timeMs) + noise(tick + 13);
        apply(corrector.update(now, reportedLeader, reportedFollower), now);

        if (now >= lastDisturbance + settledAfterMs && now >= settledAfterMs)
            worstSettled = std::max(worstSettled, std::abs(follower.timeMs - leader.timeMs));
    }
    QVERIFY2(worstSettled <= frameMs,
             qPrintable(QString("settled drift %1 ms is beyond one frame").arg(worstSettled)));
    QVERIFY2(follower.seeks <= maxSeeks, qPrintable(QString("%1 seeks").arg(follower.seeks)));
    // A drift too large to nudge away is closed by a seek, not minutes of nudging.
    // A follower a little ahead waits instead.
    const bool waits = startOffsetMs > 0 && startOffsetMs <= double(corrector.settings().maxHoldMs);
    if ((std::abs(startOffsetMs) > double(corrector.settings().seekBeyondMs) && !waits) ||
        leaderSeekAtMs >= 0)
        QVERIFY(follower.seeks >= 1);
    QCOMPARE(leader.seeks, leaderSeekAtMs < 0 ? 0 : seekAgainAfterMs < 0 ? 1 : 2);
    // A nudge stays a nudge: the follower's rate never strays far from the leader's.
    QVERIFY(std::abs(follower.rate / leader.rate - 1.0) <= corrector.settings().maxNudge + 1e-9);
    if (skew == 1.0 && noiseMs == 0 && startOffsetMs == 0.0)
        QCOMPARE(follower.rate, leader.rate);
}

QTEST_APPLESS_MAIN(TestDriftCorrector)
#include "tst_drift_corrector.moc"
