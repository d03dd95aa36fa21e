// orv-companion's start-up, from exec to the window painted with the list
// shown, against a minimal Qt Widgets window started in the same run; and,
// once it is idle, its resident memory and the browser processes it started
// (none are expected until the map is first shown). Run under a display
// (xvfb-run).
#include <benchmark/benchmark.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <csignal>

namespace {

// Qt's widget painting log names each flush of a window; the first one is the
// moment the window's pixels reach the display.
const QByteArray kFirstFlush = "qt.widgets.painting: Flushing QRegion(";

struct Started
{
    double paintedMs = -1;
    int browserProcesses = -1;
    double idleRssMb = -1;
};

// The process's children that are the browser's helper processes.
int browserChildren(qint64 pid)
{
    int count = 0;
    const QByteArray parent = "\nPPid:\t" + QByteArray::number(pid) + '\n';
    for (const QString &entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        QFile status(QStringLiteral("/proc/%1/status").arg(entry));
        if (!status.open(QIODevice::ReadOnly))
            continue;
        const QByteArray text = status.readAll();
        if (text.contains(parent) && text.startsWith("Name:\tQtWebEngine"))
            ++count;
    }
    return count;
}

double residentMb(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    }
    return -1;
}

// Starts the program, waits for its first painted window and, when asked,
// for it to settle; then ends it.
Started start(const QString &program, bool settle)
{
    QTemporaryDir home; // no remembered folder, no settings of the user
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), home.path());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("QT_LOGGING_RULES"),
                       QStringLiteral("qt.widgets.painting=true"));
    environment.remove(QStringLiteral("QT_MESSAGE_PATTERN"));
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setStandardOutputFile(QProcess::nullDevice());
    Started result;
    QElapsedTimer timer;
    timer.start();
    process.setReadChannel(QProcess::StandardError);
    process.start(program, {});
    QByteArray seen;
    while (process.waitForReadyRead(10000)) {
        seen += process.readAllStandardError();
        if (seen.contains(kFirstFlush)) {
            result.paintedMs = double(timer.nsecsElapsed()) / 1e6;
            break;
        }
        // Keep only a tail long enough to hold a split marker.
        if (seen.size() > 4096)
            seen = seen.right(kFirstFlush.size());
    }
    if (settle && result.paintedMs >= 0) {
        QThread::msleep(1500);
        result.browserProcesses = browserChildren(process.processId());
        result.idleRssMb = residentMb(process.processId());
    }
    process.kill();
    process.waitForFinished(10000);
    return result;
}

void BM_StartUpAgainstMinimalWindow(benchmark::State &state)
{
    double orvMs = 0;
    double minimalMs = 0;
    int runs = 0;
    for (auto _ : state) {
        const Started orv = start(QStringLiteral(ORV_COMPANION_PATH), false);
        const Started minimal = start(QStringLiteral(ORV_MINIMAL_WINDOW_PATH), false);
        if (orv.paintedMs < 0 || minimal.paintedMs < 0) {
            state.SkipWithError("a window was not painted (no display?)");
            return;
        }
        orvMs += orv.paintedMs;
        minimalMs += minimal.paintedMs;
        ++runs;
    }
    state.counters["orv_companion_ms"] = orvMs / runs;
    state.counters["minimal_window_ms"] = minimalMs / runs;
    state.counters["ratio"] = orvMs / minimalMs;
}

void BM_IdleWithoutTheMap(benchmark::State &state)
{
    Started idle;
    for (auto _ : state)
        idle = start(QStringLiteral(ORV_COMPANION_PATH), true);
    if (idle.paintedMs < 0) {
        state.SkipWithError("the window was not painted (no display?)");
        return;
    }
    state.counters["browser_processes"] = idle.browserProcesses;
    state.counters["idle_rss_MB"] = idle.idleRssMb;
}

} // namespace

BENCHMARK(BM_StartUpAgainstMinimalWindow)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(10);
BENCHMARK(BM_IdleWithoutTheMap)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK_MAIN();
