// Playback start-up and running cost, on a 1-minute 1280 × 720 H.264 + PCM
// recording with telemetry from a sample card made by orv-samplecard, and a
// 1920 × 1080 H.264 + PCM recording made by ffmpeg (both kept beside this
// program and made again only when missing):
//  - bare libVLC: from play to its first decoded picture, on the sample
//    card's recording (the recorder's layout) and on a recording whose
//    telemetry walk scans every byte (ffmpeg's padding chunk first);
//  - the player window's path: from changeAndPlay (with the telemetry
//    extraction, the hand-over and the queued repaint) to the first painted
//    frame, and in the shipped window from a double click in the list to the
//    first picture painted, on the same two files;
//  - ten seconds of playback per file, rate and window: CPU use of the
//    process, pictures shown and dropped per second, for bare libVLC taking
//    the same callbacks and painting nothing, for the view painting them
//    (beside the browser as an ordinary child widget, and beside it in a
//    native window of its own, and in the shipped window with its map tab
//    shown),
//    and (on xcb) for libVLC drawing into a native child window with its own
//    choice of output and with X11 images. The window holds a browser
//    view beside the video, as the player window does with its map. The X
//    server's own work is not in the CPU figure of any path.
// Runs on the offscreen platform unless QT_QPA_PLATFORM says otherwise; the
// painting and native-window figures mean something only on xcb.
#include "AviTelemetryWriter.h"
#include "BareLibVLC.h"
#include "LavfiRecording.h"
#include "ListedVolumes.h"
#include "common/Logging.h"
#include "library/ORVMedia.h"
#include "library/ORVMediaList.h"
#include "player/ORVAppDelegate.h"
#include "player/ORVMainWindowView.h"
#include "player/ORVMapPage.h"
#include "player/ORVMediaTableModel.h"
#include "player/ORVMediaTableView.h"
#include "player/ORVPlayInfo.h"
#include "player/ORVPlaybackController.h"
#include "player/VLCLibrary.h"
#include "player/VLCMedia.h"
#include "player/VLCMediaPlayer.h"
#include "player/VLCVideoView.h"
#include "widgets/CustomWindow.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <QWebEngineView>

#include <benchmark/benchmark.h>
#include <vlc/vlc.h>

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

namespace {

QString g_recording;
QString g_recording1080;
// 1280 × 720 as ffmpeg writes it, padding chunk first, with the recorder's
// telemetry appended: the telemetry walk has to scan every byte.
QString g_recordingPadded;

// The recordings of the first-picture cases: the sample card's (the
// recorder's layout) and the padded one.
const QString &firstPictureFile(int64_t which)
{
    return which == 0 ? g_recording : g_recordingPadded;
}

// Waits in the event loop, sleeping between events. processEvents() with a
// time limit ignores WaitForMoreEvents and would spin, which a CPU figure
// would then include.
bool waitUntil(const std::function<bool()> &done, int ms)
{
    if (done())
        return true;
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done())
            loop.quit();
    });
    poll.start(1);
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
    return done();
}

void idle(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

void BM_BareLibVLCFirstFrame(benchmark::State &state)
{
    barevlc::Player bare;
    for (auto _ : state) {
        const double ms = bare.firstPicture(firstPictureFile(state.range(0)));
        if (ms < 0)
            state.SkipWithError("no picture within 10 s");
        state.SetIterationTime(ms < 0 ? 10.0 : ms / 1e3);
    }
}
// file 0: the recorder's layout; 1: the padding chunk first.
BENCHMARK(BM_BareLibVLCFirstFrame)
    ->ArgName("file")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Iterations(8)
    ->Unit(benchmark::kMillisecond);

// The window's own chain, without the rest of the window around the view.
struct Rig
{
    Rig()
    {
        view.resize(656, 372);
        view.show();
        controller.setMedias({ORVMedia::mediaWithPath(g_recording)});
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
        idle(300);
        const quint64 before = rig.view.paintedFrameCount();
        const quint64 presented = rig.view.frameBuffer()->presentedCount();
        qint64 presentedAt = 0;
        timer.start();
        rig.controller.changeAndPlay(0);
        if (!waitUntil(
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

// The shipped window, with libVLC's player, on the folder of `file`: its
// list published, the map's browser made when asked, as a user opens them.
struct ShippedWindow
{
    explicit ShippedWindow(const QString &file, bool mapShown)
    {
        delegate.applicationDidFinishLaunching();
        delegate.window()->show();
        delegate.openMediaDirectory(QFileInfo(file).absolutePath());
        ORVMediaTableModel *model = delegate.tableModel();
        waitUntil([&] { return model->rowCount() > 0; }, 10000);
        for (int i = 0; i < model->rowCount(); ++i) {
            if (delegate.controller()->medias().at(i)->path() == file)
                row = i;
        }
        if (mapShown) {
            delegate.clickMapViewButton();
            ORVMapPage *map = delegate.mapPage();
            waitUntil([&] { return map->isLoaded(); }, 60000);
        }
    }
    ~ShippedWindow() { delegate.controller()->stopPlay(); }

    // A double click on the recording's row, as the list reports it.
    void doubleClick()
    {
        ORVMediaTableView *table = delegate.view()->_mediaListTableView;
        Q_EMIT table->doubleClicked(delegate.tableModel()->index(row, 0));
    }

    ListedVolumes volumes;
    ORVAppDelegate delegate{nullptr, nullptr, &volumes};
    int row = -1;
};

double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// A double click in the shipped window to the first picture painted, each
// run right after bare libVLC's play to first picture on the same file, so
// that both see the same load on a shared machine; the medians and their
// ratio are the figures. The telemetry may arrive after the picture.
void BM_DoubleClickToFirstPicture(benchmark::State &state)
{
    const QString &file = firstPictureFile(state.range(0));
    ShippedWindow window(file, false);
    if (window.row < 0) {
        state.SkipWithError("the recording is not listed");
        return;
    }
    barevlc::Player bare;
    VLCVideoView *view = window.delegate.videoView();
    ORVPlaybackController *controller = window.delegate.controller();
    qint64 readyAt = 0;
    QElapsedTimer timer;
    QObject::connect(controller, &ORVPlaybackController::telemetryReady,
                     [&] { readyAt = timer.nsecsElapsed(); });
    // The number of the picture painted last: only a picture presented
    // after the click is this run's.
    quint64 paintedNumber = 0;
    QObject::connect(view, &VLCVideoView::framePainted,
                     [&](quint64 number) { paintedNumber = number; });
    std::vector<double> bareMs;
    std::vector<double> windowMs;
    std::vector<double> decodedMs;
    std::vector<double> handledMs;
    std::vector<double> telemetryMs;
    for (auto _ : state) {
        // Neither player runs while the other one starts.
        controller->stopPlay();
        idle(300);
        const double bareTime = bare.firstPicture(file);
        libvlc_media_player_set_media(bare.player, nullptr);
        if (bareTime < 0)
            state.SkipWithError("bare libVLC showed no picture within 10 s");
        bareMs.push_back(bareTime);
        // Pictures of the window's last run still on their way have been
        // painted meanwhile, and are not counted as this run's first.
        idle(300);
        const quint64 presented = view->frameBuffer()->presentedCount();
        readyAt = 0;
        timer.start();
        window.doubleClick();
        handledMs.push_back(double(timer.nsecsElapsed()) / 1e6);
        double decoded = 0;
        if (!waitUntil(
                [&] {
                    if (!decoded && view->frameBuffer()->presentedCount() > presented)
                        decoded = double(timer.nsecsElapsed()) / 1e6;
                    return paintedNumber > presented;
                },
                10000))
            state.SkipWithError("no painted frame within 10 s");
        const double shown = double(timer.nsecsElapsed()) / 1e6;
        decodedMs.push_back(decoded ? decoded : shown);
        state.SetIterationTime(shown / 1e3);
        windowMs.push_back(shown);
        waitUntil([&] { return readyAt != 0; }, 10000);
        telemetryMs.push_back(double(readyAt) / 1e6);
    }
    controller->stopPlay();
    state.counters["bare_median_ms"] = median(bareMs);
    state.counters["window_median_ms"] = median(windowMs);
    state.counters["window_per_bare"] = median(windowMs) / median(bareMs);
    state.counters["telemetry_median_ms"] = median(telemetryMs);
    // Where the window's time goes: libVLC's first picture handed over, then its paint.
    state.counters["decoded_median_ms"] = median(decodedMs);
    state.counters["click_handled_median_ms"] = median(handledMs);
}
BENCHMARK(BM_DoubleClickToFirstPicture)
    ->ArgName("file")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Iterations(31)
    ->Unit(benchmark::kMillisecond);

double cpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// The player window's shape: the video beside a browser view, 334 pixels
// wide, as the map tab is, in a native window of its own when asked; at full
// screen the video alone fills the screen.
struct PlayerWindow
{
    PlayerWindow(QWidget *video, bool fullScreen, bool nativeBrowser = false)
    {
        auto *row = new QHBoxLayout(&window);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(10);
        row->addWidget(video, 1);
        browser = new QWebEngineView;
        if (nativeBrowser)
            browser->setAttribute(Qt::WA_NativeWindow);
        browser->setFixedWidth(334);
        browser->setHtml(QStringLiteral("<html><body style='background:#ddd'>map</body></html>"));
        row->addWidget(browser);
        if (fullScreen) {
            browser->hide();
            window.setGeometry(window.screen()->geometry());
        } else {
            window.resize(1020, 640);
        }
        window.show();
    }
    QWidget window;
    QWebEngineView *browser = nullptr;
};

// NativeOpenGL: libVLC's own choice of output in a native child window
// (OpenGL, in software on a machine without a GPU). NativeX11: the same
// window with the OpenGL outputs ruled out, so that libVLC sends X11 images;
// libVLC 3's X11 output does not reliably scale to a window of another size
// (it showed the picture at its own size, cut off), so only its full-screen
// figure, where a 1080-line picture fills a 1080-line screen, shows a correct
// picture. Both need libVLC's outputs package (vlc-plugin-video-output), and
// show no picture without it.
// PaintedView: the video view beside the browser as the player window has
// it, both ordinary children, so that the whole window is composed through
// OpenGL. PaintedNativeBrowser: the browser in a native window of its own
// right under the window. Kept for comparison only: on Qt 6.4 with X11 the
// window still composes through OpenGL there, on a surface made for raster
// ("QOpenGLContext::makeCurrent() called with non-opengl surface"), so its
// repaints never reach the screen and its cheap figures are not a picture
// shown; the shipped window keeps the browser out of its tree instead.
// ShippedWindowMap: the player's own window with its map tab shown and the
// map page loaded, playing through its controller (full screen hides the map).
enum class Path
{
    BareCallbacks,
    PaintedView,
    NativeOpenGL,
    NativeX11,
    PaintedNativeBrowser,
    ShippedWindowMap
};

// libVLC instances for the native paths.
libvlc_instance_t *nativeInstance(Path path)
{
    static libvlc_instance_t *openGL = nullptr;
    static libvlc_instance_t *x11 = nullptr;
    libvlc_instance_t *&instance = path == Path::NativeX11 ? x11 : openGL;
    if (!instance) {
        std::vector<const char *> argv = {"--aout=adummy", "--no-video-title-show", "--quiet"};
        if (path == Path::NativeX11)
            argv.insert(argv.end(), {"--gl=none", "--gles2=none"});
        instance = libvlc_new(int(argv.size()), argv.data());
    }
    return instance;
}

// Pictures that reached the screen, and pictures decoded but dropped on the
// way (libVLC's late pictures, or pictures the view never painted).
struct Counts
{
    quint64 shown = 0;
    quint64 lost = 0;
};

Counts mediaCounts(libvlc_media_t *media)
{
    libvlc_media_stats_t stats{};
    if (!libvlc_media_get_stats(media, &stats))
        return {};
    return {quint64(stats.i_displayed_pictures), quint64(stats.i_lost_pictures)};
}

// Ten seconds of playback after two of settling. Arguments: the path, the
// file (720 or 1080), the rate in tenths, and full screen (1) or the window.
void BM_Playback(benchmark::State &state)
{
    const auto path = Path(state.range(0));
    const QString file = state.range(1) == 1080 ? g_recording1080 : g_recording;
    const float rate = float(state.range(2)) / 10.0f;
    const bool fullScreen = state.range(3) != 0;
    const bool onX11 = QGuiApplication::platformName() == QLatin1String("xcb");
    const bool nativePath = path == Path::NativeOpenGL || path == Path::NativeX11;
    if (nativePath && !onX11) {
        state.SkipWithError("a native window needs the xcb platform");
        return;
    }

    libvlc_instance_t *vlc =
        nativePath ? nativeInstance(path) : VLCLibrary::sharedLibrary()->instance();
    // The window owns the views; the player goes first.
    std::unique_ptr<PlayerWindow> window;
    VLCVideoView *view = nullptr;
    std::unique_ptr<VLCMediaPlayer> player;
    barevlc::Sink sink;
    libvlc_media_player_t *bare = nullptr;
    libvlc_media_t *media = nullptr;
    std::function<Counts()> counts;

    std::unique_ptr<ShippedWindow> shipped;
    if (path == Path::ShippedWindowMap) {
        shipped = std::make_unique<ShippedWindow>(
            state.range(1) == 1080 ? g_recording1080 : g_recording, true);
        if (fullScreen)
            shipped->delegate.window()->enterFullscreen();
        view = shipped->delegate.videoView();
        shipped->doubleClick();
        counts = [&] {
            const quint64 painted = view->paintedFrameCount();
            return Counts{painted, view->frameBuffer()->presentedCount() - painted};
        };
    } else if (path == Path::PaintedView || path == Path::PaintedNativeBrowser) {
        view = new VLCVideoView;
        player = std::make_unique<VLCMediaPlayer>(view);
        window =
            std::make_unique<PlayerWindow>(view, fullScreen, path == Path::PaintedNativeBrowser);
        player->setMedia(VLCMedia::mediaWithPath(file));
        player->play();
        counts = [&] {
            const quint64 painted = view->paintedFrameCount();
            return Counts{painted, view->frameBuffer()->presentedCount() - painted};
        };
    } else {
        bare = libvlc_media_player_new(vlc);
        if (path == Path::BareCallbacks) {
            barevlc::attach(bare, &sink);
        } else {
            // A native child window that Qt never paints; the window
            // around it takes the pointer and the keys.
            auto *surface = new QWidget;
            surface->setAttribute(Qt::WA_NativeWindow);
            surface->setAttribute(Qt::WA_DontCreateNativeAncestors);
            surface->setAttribute(Qt::WA_NoSystemBackground);
            surface->setAttribute(Qt::WA_OpaquePaintEvent);
            surface->setUpdatesEnabled(false);
            window = std::make_unique<PlayerWindow>(surface, fullScreen);
            libvlc_video_set_mouse_input(bare, 0);
            libvlc_video_set_key_input(bare, 0);
            libvlc_media_player_set_xwindow(bare, uint32_t(surface->winId()));
        }
        media = libvlc_media_new_path(vlc, file.toUtf8().constData());
        libvlc_media_player_set_media(bare, media);
        libvlc_media_player_play(bare);
        counts = [&] {
            Counts c = mediaCounts(media);
            if (path == Path::BareCallbacks)
                c.shown = sink.pictures;
            return c;
        };
    }
    if (!waitUntil([&] { return counts().shown > 0; }, 10000)) {
        state.SkipWithError("no picture within 10 s");
    } else {
        if (shipped)
            shipped->delegate.player()->setRate(rate);
        else if (player)
            player->setRate(rate);
        else
            libvlc_media_player_set_rate(bare, rate);
        idle(2000); // let the new rate settle
        for (auto _ : state) {
            const Counts before = counts();
            const double cpu = cpuSeconds();
            QElapsedTimer wall;
            wall.start();
            idle(10000);
            const double seconds = double(wall.nsecsElapsed()) / 1e9;
            const Counts after = counts();
            state.counters["cpu_percent"] = 100.0 * (cpuSeconds() - cpu) / seconds;
            state.counters["lost_per_s"] = double(after.lost - before.lost) / seconds;
            state.counters["shown_per_s"] = double(after.shown - before.shown) / seconds;
        }
    }
    if (player)
        player->stop();
    if (bare) {
        libvlc_media_player_stop(bare);
        libvlc_media_player_release(bare);
    }
    if (media)
        libvlc_media_release(media);
}
// The cases: 720p and 1080p at 1x in the window with the browser
// beside the video, and 1080p at 2x full screen.
void playbackCases(benchmark::internal::Benchmark *bench)
{
    bench->ArgNames({"path", "lines", "rate", "full"});
    for (int path = 0; path < 6; ++path) {
        bench->Args({path, 720, 10, 0});
        bench->Args({path, 1080, 10, 0});
        bench->Args({path, 1080, 20, 1});
    }
}
BENCHMARK(BM_Playback)->Apply(playbackCases)->Iterations(1)->Unit(benchmark::kSecond);

// A 30-second 1920 × 1080 recording at 30 pictures a second, made once.
QString recording1080(const QString &path)
{
    if (QFileInfo::exists(path))
        return path;
    const QString part = path + QStringLiteral(".part.avi");
    if (!makeLavfiRecording(part, QStringLiteral("testsrc2=size=1920x1080:rate=30:duration=30"),
                            QStringLiteral("sine=frequency=440:duration=30"), 600000,
                            QStringLiteral("veryfast")) ||
        !QDir().rename(part, path))
        return QString();
    return path;
}

// `path` (under a recorder's file name) from ffmpeg's 60-second 1280 × 720
// recording with the recorder's telemetry appended after ffmpeg's own
// chunks, the first of which is its 1016-byte padding chunk; made once.
QString paddedRecording(const QString &path)
{
    if (QFileInfo::exists(path))
        return path;
    QDir().mkpath(QFileInfo(path).absolutePath());
    const QString part = path + QStringLiteral(".part.avi");
    if (!makeLavfiRecording(part, QStringLiteral("testsrc2=size=1280x720:rate=30:duration=60"),
                            QStringLiteral("sine=frequency=440:duration=60"), 600000,
                            QStringLiteral("veryfast")))
        return QString();
    QFile file(part);
    const QByteArray telemetry = avi::plausibleDrive(60).junkChunk();
    if (!file.open(QIODevice::Append) || file.write(telemetry) != telemetry.size())
        return QString();
    file.close();
    if (!QDir().rename(part, path))
        return QString();
    return path;
}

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
    if (geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    // The shipped window keeps its state in the user's settings: not the user's here.
    QTemporaryDir settings;
    qputenv("XDG_CONFIG_HOME", settings.path().toUtf8());
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    // The window's own log rules: libVLC's debug messages, a hundred or so at
    // every start, are formatted and written only for --verbose.
    Logging::applyDefaultRules(false);
    g_recording =
        sampleRecording(QCoreApplication::applicationDirPath() + QStringLiteral("/playback-card"));
    if (g_recording.isEmpty()) {
        qWarning("orv-samplecard could not make the sample card");
        return 1;
    }
    // Under recorders' names in folders of their own, so that the window lists them.
    const QString dir = QCoreApplication::applicationDirPath();
    if (QFileInfo::exists(dir + QStringLiteral("/playback-1080p.avi")) &&
        QDir().mkpath(dir + QStringLiteral("/playback-1080p")))
        QDir().rename(dir + QStringLiteral("/playback-1080p.avi"),
                      dir + QStringLiteral("/playback-1080p/alwa_20250109_070503_F.avi"));
    QDir().mkpath(dir + QStringLiteral("/playback-1080p"));
    g_recording1080 =
        recording1080(dir + QStringLiteral("/playback-1080p/alwa_20250109_070503_F.avi"));
    if (g_recording1080.isEmpty()) {
        qWarning("ffmpeg could not make the 1080p recording");
        return 1;
    }
    g_recordingPadded =
        paddedRecording(dir + QStringLiteral("/playback-padded/alwa_20250109_070503_F.avi"));
    if (g_recordingPadded.isEmpty()) {
        qWarning("ffmpeg could not make the padded recording");
        return 1;
    }
    VLCLibrary::setArguments({QStringLiteral("--aout=adummy")});
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
