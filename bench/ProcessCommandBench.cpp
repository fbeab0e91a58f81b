// Statements per second through the console's ProcessCommand on a mix that
// touches every system, abbreviations, refusals and statements for ALL.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "StatementMix.h"

namespace {

void ProcessCommandMix(benchmark::State& state)
{
    bench::MixRunner runner;
    for (auto _ : state)
        runner.RunOne();
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(ProcessCommandMix);

// The cost per statement after a history of range(0) statements: flat when
// nothing accumulates with use.
void ProcessCommandAfter(benchmark::State& state)
{
    bench::MixRunner runner;
    for (std::int64_t i = 0; i < state.range(0); ++i)
        runner.RunOne();
    for (auto _ : state)
        runner.RunOne();
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(ProcessCommandAfter)->Arg(1000)->Arg(1000000)->Iterations(200000);

} // namespace
