// Playing a 720p recording with sound on a machine whose sound device does not
// open (this one has none): the process's CPU share for bare libVLC with its
// default sound output (which tries to open the device for every block of
// sound), bare libVLC with "adummy", and the program's player, which falls
// back to no sound output. Pictures go to a buffer in all three, so only the
// sound output differs.
#include "LavfiRecording.h"
#include "common/Logging.h"
#include "player/VLCLibrary.h"
#include "player/VLCMedia.h"
#include "player/VLCMediaPlayer.h"
#include "player/VLCVideoView.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>

#include <benchmark/benchmark.h>
#include <vlc/vlc.h>

#include <sys/resource.h>

#include <cstring>
#include <vector>

namespace {

constexpr int kPlaySeconds = 6;
QString g_recording;

double cpuSeconds()
{
    rusage usage = {};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// The share of one core used while fn plays for kPlaySeconds, after a second to settle.
template <typename Play> double cpuShare(Play &&play)
{
    QTest::qWait(1000);
    const double cpu0 = cpuSeconds();
    QElapsedTimer wall;
    wall.start();
    QTest::qWait(kPlaySeconds * 1000);
    const double share = (cpuSeconds() - cpu0) / (double(wall.nsecsElapsed()) / 1e9);
    play();
    return share;
}

std::vector<unsigned char> g_picture(1280 * 720 * 4);
void *lockPicture(void *, void **planes)
{
    planes[0] = g_picture.data();
    return nullptr;
}

double bareLibVlc(const char *audioOutput)
{
    std::vector<const char *> argv = {"--no-video-title-show", "--quiet"};
    if (audioOutput)
        argv.push_back(audioOutput);
    libvlc_instance_t *vlc = libvlc_new(int(argv.size()), argv.data());
    libvlc_media_player_t *player = libvlc_media_player_new(vlc);
    libvlc_video_set_callbacks(player, lockPicture, nullptr, nullptr, nullptr);
    libvlc_video_set_format(player, "RV32", 1280, 720, 1280 * 4);
    libvlc_media_t *media = libvlc_media_new_path(vlc, g_recording.toUtf8().constData());
    libvlc_media_player_set_media(player, media);
    libvlc_media_release(media);
    libvlc_media_player_play(player);
    const double share = cpuShare([player] { libvlc_media_player_stop(player); });
    libvlc_media_player_release(player);
    libvlc_release(vlc);
    return share;
}

void BM_SoundOutputAgainstBareLibVlc(benchmark::State &state)
{
    double probing = 0, dummy = 0, ours = 0;
    for (auto _ : state) {
        probing = bareLibVlc(nullptr);
        dummy = bareLibVlc("--aout=adummy");
        VLCVideoView view; // not shown: pictures stay in its buffer
        VLCMediaPlayer player(&view);
        player.setMedia(VLCMedia::mediaWithPath(g_recording));
        player.play();
        ours = cpuShare([&player] { player.stop(); });
        if (!player.playsWithoutSound())
            state.SkipWithError("the player did not fall back (is there a sound device?)");
    }
    state.counters["bare_default_cpu_pct"] = probing * 100;
    state.counters["bare_adummy_cpu_pct"] = dummy * 100;
    state.counters["orv_player_cpu_pct"] = ours * 100;
}

} // namespace

BENCHMARK(BM_SoundOutputAgainstBareLibVlc)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The window's own log rules: libVLC's debug messages, a hundred or so at
    // every start, are formatted and written only for --verbose.
    Logging::applyDefaultRules(false);
    QTemporaryDir dir;
    g_recording = dir.filePath(QStringLiteral("alwa_20240101_120000_F.avi"));
    if (!makeLavfiRecording(g_recording,
                            QStringLiteral("testsrc=size=1280x720:rate=30:duration=10"),
                            QStringLiteral("sine=frequency=440:sample_rate=32000:duration=10"),
                            120000, QStringLiteral("veryfast"))) {
        qWarning("ffmpeg could not make the recording");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
