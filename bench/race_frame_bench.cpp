// One frame of a classic race through the real game scene (11 runners, the interface, the sun's
// shadows), headless and in a window on this machine's OpenGL: the CPU time of the frame and the
// frames per second a player would see (the window's frames wait for the GPU, no vsync). The
// CPU column is the main thread's; process_cpu_ms_per_frame counts every thread.
// The window is hidden; SDL's offscreen driver is used unless SDL_VIDEODRIVER names another.
#include <benchmark/benchmark.h>

#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Application.h"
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
#include "engine/render/DesktopWindow.h"
#include "engine/render/EngineComponentTypes.h"
#include "engine/render/Light.h"
#include "engine/render/SceneRenderer.h"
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

void RunRaceFrames(benchmark::State& state, Engine::DesktopWindow* window) {
    Race race("race_frame_bench_", window, true);
    double real = 0.0, cpu = 0.0;
    for (auto _ : state) {
        if (!race.game || !race.game->IsInGame()) {
            state.PauseTiming();
            race.Restart();
            state.ResumeTiming();
        }
        const auto t0 = std::chrono::steady_clock::now();
        const std::clock_t c0 = std::clock();
        Engine::EngineLoop::RunFrame();
        if (window) glFinish();  // the frame is on the screen only once the GPU is done
        real += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        cpu += static_cast<double>(std::clock() - c0) / CLOCKS_PER_SEC;
    }
    const double frames = static_cast<double>(state.iterations());
    // The process's CPU, all threads: a software GL renderer draws on threads of its own.
    state.counters["process_cpu_ms_per_frame"] = 1000.0 * cpu / frames;
    state.counters["fps"] = frames / real;
    if (window) state.counters["draw_calls"] = window->Device().DrawCalls() / frames;
}

// No rendering: the simulation, the interface's state and the camera.
void BM_RaceFrameHeadless(benchmark::State& state) {
    RunRaceFrames(state, nullptr);
}
BENCHMARK(BM_RaceFrameHeadless)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The same frame drawn into a 540 x 960 window: shadow map, scene, world plates, interface.
void BM_RaceFrameWindowed(benchmark::State& state) {
    Engine::WindowOptions options;
    options.Hidden = true;
    options.VSync = false;
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    options.Offscreen = driver == nullptr || std::string(driver) == "offscreen";
    std::string error;
    auto window = Engine::DesktopWindow::Open(options, &error);
    if (!window) {
        state.SkipWithError(("no window: " + error).c_str());
        return;
    }
    window->Device().ResetStats();
    state.SetLabel(reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    RunRaceFrames(state, window.get());
    Engine::SceneRenderer::Attach(nullptr);
}
BENCHMARK(BM_RaceFrameWindowed)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
