// orv-companion's start-up, from exec to the window painted with the list
// shown, against a minimal Qt Widgets window started in the same run; and,
// once it is idle, its resident memory and the browser processes it started
// (none are expected until the map is first shown). Run under a display
// (xvfb-run). ORV_BENCH_BASELINE may name another build of orv-companion
// (an older one, say) to measure beside it in the same run.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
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
    double browserRssMb = 0;
};

struct Process
{
    qint64 parent = 0;
    QByteArray name;
    double rssMb = 0;
};

// Every process of the machine, by id, from /proc.
QHash<qint64, Process> processes()
{
    QHash<qint64, Process> all;
    for (const QString &entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool number = false;
        const qint64 pid = entry.toLongLong(&number);
        QFile status(QStringLiteral("/proc/%1/status").arg(entry));
        if (!number || !status.open(QIODevice::ReadOnly))
            continue;
        Process process;
        for (const QByteArray &line : status.readAll().split('\n')) {
            if (line.startsWith("Name:"))
                process.name = line.mid(5).trimmed();
            else if (line.startsWith("PPid:"))
                process.parent = line.mid(5).trimmed().toLongLong();
            else if (line.startsWith("VmRSS:"))
                process.rssMb = line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
        }
        all.insert(pid, process);
    }
    return all;
}

// The resident memory of the program, and the number and memory of the
// browser's helper processes among its descendants.
void measureIdle(qint64 pid, Started &result)
{
    const QHash<qint64, Process> all = processes();
    result.idleRssMb = all.value(pid).rssMb;
    result.browserProcesses = 0;
    QList<qint64> family{pid};
    for (qsizetype i = 0; i < family.size(); ++i) {
        for (auto it = all.begin(); it != all.end(); ++it) {
            if (it->parent != family[i])
                continue;
            family.append(it.key());
            if (it->name.startsWith("QtWebEngine")) {
                ++result.browserProcesses;
                result.browserRssMb += it->rssMb;
            }
        }
    }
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
        measureIdle(process.processId(), result);
    }
    process.kill();
    process.waitForFinished(10000);
    return result;
}

QString baseline()
{
    return qEnvironmentVariable("ORV_BENCH_BASELINE");
}

// The programs run in turn in every iteration, so that a busy machine weighs
// on all alike.
void BM_StartUpAgainstMinimalWindow(benchmark::State &state)
{
    double orvMs = 0;
    double minimalMs = 0;
    double baselineMs = 0;
    int runs = 0;
    for (auto _ : state) {
        const Started orv = start(QStringLiteral(ORV_COMPANION_PATH), false);
        const Started minimal = start(QStringLiteral(ORV_MINIMAL_WINDOW_PATH), false);
        const Started base = baseline().isEmpty() ? Started{0} : start(baseline(), false);
        if (orv.paintedMs < 0 || minimal.paintedMs < 0 || base.paintedMs < 0) {
            state.SkipWithError("a window was not painted (no display?)");
            return;
        }
        orvMs += orv.paintedMs;
        minimalMs += minimal.paintedMs;
        baselineMs += base.paintedMs;
        ++runs;
    }
    state.counters["orv_companion_ms"] = orvMs / runs;
    state.counters["minimal_window_ms"] = minimalMs / runs;
    state.counters["ratio"] = orvMs / minimalMs;
    if (!baseline().isEmpty())
        state.counters["baseline_ms"] = baselineMs / runs;
}

void BM_IdleWithoutTheMap(benchmark::State &state)
{
    Started idle;
    Started base;
    for (auto _ : state) {
        idle = start(QStringLiteral(ORV_COMPANION_PATH), true);
        if (!baseline().isEmpty())
            base = start(baseline(), true);
    }
    if (idle.paintedMs < 0) {
        state.SkipWithError("the window was not painted (no display?)");
        return;
    }
    state.counters["browser_processes"] = idle.browserProcesses;
    state.counters["idle_rss_MB"] = idle.idleRssMb;
    state.counters["browser_rss_MB"] = idle.browserRssMb;
    if (!baseline().isEmpty()) {
        state.counters["baseline_browser_processes"] = base.browserProcesses;
        state.counters["baseline_idle_rss_MB"] = base.idleRssMb;
        state.counters["baseline_browser_rss_MB"] = base.browserRssMb;
    }
}

} // namespace

BENCHMARK(BM_StartUpAgainstMinimalWindow)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(10);
BENCHMARK(BM_IdleWithoutTheMap)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK_MAIN();
