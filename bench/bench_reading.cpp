// Reading what the recorder wrote, as whole files:
// - the walk over a recording whose first top-level "JUNK" is a muxer's
//   1016-byte padding chunk (the countdown never ends, so the whole file is
//   scanned word by word), against dd reading the same warm file;
// - the peak resident memory of `orv-cli telemetry` for each output format
//   over a file made only of telemetry, as a multiple of the file's size.
// ORV_CLI in the environment runs another orv-cli build for comparison.
// `bench_reading --write FILE SECONDS` only writes the telemetry-only file.
#include "AviTelemetryWriter.h"
#include "ChildProcess.h"
#include "telemetry/ORVBlackBoxData.h"

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QLoggingCategory>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include <sys/resource.h>

namespace {

constexpr qint64 kMoviBytes = 93 * 1024 * 1024;
constexpr int kTelemetrySeconds = 100000; // about 58 MB of telemetry

QByteArray sizeField(qint64 size)
{
    QByteArray field(4, '\0');
    for (int i = 0; i < 4; ++i)
        field[i] = static_cast<char>((size >> (8 * i)) & 0xff);
    return field;
}

bool writeAll(QFile &file, const QByteArray &bytes)
{
    return file.write(bytes) == bytes.size();
}

// Header, the padding chunk, 93 MB of video, an index, then the recorder's
// telemetry chunk, which the walk reaches only by scanning.
void writePaddedRecording(const QString &path)
{
    QFile f(path);
    const QByteArray head = avi::riff({avi::chunk("LIST", QByteArray(1024, 'h')),
                                       avi::chunk("JUNK", QByteArray(1016, '\0')),
                                       QByteArray("LIST") + sizeField(kMoviBytes)});
    const QByteArray block(1024 * 1024, '\x5a');
    bool ok = f.open(QIODevice::WriteOnly) && writeAll(f, head);
    for (qint64 done = 0; ok && done < kMoviBytes; done += block.size())
        ok = writeAll(f, block);
    ok = ok && writeAll(f, avi::chunk("idx1", QByteArray(16 * 3600, '\x01')) +
                               avi::plausibleDrive(60).junkChunk());
    if (!ok)
        std::abort();
}

void writeTelemetryOnly(const QString &path, int seconds)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) ||
        !writeAll(f, avi::riff({avi::plausibleDrive(seconds).junkChunk()})))
        std::abort();
}

struct Files
{
    QTemporaryDir dir;
    std::string padded;
    std::string telemetry;
    qint64 telemetrySize = 0;
};

const Files &files()
{
    static const std::unique_ptr<Files> f = [] {
        auto made = std::make_unique<Files>();
        made->padded = made->dir.filePath("padded.avi").toStdString();
        made->telemetry = made->dir.filePath("telemetry.avi").toStdString();
        writePaddedRecording(QString::fromStdString(made->padded));
        writeTelemetryOnly(QString::fromStdString(made->telemetry), kTelemetrySeconds);
        made->telemetrySize = QFile(QString::fromStdString(made->telemetry)).size();
        return made;
    }();
    return *f;
}

std::string cliPath()
{
    const char *given = std::getenv("ORV_CLI");
    return given && *given ? given : ORV_CLI_PATH;
}

double threadCpuMs()
{
    struct timespec t = {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

double cpuMs(const struct rusage &usage)
{
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
}

// The walk in this process and dd in a child, in turn in every iteration, so
// that a busy machine weighs on both alike.
void BM_PaddingScanAgainstDd(benchmark::State &state)
{
    QLoggingCategory::setFilterRules(QStringLiteral("orv.telemetry.info=false"));
    const Files &f = files();
    const std::vector<std::string> dd = {"dd", "if=" + f.padded, "of=/dev/null", "bs=1M"};
    ORVBlackBoxData store;
    store.ExtractStreamInformation(f.padded.c_str()); // warms the page cache
    std::chrono::duration<double, std::milli> walkTime{0};
    std::chrono::duration<double, std::milli> ddTime{0};
    double walkCpu = 0;
    double ddCpu = 0;
    for (auto _ : state) {
        const double cpu0 = threadCpuMs();
        const auto t0 = std::chrono::steady_clock::now();
        const bool walked = store.ExtractStreamInformation(f.padded.c_str());
        const auto t1 = std::chrono::steady_clock::now();
        const double cpu1 = threadCpuMs();
        struct rusage usage = {};
        const bool copied = ChildProcess::run(dd, &usage);
        const auto t2 = std::chrono::steady_clock::now();
        if (!walked || !copied || store.m_GSensors().isEmpty()) {
            state.SkipWithError("the walk or dd failed");
            break;
        }
        walkTime += t1 - t0;
        ddTime += t2 - t1;
        walkCpu += cpu1 - cpu0;
        ddCpu += cpuMs(usage);
    }
    const double n = double(state.iterations());
    state.counters["walk_ms"] = walkTime.count() / n;
    state.counters["dd_ms"] = ddTime.count() / n;
    state.counters["ratio"] = walkTime.count() / ddTime.count();
    // CPU time, steadier than the wall clock on a shared machine.
    state.counters["walk_cpu_ms"] = walkCpu / n;
    state.counters["dd_cpu_ms"] = ddCpu / n;
    state.counters["cpu_ratio"] = walkCpu / ddCpu;
}
BENCHMARK(BM_PaddingScanAgainstDd)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

void telemetryPeak(benchmark::State &state, const std::vector<std::string> &options)
{
    const Files &f = files();
    std::vector<std::string> argv = {cliPath(), "telemetry"};
    argv.insert(argv.end(), options.begin(), options.end());
    argv.push_back(f.telemetry);
    long long peak = 0;
    for (auto _ : state) {
        peak = ChildProcess::peakBytes(argv);
        if (peak < 0) {
            state.SkipWithError("orv-cli failed");
            break;
        }
    }
    // The same program's resident set with nothing read: the libraries' share,
    // whatever the file.
    const long long idle = ChildProcess::peakBytes({cliPath(), "telemetry", "--help"});
    state.counters["fileMB"] = double(f.telemetrySize) / (1024 * 1024);
    state.counters["peakMB"] = double(peak) / (1024 * 1024);
    state.counters["idleMB"] = double(idle) / (1024 * 1024);
    state.counters["peak_per_file"] = double(peak) / double(f.telemetrySize);
}

// The walk as orv-cli runs it (the GPX track is a few lines here) against dd.
void BM_PaddingScanCliAgainstDd(benchmark::State &state)
{
    const Files &f = files();
    const std::vector<std::string> cli = {cliPath(), "telemetry", "--format", "gpx", f.padded};
    const std::vector<std::string> dd = {"dd", "if=" + f.padded, "of=/dev/null", "bs=1M"};
    ChildProcess::run(dd); // warms the page cache
    ChildProcess::alternate(state, "cli", cli, "dd", dd);
}
BENCHMARK(BM_PaddingScanCliAgainstDd)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

void BM_TelemetryPeakCsv(benchmark::State &state)
{
    telemetryPeak(state, {"--format", "csv"});
}
void BM_TelemetryPeakJson(benchmark::State &state)
{
    telemetryPeak(state, {"--format", "json"});
}
void BM_TelemetryPeakGpx(benchmark::State &state)
{
    telemetryPeak(state, {"--format", "gpx"});
}
BENCHMARK(BM_TelemetryPeakCsv)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);
BENCHMARK(BM_TelemetryPeakJson)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);
BENCHMARK(BM_TelemetryPeakGpx)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

} // namespace

int main(int argc, char **argv)
{
    if (argc == 4 && std::strcmp(argv[1], "--write") == 0) {
        writeTelemetryOnly(QString::fromLocal8Bit(argv[2]), std::atoi(argv[3]));
        return 0;
    }
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
