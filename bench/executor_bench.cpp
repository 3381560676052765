// The executor's queues are drained every frame: an idle drain should cost a flag read, and a
// drain of queued actions should not allocate once its lists have grown.
#include <benchmark/benchmark.h>

#include "foundation/executor/ActionsExecutor.h"

namespace {

using Zarvex::Executor::ActionsExecutor;

void BM_IdleDrain(benchmark::State& state) {
    ActionsExecutor queue;
    for (auto _ : state) queue.Process();
}
BENCHMARK(BM_IdleDrain);

void BM_AddAndDrain(benchmark::State& state) {
    ActionsExecutor queue;
    long runs = 0;
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        for (int i = 0; i < count; ++i) queue.AddAction([&runs] { ++runs; }, false);
        queue.Process();
    }
    benchmark::DoNotOptimize(runs);
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_AddAndDrain)->Arg(1)->Arg(100)->Arg(10000);

void BM_PersistentDrain(benchmark::State& state) {
    ActionsExecutor queue;
    long runs = 0;
    for (int i = 0; i < 8; ++i) queue.AddAction([&runs] { ++runs; }, true);
    for (auto _ : state) queue.Process();
    benchmark::DoNotOptimize(runs);
}
BENCHMARK(BM_PersistentDrain);

}  // namespace

BENCHMARK_MAIN();
