#include <benchmark/benchmark.h>

static void BM_NotYetWritten(benchmark::State &state)
{
    for (auto _ : state) {
    }
}
BENCHMARK(BM_NotYetWritten);
BENCHMARK_MAIN();
