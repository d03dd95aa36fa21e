#include "export/GPeakDetector.h"

#include "telemetry/ORVBlackBoxData.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// The medians of one axis over a window that slides along the samples. The
// window's values are kept sorted, so each step costs an insertion and a
// removal in a few dozen floats instead of a sort.
std::vector<double> runningMedians(const QList<ORVGSensor> &samples,
                                   const std::vector<qint64> &times,
                                   float (ORVGSensor::*axis)() const)
{
    const auto n = std::size_t(samples.size());
    std::vector<double> medians(n);
    std::vector<float> window;
    std::size_t lo = 0;
    std::size_t hi = 0;
    for (std::size_t i = 0; i < n; ++i) {
        while (hi < n && times[hi] - times[i] <= GPeakDetector::kBaselineHalfWindowMs) {
            const float v = (samples[qsizetype(hi)].*axis)();
            window.insert(std::upper_bound(window.begin(), window.end(), v), v);
            ++hi;
        }
        while (times[i] - times[lo] > GPeakDetector::kBaselineHalfWindowMs) {
            const float v = (samples[qsizetype(lo)].*axis)();
            window.erase(std::lower_bound(window.begin(), window.end(), v));
            ++lo;
        }
        const std::size_t m = window.size();
        medians[i] =
            m % 2 ? double(window[m / 2]) : (double(window[m / 2 - 1]) + double(window[m / 2])) / 2;
    }
    return medians;
}

} // namespace

double GPeakDetector::positionOfSample(qsizetype index, qsizetype count)
{
    if (count <= 0)
        return 0;
    return (double(index) + 0.5) / double(count);
}

QList<GPeak> GPeakDetector::detect(const QList<ORVGSensor> &samples, const QList<qint64> &timesMs,
                                   const ImpactThresholds &thresholds)
{
    const qsizetype n = samples.size();
    QList<GPeak> peaks;
    if (n == 0)
        return peaks;
    // Times from the first sample, never going back, so the windows only slide forward.
    std::vector<qint64> times(std::size_t(n), 0);
    const bool timed = timesMs.size() == n;
    for (qsizetype i = 1; i < n; ++i) {
        qint64 t = i * kSampleIntervalMs;
        // A damaged record's time may be anything; a difference that does not
        // fit is taken as no step at all.
        if (timed && __builtin_sub_overflow(timesMs[i], timesMs[0], &t))
            t = 0;
        times[std::size_t(i)] = std::max(times[std::size_t(i - 1)], t);
    }

    const struct
    {
        char name;
        float (ORVGSensor::*axis)() const;
    } axes[] = {{'x', &ORVGSensor::x}, {'y', &ORVGSensor::y}, {'z', &ORVGSensor::z}};
    // A median lies between the smallest and the largest sample, so an axis
    // whose whole range is within its threshold has no departure over it: the
    // medians of a calm recording, most of a card, are never worked out.
    std::vector<double> baselines[3];
    bool measured[3] = {false, false, false};
    for (int a = 0; a < 3; ++a) {
        const auto [low, high] = std::minmax_element(
            samples.cbegin(), samples.cend(), [&](const ORVGSensor &l, const ORVGSensor &r) {
                return (l.*axes[a].axis)() < (r.*axes[a].axis)();
            });
        const double range = double(((*high).*axes[a].axis)()) - double(((*low).*axes[a].axis)());
        measured[a] = range > thresholds.forAxis(axes[a].name) / 100.0;
        if (measured[a])
            baselines[a] = runningMedians(samples, times, axes[a].axis);
    }
    if (!measured[0] && !measured[1] && !measured[2])
        return peaks;

    qint64 lastOverMs = 0;
    bool open = false;
    for (qsizetype i = 0; i < n; ++i) {
        // The largest departure of this sample among the axes over their threshold.
        GPeak candidate;
        bool over = false;
        for (int a = 0; a < 3; ++a) {
            if (!measured[a])
                continue;
            const double value = double((samples[i].*axes[a].axis)());
            const double departure = value - baselines[a][std::size_t(i)];
            const double threshold = thresholds.forAxis(axes[a].name) / 100.0;
            if (!(std::abs(departure) > threshold))
                continue;
            if (!over || std::abs(departure) > std::abs(candidate.departure)) {
                candidate.axis = axes[a].name;
                candidate.departure = departure;
                candidate.value = value;
            }
            over = true;
        }
        if (!over)
            continue;
        const qint64 t = times[std::size_t(i)];
        candidate.index = i;
        candidate.offsetMs = t;
        candidate.position = positionOfSample(i, n);
        if (open && t - lastOverMs <= kMergeGapMs) {
            if (std::abs(candidate.departure) > std::abs(peaks.last().departure))
                peaks.last() = candidate;
        } else {
            peaks.append(candidate);
        }
        open = true;
        lastOverMs = t;
    }
    return peaks;
}

QList<GPeak> GPeakDetector::detect(const ORVBlackBoxData &data, const ImpactThresholds &thresholds)
{
    const QList<ORVAviGSensorData> &records = data.m_vGSensorData();
    QList<qint64> times;
    times.reserve(records.size());
    for (const ORVAviGSensorData &record : records)
        times.append(record.data().nTimestamp);
    return detect(data.m_GSensors(), times, thresholds);
}
