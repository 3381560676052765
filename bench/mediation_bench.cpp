// The mediation SDK's callbacks handed from its callback thread to the main thread, as the
// bridge does with each of them: callbacks per second through the hand-off, and how many frames
// a callback waits between the frame it is due in and the frame the main thread handles it.
// Run with the clock held for each callback (the default) and with the threads racing.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/EngineLoop.h"
#include "engine/core/MainThread.h"
#include "engine/core/SimulatedClockSource.h"
#include "engine/core/Time.h"
#include "platform/mediation/MediationSdk.h"

namespace {

using Platform::MediationSdk;

void BM_CallbackHandOff(benchmark::State& state) {
    const bool hold = state.range(0) != 0;
    constexpr int Loads = 64;
    Engine::EngineLoop::Initialize(std::make_shared<Engine::SimulatedClockSource>());
    MediationSdk::Settings settings;
    settings.holdClockForCallbacks = hold;
    settings.interstitial.latencyMinMs = 0;
    settings.interstitial.latencyMaxMs = 0;
    std::int64_t handled = 0;
    std::int64_t frameSum = 0;
    std::int64_t dueFrame = 0;
    int id =
        MediationSdk::Interstitial().OnLoaded.Add([&](const std::string&, const Platform::MediationAdInfo&) {
            Engine::PostToMainThread([&] {
                ++handled;
                frameSum += Engine::Time::frameCount() - dueFrame;
            });
        });
    std::int64_t total = 0;
    for (auto _ : state) {
        MediationSdk::Configure(settings);
        handled = 0;
        for (int i = 0; i < Loads; ++i) MediationSdk::LoadInterstitial("unit-" + std::to_string(i));
        // Due at the next frame's timers.
        dueFrame = Engine::Time::frameCount() + 1;
        while (handled < Loads) Engine::EngineLoop::RunFrame();
        total += handled;
    }
    MediationSdk::Interstitial().OnLoaded.Remove(id);
    Engine::EngineLoop::Shutdown();
    state.SetItemsProcessed(total);
    state.counters["callbacks_per_s"] =
        benchmark::Counter(static_cast<double>(total), benchmark::Counter::kIsRate);
    state.counters["handoff_frames"] =
        total ? static_cast<double>(frameSum) / static_cast<double>(total) : 0.0;
}
BENCHMARK(BM_CallbackHandOff)->Arg(1)->Arg(0)->ArgName("hold_clock")->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
