/*
 * Times an empty loop, which shows the benchmark library's own cost per iteration.
 */
#include <benchmark/benchmark.h>
static void BM_Nothing(benchmark::State &state) { for (auto _ : state) {} }
BENCHMARK(BM_Nothing);
BENCHMARK_MAIN();
