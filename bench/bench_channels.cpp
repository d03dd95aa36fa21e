// Both cameras at once, on pairs of recordings made by ffmpeg whose pictures
// carry their frame numbers (tests/support/FrameCodeRecording.h): two of
// 1280 × 720 and two of 1920 × 1080, 30 frames a second, ten minutes each,
// with ten minutes of a drive's telemetry laid out as the recorder lays it
// (kept beside this program and made again only when missing; the rear one is
// a copy of the front one, as two made alike are the same bytes). Without it
// the telemetry walk would scan the whole recording from ffmpeg's padding
// chunk on, which the recorder's files never make it do. With the
// player window's own classes (controller, channel pair, two libVLC players)
// showing both side by side:
//  - drift: the frame numbers of the two newest pictures, read every 200 ms,
//    as frames apart: median and maximum over 10 s of play, then over the
//    1.5 s to 2.5 s after each of 20 seeks to random places, at 1x and 2.0x;
//  - CPU of the process over 10 s: one camera, then both, in the same run;
//  - from the double click to the first picture: one camera, then both
//    (the later of the two pictures), median of 40 starts each, in turn, and
//    the median and quartiles of the 40 ratios of each pair of starts; and
//    the later of two consecutive single starts against one, the ratio two
//    cameras would have if neither slowed the other. Also on a second pair of
//    each size coded without B-frames, as the sample card is: there the first
//    picture is the first one decoded, where with B-frames the decoder holds
//    the key frame back until two more pictures are decoded.
#include "AviChunkPatcher.h"
#include "AviTelemetryWriter.h"
#include "ChannelPairWindow.h"
#include "FrameCodeRecording.h"

#include "common/Logging.h"
#include "player/VLCLibrary.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>

namespace {

constexpr int kSeconds = 600;
// Starts of each kind for the first pictures: their times vary by a few
// milliseconds with what else the machine does.
constexpr int kStarts = 40;
// The pause before each start. A user starts a moment some time after the
// last one's first picture: started at once, the next start would share the
// cores with the last one's first paint and its decoder running ahead.
constexpr int kSettleMs = 250;

qint64 steadyNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

struct Pair
{
    QString front;
    QString rear;
    QSize size;
};
// 720p and 1080p coded with B-frames (x264's "veryfast"), then the same
// without them ("ultrafast", Constrained Baseline).
Pair g_pairs[4];

void idle(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

bool waitUntil(const std::function<bool()> &done, int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > ms)
            return false;
        idle(2);
    }
    return true;
}

double cpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// The window's parts for both cameras in a 1280 × 400 window.
struct Rig : ChannelPairWindow
{
    QSize picture;

    explicit Rig(const Pair &recordings)
        : ChannelPairWindow(recordings.front, recordings.rear), picture(recordings.size)
    {
        window.show();
    }

    // Frames apart in the two newest pictures; -1 when one cannot be read.
    int framesApart() const
    {
        // Both pictures first, then their codes: reading one takes longer
        // than a picture lasts at 2.0x.
        const QRect whole(QPoint(0, 0), picture);
        const QImage frontPicture = leaderView->frameBuffer()->copyLatest();
        const QImage rearPicture = followerView->frameBuffer()->copyLatest();
        const int front = readFrameCode(frontPicture, whole, picture);
        const int rear = readFrameCode(rearPicture, whole, picture);
        return front < 0 || rear < 0 ? -1 : std::abs(front - rear);
    }
    // The times to each camera's first picture of the last start.
    double leaderMs = 0;
    double followerMs = 0;

    bool start(ORVChannelPair::View view, double *msToPictures)
    {
        controller.stopPlay();
        pair.setView(view);
        idle(kSettleMs);
        const quint64 leaderShown = leaderView->frameBuffer()->presentedCount();
        const quint64 followerShown = followerView->frameBuffer()->presentedCount();
        const qint64 startNs = steadyNs();
        controller.changeAndPlay(0);
        const bool both = view != ORVChannelPair::FrontView;
        leaderMs = 0;
        followerMs = 0;
        // When the picture was presented, not when the poll saw it: the poll
        // comes every 2 ms and after the window's events.
        const auto firstPicture = [startNs](const VLCVideoView *view, quint64 before, double *ms) {
            const auto frames = view->frameBuffer();
            if (*ms == 0 && frames->presentedCount() > before)
                *ms = double(frames->lastPresentedAt() - startNs) / 1e6;
        };
        const bool shown = waitUntil(
            [&] {
                firstPicture(leaderView, leaderShown, &leaderMs);
                firstPicture(followerView, followerShown, &followerMs);
                return leaderMs > 0 && (!both || followerMs > 0);
            },
            15000);
        *msToPictures = both ? std::max(leaderMs, followerMs) : leaderMs;
        if (!shown)
            qWarning("no pictures: leader state %d playing %d shown %llu, follower media %d "
                     "state %d shown %llu",
                     leader.state(), int(leader.isPlaying()),
                     leaderView->frameBuffer()->presentedCount(),
                     int(bool(pair.follower()->media())), pair.follower()->state(),
                     followerView->frameBuffer()->presentedCount());
        return shown;
    }
};

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? 0 : values[values.size() / 2];
}

void sampleDrift(Rig &rig, int looks, QList<double> *apart)
{
    for (int i = 0; i < looks; ++i) {
        const int frames = rig.framesApart();
        if (frames >= 0)
            apart->append(frames);
        // Beyond the aim: say where each player was, to see why.
        if (frames > 2)
            qWarning("%d frames apart: leader at %lld ms, follower at %lld ms, rate %.3f", frames,
                     rig.leader.time().intValue(), rig.pair.follower()->time().intValue(),
                     double(rig.pair.follower()->rate()));
        idle(200);
    }
}

void BM_Drift(benchmark::State &state)
{
    const Pair &recordings = g_pairs[state.range(0)];
    const bool doubleSpeed = state.range(1) == 2;
    for (auto _ : state) {
        Rig rig(recordings);
        double ms = 0;
        if (!rig.start(ORVChannelPair::BothSideBySide, &ms)) {
            state.SkipWithError("no pictures");
            return;
        }
        if (doubleSpeed)
            rig.controller.increaseSpeed();
        idle(2000);
        QList<double> steady;
        sampleDrift(rig, 50, &steady);
        QList<double> afterSeeks;
        QRandomGenerator random(14);
        for (int seek = 0; seek < 20; ++seek) {
            rig.controller.videoPositionSliderMoved(random.bounded(0.85));
            idle(1500);
            sampleDrift(rig, 5, &afterSeeks);
        }
        state.counters["steady_median_frames"] = median(steady);
        state.counters["steady_max_frames"] =
            steady.isEmpty() ? -1 : *std::max_element(steady.begin(), steady.end());
        state.counters["seeks_median_frames"] = median(afterSeeks);
        state.counters["seeks_max_frames"] =
            afterSeeks.isEmpty() ? -1 : *std::max_element(afterSeeks.begin(), afterSeeks.end());
        state.counters["looks"] = double(steady.size() + afterSeeks.size());
    }
}

void BM_CpuAndFirstPictures(benchmark::State &state)
{
    const Pair &recordings = g_pairs[state.range(0) + 2 * state.range(1)];
    for (auto _ : state) {
        Rig rig(recordings);
        QList<double> one;
        QList<double> both;
        QList<double> bothLeader;
        QList<double> bothFollower;
        // Both against one, start by start: the two starts of a pair come
        // within a second, so a change in the machine's load cancels out.
        QList<double> ratios;
        double ms = 0;
        for (int run = 0; run < kStarts; ++run) {
            const bool oneShown = rig.start(ORVChannelPair::FrontView, &ms);
            const double oneMs = ms;
            if (oneShown)
                one.append(oneMs);
            if (rig.start(ORVChannelPair::BothSideBySide, &ms)) {
                both.append(ms);
                if (oneShown)
                    ratios.append(ms / oneMs);
                bothLeader.append(rig.leaderMs);
                bothFollower.append(rig.followerMs);
            }
        }
        // Which of the two comes later, and by how much.
        state.counters["both_front_ms"] = median(bothLeader);
        state.counters["both_rear_ms"] = median(bothFollower);
        state.counters["first_picture_one_ms"] = median(one);
        state.counters["first_pictures_both_ms"] = median(both);
        state.counters["first_ratio"] = median(one) > 0 ? median(both) / median(one) : 0;
        // The later of two single starts, consecutive in time, against one:
        // what two cameras would give if neither slowed the other, as the
        // later of two pictures comes after the median one even then.
        QList<double> laterOfTwo;
        for (qsizetype i = 0; i + 1 < one.size(); ++i)
            laterOfTwo.append(std::max(one[i], one[i + 1]));
        state.counters["later_of_two_single_ratio"] =
            median(one) > 0 ? median(laterOfTwo) / median(one) : 0;
        std::sort(ratios.begin(), ratios.end());
        if (!ratios.isEmpty()) {
            state.counters["pairs_ratio_p25"] = ratios[ratios.size() / 4];
            state.counters["pairs_ratio_median"] = ratios[ratios.size() / 2];
            state.counters["pairs_ratio_p75"] = ratios[ratios.size() * 3 / 4];
        }

        const auto cpuPercent = [&](ORVChannelPair::View view) {
            rig.start(view, &ms);
            idle(2000);
            const double cpu = cpuSeconds();
            QElapsedTimer wall;
            wall.start();
            idle(10000);
            return 100.0 * (cpuSeconds() - cpu) / (double(wall.nsecsElapsed()) / 1e9);
        };
        const double cpuOne = cpuPercent(ORVChannelPair::FrontView);
        const double cpuBoth = cpuPercent(ORVChannelPair::BothSideBySide);
        state.counters["cpu_one_percent"] = cpuOne;
        state.counters["cpu_both_percent"] = cpuBoth;
        state.counters["cpu_ratio"] = cpuOne > 0 ? cpuBoth / cpuOne : 0;
    }
}

bool makePair(Pair *pair, const QString &folder, QSize size, bool baseline = false)
{
    pair->size = size;
    // Named as the recorder names them, so the two are found as a pair.
    const QString subfolder = folder + QStringLiteral("/channels-%1p-%2s-drive%3")
                                           .arg(size.height())
                                           .arg(kSeconds)
                                           .arg(baseline ? QStringLiteral("-baseline") : QString());
    if (!QDir().mkpath(subfolder))
        return false;
    const QString stem = subfolder + QStringLiteral("/alwa_20150101_120000_");
    pair->front = stem + QStringLiteral("F.avi");
    pair->rear = stem + QStringLiteral("R.avi");
    if (QFileInfo(pair->front).size() > 0 && QFileInfo(pair->rear).size() > 0)
        return true;
    // Made under another name and renamed when whole: a bench stopped while
    // ffmpeg ran leaves no short recording behind to be taken for a whole one.
    const QString making = pair->front + QStringLiteral(".making.avi");
    if (!makeFrameCodeRecording(making, size.width(), size.height(), kSeconds, 3600000,
                                baseline ? QStringLiteral("ultrafast")
                                         : QStringLiteral("veryfast")))
        return false;
    avi::TelemetryBuilder drive = avi::plausibleDrive(kSeconds);
    if (!AviChunkPatcher::patch(making, drive.junkChunk()).isEmpty())
        return false;
    QFile::remove(pair->rear);
    QFile::remove(pair->front);
    return QFile::copy(making, pair->rear) && QFile::rename(making, pair->front);
}

} // namespace

BENCHMARK(BM_Drift)
    ->ArgsProduct({{0, 1}, {1, 2}})
    ->ArgNames({"p1080", "rate"})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CpuAndFirstPictures)
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->ArgNames({"p1080", "baseline"})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The pair keeps the chosen view in the user's settings: not the user's here.
    QTemporaryDir settings;
    qputenv("XDG_CONFIG_HOME", settings.path().toUtf8());
    QApplication app(argc, argv);
    // The window's own log rules: libVLC's debug messages, a hundred or so at
    // every start, are formatted and written only for --verbose.
    Logging::applyDefaultRules(false);
    const QString folder = QCoreApplication::applicationDirPath();
    if (!makePair(&g_pairs[0], folder, QSize(1280, 720)) ||
        !makePair(&g_pairs[1], folder, QSize(1920, 1080)) ||
        !makePair(&g_pairs[2], folder, QSize(1280, 720), true) ||
        !makePair(&g_pairs[3], folder, QSize(1920, 1080), true)) {
        qWarning("ffmpeg could not make the recordings");
        return 1;
    }
    VLCLibrary::setArguments({QStringLiteral("--aout=adummy")});
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
