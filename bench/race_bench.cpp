// A classic race at stage 2 run headless through the real scene: one race frame (one physics
// step with 11 runners, their input and the camera), one ranking of the roster, and a whole
// race on the simulated clock, whose speed is reported as a multiple of real time (the aim:
// at least 200x, and at most 1 ms of CPU per race frame).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <memory>
#include <optional>

#include "engine/core/Debug.h"
#include "engine/core/EngineLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SimulatedClockSource.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/LayerSettings.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/reflection/Resources.h"
#include "engine/render/EngineComponentTypes.h"
#include "engine/scene/SceneFile.h"
#include "engine/scene/Template.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Input.h"
#include "engine/ui/UiTypes.h"
#include "foundation/FoundationTypes.h"
#include "foundation/services/ServicesManager.h"
#include "foundation/services/ServicesManagerEvents.h"
#include "game/GameTypes.h"
#include "game/flow/GameController.h"
#include "game/names/NameController.h"
#include "game/roster/PlayerController.h"
#include "game/runner/PlayerBehaviour.h"
#include "meta/MetaTypes.h"
#include "platform/ScriptedInput.h"
#include "playerdata/store/DataCacheLocal.h"
#include "playerdata/store/PlayerDataStoreTypes.h"

#include "bench/RaceBenchRun.h"

namespace {

using RaceBench::Race;

// One frame of a running race: input, one physics step with 11 runners, the camera.
void BM_RaceFrame(benchmark::State& state) {
    Race race("race_bench_");
    for (auto _ : state) {
        if (!race.game->IsInGame()) {
            state.PauseTiming();
            race.Restart();
            state.ResumeTiming();
        }
        Engine::EngineLoop::RunFrame();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RaceFrame)->Unit(benchmark::kMicrosecond);

// One ranking of the 11 runners, with the rubber band and the place plates.
void BM_Ranking(benchmark::State& state) {
    Race race("race_bench_");
    Engine::EngineLoop::RunFrames(500);
    for (auto _ : state) race.roster->CheckPositions();
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Ranking)->Unit(benchmark::kMicrosecond);

// A whole race from the launch to the player's finish, on the simulated clock.
void BM_WholeRace(benchmark::State& state) {
    Race race("race_bench_");
    double simulated = 0.0, real = 0.0, cpu = 0.0;
    std::int64_t frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        race.Restart();
        const float start = Engine::Time::time();
        state.ResumeTiming();
        const auto t0 = std::chrono::steady_clock::now();
        const std::clock_t c0 = std::clock();
        while (race.game->GetEndGameCount() == 0 && frames < 100000000) {
            Engine::EngineLoop::RunFrame();
            ++frames;
        }
        real += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        cpu += static_cast<double>(std::clock() - c0) / CLOCKS_PER_SEC;
        simulated += Engine::Time::time() - start;
    }
    state.counters["x_real_time"] = simulated / real;
    // The same on the CPU time spent, which a loaded machine does not stretch.
    state.counters["x_real_time_cpu"] = simulated / cpu;
    state.counters["ms_per_frame"] = 1000.0 * real / static_cast<double>(frames);
    state.counters["cpu_ms_per_frame"] = 1000.0 * cpu / static_cast<double>(frames);
    state.counters["race_s"] = simulated / static_cast<double>(state.iterations());
}
BENCHMARK(BM_WholeRace)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
