// Playback start-up and running cost, on a 1-minute 1280 × 720 H.264 + PCM
// recording with telemetry from a sample card made by orv-samplecard (kept
// beside this program and made again only when missing):
//  - bare libVLC: from play to its first decoded picture;
//  - the player window's path: from changeAndPlay (with the telemetry
//    extraction, the hand-over and the queued repaint) to the first painted frame;
//  - ten seconds at 2.0x: CPU use of the process, pictures decoded and painted.
// Runs on the offscreen platform unless QT_QPA_PLATFORM says otherwise.
#include "library/ORVMedia.h"
#include "library/ORVMediaList.h"
#include "player/ORVPlayInfo.h"
#include "player/ORVPlaybackController.h"
#include "player/VLCLibrary.h"
#include "player/VLCMediaPlayer.h"
#include "player/VLCVideoView.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>

#include <benchmark/benchmark.h>
#include <vlc/vlc.h>

#include <sys/resource.h>

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <vector>

namespace {

QString g_recording;

struct BareSink
{
    std::mutex mutex;
    std::condition_variable shown;
    bool first = false;
    std::vector<unsigned char> pixels;
};

unsigned bareFormat(void **opaque, char *chroma, unsigned *width, unsigned *height,
                    unsigned *pitches, unsigned *lines)
{
    auto *sink = static_cast<BareSink *>(*opaque);
    std::memcpy(chroma, "RV32", 4);
    pitches[0] = *width * 4;
    lines[0] = *height;
    sink->pixels.assign(std::size_t(pitches[0]) * lines[0], 0);
    return 1;
}

void *bareLock(void *opaque, void **planes)
{
    planes[0] = static_cast<BareSink *>(opaque)->pixels.data();
    return nullptr;
}

void bareDisplay(void *opaque, void *)
{
    auto *sink = static_cast<BareSink *>(opaque);
    std::lock_guard<std::mutex> lock(sink->mutex);
    sink->first = true;
    sink->shown.notify_all();
}

void BM_BareLibVLCFirstFrame(benchmark::State &state)
{
    // One player for all runs, as the window keeps one.
    libvlc_instance_t *vlc = VLCLibrary::sharedLibrary()->instance();
    BareSink sink;
    libvlc_media_player_t *player = libvlc_media_player_new(vlc);
    libvlc_video_set_callbacks(player, bareLock, nullptr, bareDisplay, &sink);
    libvlc_video_set_format_callbacks(player, bareFormat, nullptr);
    for (auto _ : state) {
        libvlc_media_player_stop(player);
        {
            std::lock_guard<std::mutex> lock(sink.mutex);
            sink.first = false;
        }
        libvlc_media_t *media = libvlc_media_new_path(vlc, g_recording.toUtf8().constData());
        libvlc_media_player_set_media(player, media);
        libvlc_media_release(media);
        const auto start = std::chrono::steady_clock::now();
        libvlc_media_player_play(player);
        {
            std::unique_lock<std::mutex> lock(sink.mutex);
            if (!sink.shown.wait_for(lock, std::chrono::seconds(10), [&] { return sink.first; }))
                state.SkipWithError("no picture within 10 s");
        }
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    libvlc_media_player_stop(player);
    libvlc_media_player_release(player);
}
BENCHMARK(BM_BareLibVLCFirstFrame)->UseManualTime()->Iterations(8)->Unit(benchmark::kMillisecond);

// The window's own chain, without the rest of the window around the view.
struct Rig
{
    Rig()
    {
        view.resize(656, 372);
        view.show();
        controller.setMedias({ORVMedia::mediaWithPath(g_recording)});
    }
    bool waitUntil(const std::function<bool()> &done, int ms)
    {
        QElapsedTimer timer;
        timer.start();
        while (!done() && timer.elapsed() < ms)
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents,
                                            5);
        return done();
    }

    VLCVideoView view;
    VLCMediaPlayer player{&view};
    ORVPlayInfo info;
    ORVPlaybackController controller{&player, &info};
};

void BM_ChangeAndPlayToFirstPaintedFrame(benchmark::State &state)
{
    Rig rig;
    // Where the time goes: extraction until play, then libVLC until its first
    // picture, then the queued repaint.
    double extraction = 0;
    double decoded = 0;
    qint64 readyAt = 0;
    QElapsedTimer timer;
    QObject::connect(&rig.controller, &ORVPlaybackController::telemetryReady,
                     [&] { readyAt = timer.nsecsElapsed(); });
    for (auto _ : state) {
        rig.controller.stopPlay();
        QCoreApplication::processEvents();
        const quint64 before = rig.view.paintedFrameCount();
        const quint64 presented = rig.view.frameBuffer()->presentedCount();
        qint64 presentedAt = 0;
        timer.start();
        rig.controller.changeAndPlay(0);
        if (!rig.waitUntil(
                [&] {
                    if (!presentedAt && rig.view.frameBuffer()->presentedCount() > presented)
                        presentedAt = timer.nsecsElapsed();
                    return rig.view.paintedFrameCount() > before;
                },
                10000))
            state.SkipWithError("no painted frame within 10 s");
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
        extraction += double(readyAt) / 1e6;
        decoded += double(presentedAt ? presentedAt : timer.nsecsElapsed()) / 1e6;
    }
    state.counters["until_play_ms"] = extraction / double(state.iterations());
    state.counters["until_picture_ms"] = decoded / double(state.iterations());
    rig.controller.stopPlay();
}
BENCHMARK(BM_ChangeAndPlayToFirstPaintedFrame)
    ->UseManualTime()
    ->Iterations(8)
    ->Unit(benchmark::kMillisecond);

double cpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

void BM_PlayTenSecondsAt2x(benchmark::State &state)
{
    Rig rig;
    rig.controller.changeAndPlay(0);
    if (!rig.waitUntil([&] { return !rig.controller.waitingForPlayStart(); }, 10000)) {
        state.SkipWithError("did not start");
        return;
    }
    rig.controller.increaseSpeed();
    rig.waitUntil([] { return false; }, 500); // let the new rate settle
    for (auto _ : state) {
        const quint64 presented = rig.view.frameBuffer()->presentedCount();
        const quint64 painted = rig.view.paintedFrameCount();
        const qint64 playTime = rig.player.time().intValue();
        const double cpu = cpuSeconds();
        QElapsedTimer wall;
        wall.start();
        rig.waitUntil([] { return false; }, 10000);
        const double seconds = double(wall.nsecsElapsed()) / 1e9;
        state.counters["cpu_percent"] = 100.0 * (cpuSeconds() - cpu) / seconds;
        state.counters["decoded_per_s"] =
            double(rig.view.frameBuffer()->presentedCount() - presented) / seconds;
        state.counters["painted_per_s"] = double(rig.view.paintedFrameCount() - painted) / seconds;
        state.counters["play_speed"] =
            double(rig.player.time().intValue() - playTime) / 1000.0 / seconds;
    }
    rig.controller.stopPlay();
}
BENCHMARK(BM_PlayTenSecondsAt2x)->Iterations(1)->Unit(benchmark::kSecond);

// The first front recording of the card, making the card when needed.
QString sampleRecording(const QString &card)
{
    if (!QDir(card).exists()) {
        const QString part = card + QStringLiteral(".part");
        QDir(part).removeRecursively();
        QProcess maker;
        maker.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        maker.start(QStringLiteral(ORV_SAMPLECARD_PATH), {"--seconds", "60", part});
        if (!maker.waitForFinished(600000) || maker.exitCode() != 0 || !QDir().rename(part, card))
            return QString();
    }
    for (const ORVMediaPtr &media : ORVMediaList::scanDirectory(card)) {
        if (media->isAlwaysMedia() && media->isFrontMedia())
            return media->path();
    }
    return QString();
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    g_recording =
        sampleRecording(QCoreApplication::applicationDirPath() + QStringLiteral("/playback-card"));
    if (g_recording.isEmpty()) {
        qWarning("orv-samplecard could not make the sample card");
        return 1;
    }
    VLCLibrary::setArguments({QStringLiteral("--aout=adummy")});
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
