// Clock readings and countdown texts, the calls a running countdown makes every frame; the
// system clock read is the peer, with the ratio printed at the end.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <vector>

#include "engine/core/EngineLoop.h"
#include "engine/core/RealClockSource.h"
#include "foundation/dates/DateUtilities.h"
#include "foundation/dates/TimeServiceHelper.h"

namespace {

using Zarvex::Dates::DateUtilities;
using Zarvex::Dates::TimeServiceHelper;

// The baseline: one system clock read turned into milliseconds, to set against the device clock
// below.
void SystemClockTimestamp(benchmark::State& state) {
    for (auto _ : state) {
        auto now = std::chrono::system_clock::now();
        benchmark::DoNotOptimize(
            std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count());
    }
}
BENCHMARK(SystemClockTimestamp);

void DeviceClockTimestamp(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(DateUtilities::GetTimestampMillisecondsUtc());
}
BENCHMARK(DeviceClockTimestamp);

void ShortTextIntoBuffer(benchmark::State& state) {
    std::vector<char16_t> buffer(9);
    int seconds = 0;
    for (auto _ : state) {
        // The remainder keeps the time under 100 hours: the largest value, 359,999 seconds, is 99
        // hours, 59 minutes and 59 seconds. The buffer is made once and reused, so its allocation
        // is not timed.
        TimeServiceHelper::FormatTimeShortNonAlloc(seconds++ % 360000, buffer, u":", true);
        benchmark::DoNotOptimize(buffer.data());
    }
}
BENCHMARK(ShortTextIntoBuffer);

// Prints the usual table and picks out the times of the two clock benchmarks by name, so renaming
// either function means changing the strings here.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.benchmark_name() == "SystemClockTimestamp") _peer = run.GetAdjustedRealTime();
            if (run.benchmark_name() == "DeviceClockTimestamp") _device = run.GetAdjustedRealTime();
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        // Both stay 0 until their benchmark has run, so a filter that leaves one out also drops
        // this line. With 30 ns against 20 ns it prints 1.50.
        if (_peer > 0 && _device > 0)
            std::printf("device clock / system clock time ratio: %.2f\n", _device / _peer);
    }

private:
    double _peer = 0, _device = 0;
};

}  // namespace

// Written out in place of the library's macro, because the engine loop has to be up on the real
// clock first and the reporter has to be passed in.
int main(int argc, char** argv) {
    Engine::EngineLoop::Initialize(std::make_shared<Engine::RealClockSource>());
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    DateUtilities::Reset();
    Engine::EngineLoop::Shutdown();
    return 0;
}
