// The maker's analytics client end to end against the fake token and Pub/Sub peers on
// 127.0.0.1: 10,000 events from the hub into persisted batches, then published. Reports events
// per second over the whole run, the bytes the store holds per batched event, and the time of one
// publish call of a full 61-message batch (its refresh, body and loopback round trip).
#include <benchmark/benchmark.h>

#include <chrono>

#include "analytics/AnalyticsCenter.h"
#include "analytics/zarlytics/ZarlyticsClient.h"
#include "bench/AnalyticsBenchStart.h"
#include "foundation/batching/BatchDataStoreLocator.h"

namespace {

using BenchSupport::RunUntil;
using Zarvex::Analytics::AnalyticsCenter;
using Zarvex::Zarlytics::ZarlyticsClient;

constexpr int kEvents = 10000;

// Gives null while no provider of that name and type exists. The lookup is repeated on each call,
// so the ready check can poll until the client appears.
ZarlyticsClient* Client() {
    return dynamic_cast<ZarlyticsClient*>(AnalyticsCenter::GetProvider(ZarlyticsClient::NAME));
}

void BM_TenThousandEventsBatchedAndPublished(benchmark::State& state) {
    BenchSupport::AnalyticsBenchStart world(
        "zarlytics_bench",
        R"({"configurations":[{"type":"ZarlyticsConfig","name":"ZarlyticsClient","batchingIntervalInSec":90}]})");
    auto* registry = world.registry;
    auto ready = [&] {
        auto* client = Client();
        return registry->IsInitialized() && client && !client->IsQueueLocked() &&
               !client->Token().AccessToken.empty();
    };
    // An event may wait in the hub's two queues or in the client's own, so all three must be empty
    // before the batches are complete. Client() is not checked for null here; ready must have
    // succeeded first.
    auto delivered = [&] {
        return AnalyticsCenter::QueuedCount() == 0 && AnalyticsCenter::WaitingCount() == 0 &&
               Client()->QueuedCount() == 0;
    };
    auto* store = Zarvex::Batching::BatchDataStoreLocator::Find();
    // Starts a flush, waits for it to complete and repeats until no batch is left, so one pass
    // need not publish everything. RunUntil decides when to give up.
    auto drain = [&] {
        return RunUntil([&] {
            if (Client()->EventBatcher()->BatchIds().empty()) return true;
            auto pass = Client()->FlushEvents();
            RunUntil([&] { return pass.IsCompleted(); });
            return Client()->EventBatcher()->BatchIds().empty();
        });
    };
    // The order matters: delivered and drain use the client that ready has waited for. Draining
    // here also clears events from start-up, so the first iteration counts just its own.
    if (!RunUntil(ready) || !RunUntil(delivered) || !drain()) {
        state.SkipWithError("the client did not start against the fakes");
    } else {
        Zarvex::Analytics::AnalyticsParameters parameters;
        for (int i = 0; i < 10; ++i) parameters.Set("param_" + std::to_string(i), std::string("value"));
        double storedBytes = 0;
        double publishSeconds = 0;
        std::size_t batches = 0;
        for (auto _ : state) {
            for (int i = 0; i < kEvents; ++i)
                AnalyticsCenter::SendEventInternal("bench event", 1, parameters);
            RunUntil(delivered);
            // The store is measured between batching and publishing, while the batches still
            // exist. A batch without text adds 0 bytes.
            for (const auto& id : Client()->EventBatcher()->BatchIds())
                storedBytes += static_cast<double>(store->GetText(id).value_or("").size());
            batches += Client()->EventBatcher()->BatchIds().size();
            // This clock covers the publishing alone, while the benchmark's own timer covers the
            // whole iteration.
            auto start = std::chrono::steady_clock::now();
            drain();
            publishSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        }
        const double events = static_cast<double>(state.iterations()) * kEvents;
        state.SetItemsProcessed(static_cast<std::int64_t>(events));
        state.counters["events_per_s"] = benchmark::Counter(events, benchmark::Counter::kIsRate);
        state.counters["stored_bytes_per_event"] = benchmark::Counter(storedBytes / events);
        // Seconds become microseconds per batch: 0.5 s over 100 batches gives 5000. Without any
        // batch the result is 0 instead of a division by zero.
        state.counters["us_per_batch_publish"] =
            benchmark::Counter(batches ? publishSeconds * 1e6 / static_cast<double>(batches) : 0);
    }
}
BENCHMARK(BM_TenThousandEventsBatchedAndPublished)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
BENCHMARK_MAIN();
