// How long building the configuration text takes, and that it grows only
// linearly with the size of a value.
#include "editor/ConfigText.h"
#include "tests/support/fixed_sources.h"

#include <benchmark/benchmark.h>

namespace {

void BM_AssembleInitialValues(benchmark::State& state)
{
    config::FixedSources sources;
    for (auto _ : state) {
        QString text = config::AssembleConfigText(sources);
        benchmark::DoNotOptimize(text.data());
    }
}
BENCHMARK(BM_AssembleInitialValues);

// Argument: the server name's length in MiB.
void BM_AssembleLargeServerName(benchmark::State& state)
{
    config::FixedSources sources;
    sources.serverName = QString(qsizetype(state.range(0)) * 1024 * 1024, QLatin1Char('n'));
    qsizetype size = 0;
    for (auto _ : state) {
        QString text = config::AssembleConfigText(sources);
        size = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * size * int64_t(sizeof(QChar)));
}
BENCHMARK(BM_AssembleLargeServerName)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);

} // namespace
