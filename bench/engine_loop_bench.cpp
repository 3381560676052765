/*
 * Times one frame of the engine loop, first with no objects created and then with 1,000 components
 * that each bump a counter, so the gap between the two is the cost of updating the components.
 * Each benchmark starts the loop on a simulated clock and shuts it down itself.
 */
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Debug.h"
#include "engine/core/EngineLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/SimulatedClockSource.h"

namespace {
struct Counter : Engine::Component {
    long ticks = 0;
    void Update() override { benchmark::DoNotOptimize(++ticks); }
};

void BM_EmptyFrame(benchmark::State& state) {
    Engine::EngineLoop::Initialize(std::make_shared<Engine::SimulatedClockSource>());
    for (auto _ : state) Engine::EngineLoop::RunFrame();
    Engine::EngineLoop::Shutdown();
}
BENCHMARK(BM_EmptyFrame);

void BM_FrameWithComponents(benchmark::State& state) {
    Engine::EngineLoop::Initialize(std::make_shared<Engine::SimulatedClockSource>());
    for (int i = 0; i < state.range(0); ++i) Engine::GameObject::Create("o")->AddComponent<Counter>();
    Engine::EngineLoop::RunFrame();  // Start them all
    for (auto _ : state) Engine::EngineLoop::RunFrame();
    // Counts component updates and not frames, 1,000 for each iteration.
    state.SetItemsProcessed(state.iterations() * state.range(0));
    Engine::EngineLoop::Shutdown();
}
BENCHMARK(BM_FrameWithComponents)->Arg(1000);
}  // namespace

BENCHMARK_MAIN();
