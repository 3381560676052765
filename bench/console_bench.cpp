// The log console under a burst: 100,000 lines from 8 threads captured through the engine's log
// listener, then drained and stored (with the refresh that follows) on the main thread.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/EngineLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/SimulatedClockSource.h"
#include "ingame_editor/console/LogSystem.h"
#include "tests/staff/StaffSwitch.h"

namespace {

using Zarvex::IngameEditor::Console::LogSystem;

constexpr int Threads = 8;
// Must divide evenly by Threads, here 12,500 lines each. With a remainder fewer lines would be
// logged, and the drain benchmark would wait for a total that never comes.
constexpr int Messages = 100000;

// Returns only after every thread has joined, so all the lines have been logged by then. Starting
// and joining the threads is part of the time measured.
void LogFromThreads() {
    std::vector<std::thread> threads;
    for (int t = 0; t < Threads; ++t)
        threads.emplace_back([t] {
            std::string text = "bench line from thread " + std::to_string(t) + " #";
            for (int i = 0; i < Messages / Threads; ++i) Engine::Debug::Log(text + std::to_string(i));
        });
    for (auto& thread : threads) thread.join();
}

// Holds the engine and one console for a single benchmark call, and puts the staff switch and
// stderr printing back afterwards.
struct ConsoleRun {
    ConsoleRun() {
        Tests::StaffSwitch::Set(true);
        Engine::Debug::SetPrintToStderr(false);
        Engine::EngineLoop::Initialize(std::make_shared<Engine::SimulatedClockSource>());
        console = Engine::GameObject::Create("Console")->AddComponent<LogSystem>();
        console->SetRoutineDelay(0.0f);  // drain every frame
        // Lets the new component start before the first burst arrives.
        Engine::EngineLoop::RunFrames(1);
    }
    ~ConsoleRun() {
        Engine::EngineLoop::Shutdown();
        Engine::Debug::SetPrintToStderr(true);
        Tests::StaffSwitch::Set(false);
    }
    // Belongs to its game object, so it is not deleted here.
    LogSystem* console = nullptr;
};

// Capture alone: the work the logging threads do.
void BM_CaptureFromEightThreads(benchmark::State& state) {
    ConsoleRun run;
    for (auto _ : state) {
        LogFromThreads();
        state.PauseTiming();
        // Emptied off the clock, so the queue starts each iteration empty and draining is not part
        // of the capture figure.
        run.console->Queue()->TakeAll();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * Messages);
    // Rate and invert together give time divided by messages: 100,000 lines in 0.02 seconds come
    // to 200 nanoseconds each.
    state.counters["ns_per_message"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * Messages,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
// Real time, because the logging happens on other threads and the main thread's CPU time would
// miss it.
BENCHMARK(BM_CaptureFromEightThreads)->Unit(benchmark::kMillisecond)->UseRealTime();

// Capture and drain: every line stored, counted and given its display data.
void BM_CaptureAndDrainFromEightThreads(benchmark::State& state) {
    ConsoleRun run;
    for (auto _ : state) {
        LogFromThreads();
        Engine::EngineLoop::RunFramesUntil([&] { return run.console->Logs().size() >= Messages; }, 1000);
        state.PauseTiming();
        // Catches both too few lines, when the 1,000 frames ran out, and too many.
        if (run.console->Logs().size() != Messages) state.SkipWithError("lines were lost");
        // The wait above compares the total size, so each iteration has to start from an empty
        // list.
        run.console->ClearLogs();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * Messages);
    state.counters["ns_per_message"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * Messages,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_CaptureAndDrainFromEightThreads)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
