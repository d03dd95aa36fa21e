#include "player/ORVDriftCorrector.h"

#include <algorithm>
#include <cmath>

namespace {
// A learnt seek lead is kept within this: a stall must not teach it nonsense.
constexpr qint64 kMaxSeekLeadMs = 500;
constexpr qint64 kResumeMs = 100;
} // namespace

void ORVDriftCorrector::reset()
{
    _drifts.clear();
    _learnLead = false;
}

ORVDriftCorrector::Action ORVDriftCorrector::setRate(double rate)
{
    if (std::abs(rate - _followerRate) < _settings.rateTolerance)
        return {};
    _followerRate = rate;
    Action action;
    action.kind = Action::SetRate;
    action.rate = rate;
    return action;
}

ORVDriftCorrector::Action ORVDriftCorrector::seek(qint64 nowMs, qint64 leaderMs)
{
    _drifts.clear();
    _nudging = false;
    _settling = true;
    _settleUntilMs = nowMs + _settings.settleMs;
    _learnLead = true;
    // A seek drops any nudge: the follower comes back at the leader's rate.
    _followerRate = _leaderRate;
    Action action;
    action.kind = Action::Seek;
    action.timeMs = std::max<qint64>(0, leaderMs + qint64(std::llround(_seekLeadMs * _leaderRate)));
    action.rate = _leaderRate;
    return action;
}

ORVDriftCorrector::Action ORVDriftCorrector::hold(qint64 nowMs, double drift)
{
    _drifts.clear();
    _nudging = false;
    Action action;
    action.kind = Action::Hold;
    action.timeMs = qint64(std::llround(drift / _leaderRate));
    // Judged again a little after it plays on: its player takes a moment
    // to run again after a pause.
    _settling = true;
    _settleUntilMs = nowMs + action.timeMs + kResumeMs;
    _followerRate = _leaderRate;
    action.rate = _leaderRate;
    return action;
}

ORVDriftCorrector::Action ORVDriftCorrector::leaderSeeked(qint64 nowMs, qint64 leaderMs)
{
    // The leader's own seek takes about as long as the follower's, so the
    // follower goes to the same time, without a lead.
    const qint64 lead = _seekLeadMs;
    _seekLeadMs = 0;
    Action action = seek(nowMs, leaderMs);
    _seekLeadMs = lead;
    _learnLead = false;
    return action;
}

ORVDriftCorrector::Action ORVDriftCorrector::leaderRateChanged(double rate)
{
    _leaderRate = rate > 0.0 ? rate : 1.0;
    _drifts.clear();
    _nudging = false;
    return setRate(_leaderRate);
}

double ORVDriftCorrector::medianDrift() const
{
    QList<double> sorted = _drifts;
    std::sort(sorted.begin(), sorted.end());
    return sorted[sorted.size() / 2];
}

ORVDriftCorrector::Action ORVDriftCorrector::update(qint64 nowMs, qint64 leaderMs,
                                                    qint64 followerMs)
{
    if (_settling) {
        if (nowMs < _settleUntilMs)
            return {};
        _settling = false;
    }
    // Positive: the follower is ahead.
    _drifts.append(double(followerMs - leaderMs));
    if (_drifts.size() > std::max(_settings.samples, 1))
        _drifts.removeFirst();
    // A seek is judged on a full window, so that one late clock report
    // never sends the follower off again.
    const double drift = medianDrift();
    const double size = std::abs(drift);
    const bool fullWindow = _drifts.size() >= std::max(_settings.samples, 1);

    if (_learnLead && fullWindow) {
        // How far behind (in the leader's play time) the last seek left the
        // follower: the next seek goes further ahead by half of that, so one
        // slow seek (a busy machine) does not throw the next one off.
        _learnLead = false;
        const qint64 behind = qint64(std::llround(-drift / _leaderRate));
        _seekLeadMs = std::clamp<qint64>(_seekLeadMs + behind / 2, 0, kMaxSeekLeadMs);
    }
    if (size > double(_settings.seekBeyondMs) && fullWindow) {
        // Ahead, typically after a seek the follower decoded faster than the
        // leader: at 2.0x 150 ms of difference are 300 ms of play, and a seek
        // would stand the follower still for its own decoding again and
        // land it behind.
        if (drift > 0 && drift / _leaderRate <= double(_settings.maxHoldMs))
            return hold(nowMs, drift);
        return seek(nowMs, leaderMs);
    }
    // The median lags the pictures by a few looks, so a nudge starts at half a
    // frame off, to stay within one, and ends within a quarter frame, so
    // the rate does not flicker at the edge.
    if (size > _settings.frameMs / 2)
        _nudging = true;
    else if (size < _settings.frameMs / 4)
        _nudging = false;
    if (!_nudging)
        return setRate(_leaderRate);
    const double nudge = std::clamp(drift / double(std::max<qint64>(_settings.catchUpMs, 1)),
                                    -_settings.maxNudge, _settings.maxNudge);
    return setRate(_leaderRate * (1.0 - nudge));
}
