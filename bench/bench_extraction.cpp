/*
 * Times the extraction of an hour of telemetry from a file laid out like a recording, and measures
 * the heap that extraction keeps and the highest it reaches. Unless a sanitizer is detected, the C
 * allocation functions are replaced by wrappers that forward to glibc's __libc_ functions and feed
 * a running total and a peak while g_counting is set. The test file is written once by oneHour()
 * and shared by both benchmarks. BM_StoreMemoryOneHour resets the counters, sets the flag around
 * one extraction, then clears it.
 */
#include "AviTelemetryWriter.h"
#include "telemetry/ORVBlackBoxData.h"

#include <QFile>
#include <QLoggingCategory>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <memory>

// The peak of the heap during one extraction: malloc and free are wrapped
// around glibc's own, and count while g_counting is set. Sanitizers bring
// their own allocator, so the peak is left out under them.
#if defined(__SANITIZE_ADDRESS__)
#define ORV_BENCH_NO_PEAK 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ORV_BENCH_NO_PEAK 1
#endif
#endif

namespace {

// g_current counts from the moment counting starts, so freeing a block made earlier can take it
// below zero; the peak is therefore relative to that start.
std::atomic<bool> g_counting{false};
std::atomic<std::int64_t> g_current{0};
std::atomic<std::int64_t> g_peak{0};

[[maybe_unused]] void *counted(void *p)
{
    if (p && g_counting.load(std::memory_order_relaxed)) {
        // fetch_add returns the old total, so the size is added again to get the new one: with 100
        // counted and a 24-byte usable block, now is 124.
        const auto now = g_current.fetch_add(static_cast<std::int64_t>(malloc_usable_size(p))) +
                         static_cast<std::int64_t>(malloc_usable_size(p));
        std::int64_t peak = g_peak.load();
        // A failed compare_exchange_weak reloads peak, so the loop ends once this total is stored
        // or another thread has stored a higher one.
        while (now > peak && !g_peak.compare_exchange_weak(peak, now)) {
        }
    }
    return p;
}

[[maybe_unused]] void uncounted(void *p)
{
    if (p && g_counting.load(std::memory_order_relaxed))
        g_current.fetch_sub(static_cast<std::int64_t>(malloc_usable_size(p)));
}

} // namespace

#ifndef ORV_BENCH_NO_PEAK
extern "C" {
void *__libc_malloc(std::size_t);
void *__libc_calloc(std::size_t, std::size_t);
void *__libc_realloc(void *, std::size_t);
void *__libc_memalign(std::size_t, std::size_t);
void __libc_free(void *);

void *malloc(std::size_t n) noexcept
{
    return counted(__libc_malloc(n));
}
void *calloc(std::size_t n, std::size_t size) noexcept
{
    return counted(__libc_calloc(n, size));
}
void *realloc(void *p, std::size_t n) noexcept
{
    // The old block's size is taken off before the call because realloc may move or free it; the
    // returned block is then counted in full.
    uncounted(p);
    return counted(__libc_realloc(p, n));
}
void *memalign(std::size_t alignment, std::size_t n) noexcept
{
    return counted(__libc_memalign(alignment, n));
}
// aligned_alloc goes through the same glibc memalign, so both are counted alike.
void *aligned_alloc(std::size_t alignment, std::size_t n) noexcept
{
    return counted(__libc_memalign(alignment, n));
}
int posix_memalign(void **out, std::size_t alignment, std::size_t n) noexcept
{
    void *p = counted(__libc_memalign(alignment, n));
    if (!p)
        return ENOMEM;
    *out = p;
    return 0;
}
void free(void *p) noexcept
{
    uncounted(p);
    __libc_free(p);
}
}
#endif

namespace {

constexpr int kSeconds = 3600;

// One hour of telemetry behind 64 MB of video and its index, as the recorder
// lays a file out; the walk seeks over the video.
class OneHourFile
{
public:
    OneHourFile()
    {
        QLoggingCategory::setFilterRules(QStringLiteral("orv.telemetry.info=false"));
        QFile f(m_dir.filePath(QStringLiteral("alwa_20250109_070503_F.avi")));
        const QByteArray header =
            avi::riff({avi::chunk("LIST", QByteArray(1024, 'h')), QByteArray("LIST")});
        // The 4-byte little-endian size of the movi block follows the trailing LIST tag: 64 MiB is
        // 0x04000000, written as bytes 00 00 00 04.
        const QByteArray movi(64 * 1024 * 1024, '\x5a');
        QByteArray sizeField(4, '\0');
        for (int i = 0; i < 4; ++i)
            sizeField[i] = static_cast<char>((movi.size() >> (8 * i)) & 0xff);
        // An index of 1,728,000 bytes, then the telemetry chunk last, so the walk must pass the
        // video and the index to reach it.
        const QByteArray tail = avi::chunk("idx1", QByteArray(16 * 3600 * 30, '\x01')) +
                                avi::plausibleDrive(kSeconds).junkChunk();
        // Any short write aborts, so no benchmark runs on a truncated file.
        if (!f.open(QIODevice::WriteOnly) || f.write(header) != header.size() ||
            f.write(sizeField) != 4 || f.write(movi) != movi.size() || f.write(tail) != tail.size())
            std::abort();
        m_path = QFile::encodeName(f.fileName());
        m_size = f.size();
    }
    const char *path() const { return m_path.constData(); }
    qint64 size() const { return m_size; }

private:
    QTemporaryDir m_dir;
    QByteArray m_path;
    qint64 m_size = 0;
};

// Large blocks come from mmap and are counted apart from the rest.
std::int64_t heapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return static_cast<std::int64_t>(info.uordblks + info.hblkhd);
}

const OneHourFile &oneHour()
{
    // Made once on first use; the temporary directory and its file go at exit.
    static const OneHourFile file;
    return file;
}

void BM_ExtractOneHour(benchmark::State &state)
{
    const OneHourFile &file = oneHour();
    ORVBlackBoxData store;
    for (auto _ : state) {
        if (!store.ExtractStreamInformation(file.path()))
            state.SkipWithError("extraction failed");
        benchmark::DoNotOptimize(store.m_GSensors().size());
    }
    state.counters["samples"] = static_cast<double>(store.m_GSensors().size());
    state.counters["gpsEntries"] = static_cast<double>(store.m_vGpsData().size());
    state.counters["fixes"] = static_cast<double>(store.m_NMEAs().size());
    state.counters["fileMB"] = static_cast<double>(file.size()) / (1024 * 1024);
}
BENCHMARK(BM_ExtractOneHour)->Unit(benchmark::kMillisecond);

// Heap the store keeps after an extraction of one hour, and the highest the
// heap stood above its starting point while the extraction ran.
void BM_StoreMemoryOneHour(benchmark::State &state)
{
    const OneHourFile &file = oneHour();
    double retained = 0;
    double peak = 0;
    for (auto _ : state) {
        // A fresh store each iteration, made before the starting figure so its own allocation is
        // not counted as retained.
        auto store = std::make_unique<ORVBlackBoxData>();
        const auto before = heapInUse();
        // Reset before the flag is set, so this run's peak does not include an earlier one.
        g_current = 0;
        g_peak = 0;
        g_counting = true;
        const bool ok = store->ExtractStreamInformation(file.path());
        // Cleared before mallinfo2 and before the store is destroyed, so neither is counted.
        g_counting = false;
        const auto after = heapInUse();
        if (!ok)
            state.SkipWithError("extraction failed");
        retained = static_cast<double>(after - before);
        peak = static_cast<double>(g_peak.load());
        benchmark::DoNotOptimize(store->m_GSensors().size());
    }
    state.counters["retainedMB"] = retained / (1024 * 1024);
#ifndef ORV_BENCH_NO_PEAK
    state.counters["peakMB"] = peak / (1024 * 1024);
#else
    benchmark::DoNotOptimize(peak);
#endif
}
BENCHMARK(BM_StoreMemoryOneHour)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

BENCHMARK_MAIN();
