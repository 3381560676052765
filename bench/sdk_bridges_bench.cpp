// The dispatch cost of one record at each analytics destination: the provider's own copy of the
// record and its send to the SDK (the simulated SDKs record what they get, as the real ones
// queue it). Events of ten parameters go to Firebase, GameAnalytics and the maker's client (into
// its persisted batch); purchase reports to Firebase, GameAnalytics and Adjust (the maker's client
// publishes at every purchase, a network round trip measured by zarlytics_bench). In ns.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "analytics/AnalyticsCenter.h"
#include "analytics/adjust/AdjustProvider.h"
#include "analytics/firebase/FirebaseProvider.h"
#include "analytics/gameanalytics/GameAnalyticsProvider.h"
#include "analytics/zarlytics/ZarlyticsClient.h"
#include "bench/AnalyticsBenchStart.h"
#include "platform/adjust/Adjust.h"
#include "platform/firebase/FirebaseAnalytics.h"
#include "platform/gameanalytics/GameAnalytics.h"

namespace {

using namespace Zarvex::Analytics;
using BenchSupport::RunUntil;

// The providers with their send reachable from here.
struct BenchFirebase : FirebaseProvider {
    using FirebaseProvider::BridgeProcessor;
};
struct BenchGameAnalytics : GameAnalyticsProvider {
    using GameAnalyticsProvider::BridgeProcessor;
};
struct BenchAdjust : AdjustProvider {
    using AdjustProvider::BridgeProcessor;
};
struct BenchZarlytics : Zarvex::Zarlytics::ZarlyticsClient {
    using ZarlyticsClient::BridgeProcessor;
};

// One start of the program for the whole run: the registry, the fake peers of the maker's
// client, and the four providers set up by hand (the hub itself has none).
struct World {
    BenchSupport::AnalyticsBenchStart start{"sdk_bridges_bench", R"({"configurations":[]})"};
    BenchFirebase* firebase = nullptr;
    BenchGameAnalytics* gameAnalytics = nullptr;
    BenchAdjust* adjust = nullptr;
    BenchZarlytics* zarlytics = nullptr;
    // Destroyed before the start above, while the loop still runs.
    std::vector<std::unique_ptr<AnalyticsProvider>> providers;
    bool ready = false;

    World() {
        auto* registry = start.registry;
        if (!RunUntil([&] { return registry->IsInitialized(); })) return;

        Platform::Adjust::Configure({});
        Platform::GameAnalytics::Reset();
        firebase = Make<BenchFirebase>(std::make_shared<FirebaseAnalyticsConfig>());
        gameAnalytics = Make<BenchGameAnalytics>(std::make_shared<GameAnalyticsConfig>());
        auto adjustConfig = std::make_shared<AdjustAnalyticsConfig>();
        adjustConfig->AdjustAppTokenAndroid = "bench-app";
        adjustConfig->AdjustIAPEventTokenAndroid = "bench-iap";
        adjust = Make<BenchAdjust>(adjustConfig);
        zarlytics = Make<BenchZarlytics>(std::make_shared<Zarvex::Zarlytics::ZarlyticsConfig>());
        ready = RunUntil([&] {
            for (auto& provider : providers)
                if (provider->IsQueueLocked()) return false;
            return !zarlytics->Token().AccessToken.empty();
        });
    }
    template <class P>
    P* Make(std::shared_ptr<AnalyticsConfigTemplate> config) {
        auto provider = std::make_unique<P>();
        P* raw = provider.get();
        provider->SetUserConsent(true);
        provider->Init(std::move(config));
        providers.push_back(std::move(provider));
        return raw;
    }
};

// Made by the first benchmark, ended by main before the program's statics go.
std::unique_ptr<World>& WorldSlot() {
    static std::unique_ptr<World> world;
    return world;
}
World& TheWorld() {
    if (!WorldSlot()) WorldSlot() = std::make_unique<World>();
    return *WorldSlot();
}

AnalyticsObject::Item EventRecord() {
    AnalyticsParameters parameters;
    for (int i = 0; i < 10; ++i) parameters.Set("param_" + std::to_string(i), std::string("value"));
    return AnalyticsObject::GetOneAsEvent("bench_event", 1, std::move(parameters), {});
}

AnalyticsObject::Item PurchaseRecord() {
    AnalyticsParameters parameters;
    parameters.Set("product_id", std::string("gems"));
    parameters.Set("currency_code", std::string("USD"));
    parameters.Set("quantity", std::int32_t{1});
    parameters.Set("unit_price", 0.99);
    parameters.Set("funnel_id", std::string("0123456789abcdef0123456789abcdef"));
    parameters.Set("iap_transaction_id", std::string("GPA.0000-0000-0000-00000"));
    return AnalyticsObject::GetOneAsTransaction(std::move(parameters), {});
}

// The SDK records grow with every send; they are emptied outside the timing now and then.
void ClearRecords() {
    Platform::FirebaseAnalytics::ClearLogged();
    Platform::GameAnalytics::Reset();
    Platform::GameAnalytics::Initialize();
    Platform::Adjust::Configure({});
}

template <class P>
void Dispatch(benchmark::State& state, P* World::*slot, AnalyticsObject::Item (*makeRecord)()) {
    World& world = TheWorld();
    if (!world.ready) {
        state.SkipWithError("the providers did not start");
        return;
    }
    P* provider = world.*slot;
    AnalyticsObject::Item prototype = makeRecord();
    std::int64_t sent = 0;
    for (auto _ : state) {
        provider->BridgeProcessor(prototype->Clone());
        if (++sent % 4096 == 0) {
            state.PauseTiming();
            ClearRecords();
            state.ResumeTiming();
        }
    }
    state.SetItemsProcessed(state.iterations());
    ClearRecords();
}

void BM_EventToFirebase(benchmark::State& state) {
    Dispatch(state, &World::firebase, EventRecord);
}
void BM_EventToGameAnalytics(benchmark::State& state) {
    Dispatch(state, &World::gameAnalytics, EventRecord);
}
void BM_EventToZarlyticsClient(benchmark::State& state) {
    Dispatch(state, &World::zarlytics, EventRecord);
}
void BM_PurchaseToFirebase(benchmark::State& state) {
    Dispatch(state, &World::firebase, PurchaseRecord);
}
void BM_PurchaseToGameAnalytics(benchmark::State& state) {
    Dispatch(state, &World::gameAnalytics, PurchaseRecord);
}
void BM_PurchaseToAdjust(benchmark::State& state) {
    Dispatch(state, &World::adjust, PurchaseRecord);
}
// The copy every provider makes, to read the figures above against.
void BM_RecordCopyOnly(benchmark::State& state) {
    AnalyticsObject::Item prototype = EventRecord();
    for (auto _ : state) AnalyticsObject::POOL().ReturnOne(prototype->Clone());
    state.SetItemsProcessed(state.iterations());
}

BENCHMARK(BM_EventToFirebase)->Unit(benchmark::kNanosecond);
BENCHMARK(BM_EventToGameAnalytics)->Unit(benchmark::kNanosecond);
// The maker's client keeps every event in its persisted batches: a bounded run keeps the store
// small.
BENCHMARK(BM_EventToZarlyticsClient)->Unit(benchmark::kNanosecond)->Iterations(20000);
BENCHMARK(BM_PurchaseToFirebase)->Unit(benchmark::kNanosecond);
BENCHMARK(BM_PurchaseToGameAnalytics)->Unit(benchmark::kNanosecond);
BENCHMARK(BM_PurchaseToAdjust)->Unit(benchmark::kNanosecond);
BENCHMARK(BM_RecordCopyOnly)->Unit(benchmark::kNanosecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    WorldSlot().reset();
    return 0;
}
