#pragma once

#include <QList>
#include <QtGlobal>

// Keeps a following player (the second camera) on the clock of the leading
// one. It only ever acts on the follower, so the main picture never stutters:
// a drift of more than one frame is closed by a small change of the
// follower's rate, a large one (after a seek, a stall) by a seek of the
// follower, or, when the follower is ahead by less than a short wait, by
// holding it still that long: a seek would stand it still for its own
// decoding and land it behind. The times it is given are the players' own play times; they
// jitter, so it judges the median of the last few drifts. It keeps no timer:
// the caller looks at both clocks now and then and carries out the action.
class ORVDriftCorrector
{
public:
    struct Settings
    {
        // One frame at 30 frames a second: what "in step" means.
        double frameMs = 1000.0 / 30.0;
        // Beyond this a nudge would take too long: seek instead.
        qint64 seekBeyondMs = 200;
        // A nudge changes the follower's rate by at most this fraction...
        double maxNudge = 0.15;
        // ...aiming to close the drift within this much play time.
        qint64 catchUpMs = 500;
        // After a seek the follower's clock means little until it has
        // decoded again: no judgement for this long.
        qint64 settleMs = 500;
        // How many drifts the median is taken over.
        int samples = 5;
        // A rate closer than this to the one set is not set again.
        double rateTolerance = 0.005;
        // A follower ahead by at most this much wall time waits instead of
        // seeking.
        qint64 maxHoldMs = 500;
    };

    struct Action
    {
        enum Kind
        {
            None,
            SetRate,
            Seek,
            Hold
        };
        Kind kind = None;
        double rate = 1.0; // SetRate, Seek, Hold: the follower's (new) rate
        qint64 timeMs = 0; // Seek: where the follower goes; Hold: how long it
                           // stands still (wall time) before it plays on
        explicit operator bool() const { return kind != None; }
    };

    ORVDriftCorrector() : ORVDriftCorrector(Settings()) {}
    explicit ORVDriftCorrector(const Settings &settings) : _settings(settings) {}

    const Settings &settings() const { return _settings; }
    // The rate the follower was last told to play at.
    double followerRate() const { return _followerRate; }
    double leaderRate() const { return _leaderRate; }
    // Where the follower is sent ahead of the leader on a seek, learnt from
    // how far behind it came out of the last ones.
    qint64 seekLeadMs() const { return _seekLeadMs; }

    // The leader moved (a seek, a jump, a new start) to leaderMs: the
    // follower goes there too, at once.
    Action leaderSeeked(qint64 nowMs, qint64 leaderMs);
    // The user changed the leader's rate: the follower takes it at once, and
    // any nudge starts over from the new rate.
    Action leaderRateChanged(double rate);
    // One look at both clocks while both play; followerMs beyond the
    // follower's end is the caller's business (it is not asked then).
    Action update(qint64 nowMs, qint64 leaderMs, qint64 followerMs);
    // Forgets the drifts seen, e.g. after a pause.
    void reset();

private:
    Action setRate(double rate);
    Action seek(qint64 nowMs, qint64 leaderMs);
    Action hold(qint64 nowMs, double drift);
    double medianDrift() const;

    Settings _settings;
    double _leaderRate = 1.0;
    double _followerRate = 1.0;
    QList<double> _drifts;
    bool _nudging = false;
    bool _settling = false;
    qint64 _settleUntilMs = 0;
    qint64 _seekLeadMs = 0;
    bool _learnLead = false;
};
