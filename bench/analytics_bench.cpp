// One event of ten parameters from SendEvent to one provider's send: the copy, the stamp, the
// normalisation, the central queue, the provider's copy and queue. Each iteration sends one event
// and runs the frame that hands it on; heap allocations per event are counted after warm-up.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <new>

#include "analytics/AnalyticsCenter.h"
#include "analytics/AnalyticsTypes.h"
#include "analytics/providers/AnalyticsProvider.h"
#include "analytics/providers/AnalyticsProviderRegistry.h"
#include "analytics/providers/IAnalyticsEventEmitter.h"
#include "engine/core/EngineLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SimulatedClockSource.h"
#include "engine/reflection/Resources.h"
#include "engine/store/PreferenceStore.h"
#include "foundation/FoundationExecutorTypes.h"
#include "foundation/FoundationTypes.h"
#include "foundation/services/ServicesManager.h"
#include "playerdata/consent/ConsentTypes.h"
#include "playerdata/store/PlayerDataStoreTypes.h"

// The counting operator new hands out malloc'd memory and the matching delete frees it; GCC cannot
// see that pairing through the inlined library code and warns.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace {

// Counts allocations from every thread of the process. It is constant-initialised, so it is ready
// for those made before main, and relaxed order is enough because no other data depends on the
// count.
std::atomic<long> g_allocations{0};

}  // namespace

// Replaces the global operator new for the whole program; the default array form calls it too, so
// arrays are counted as well. A request for 0 bytes asks malloc for 1, as malloc(0) may return
// null, which would be taken for running out of memory.
void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
// The compiler may call this sized form when it knows the size, so it has to free in the same way
// as the one above.
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

using namespace Zarvex::Analytics;

struct SinkConfig : AnalyticsConfigTemplate {};
// A provider that sends nothing: it counts the record and gives it back, so the measured cost is
// that of the road to it.
struct Sink : AnalyticsProviderOf<SinkConfig>, IAnalyticsEventEmitter {
    // Static because the benchmark never holds the provider object; it can read the count only
    // through the class.
    static inline long received = 0;
    bool IsReady() const override { return true; }
    std::string Name() const override { return "Sink"; }
    bool CanRunOnPlatform() const override { return true; }
    void Reset() override { LockQueue(); }
    // The record arrives by value, so this method owns it and must return it to the pool.
    // Otherwise later events could not reuse it, and the allocation figure would rise.
    void BridgeProcessor(AnalyticsObject::Item record) override {
        ++received;
        AnalyticsObject::POOL().ReturnOne(std::move(record));
    }
    // Opens the provider's queue once it is initialised; Reset locks it again.
    void PostInit() override { OpenQueue(); }
};

void BM_EventToOneProvider(benchmark::State& state) {
    // The process id keeps two programs running at once apart. A second call in the same process
    // uses the same folder, which create_directories accepts.
    auto folder = std::filesystem::temp_directory_path() / ("analytics_bench_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder / "data");
    std::filesystem::create_directories(folder / "overlay" / "Analytics");
    Engine::PreferenceStore::OpenInstance(folder / "data");
    Engine::Resources::SetContentRoot(TRAVOR_CONTENT_DIR);
    Engine::Resources::SetOverlayRoot(folder / "overlay");
    {
        // Written before the services start, so the configuration is in place whenever it is read.
        // It names Sink as its one provider.
        std::FILE* f = std::fopen((folder / "overlay" / "Analytics" / "AnalyticsConfig.json").c_str(), "w");
        std::fputs(R"({"configurations":[{"type":"SinkConfig","name":"Sink"}]})", f);
        std::fclose(f);
    }
    auto& types = Engine::TypeRegistry::Main();
    Zarvex::RegisterFoundationTypes(types);
    Zarvex::RegisterFoundationExecutorTypes(types);
    Zarvex::RegisterPlayerDataStoreTypes(types);
    Zarvex::RegisterConsentTypes(types);
    Zarvex::RegisterAnalyticsTypes(types);
    // Ties the type name used in the JSON above to the config class and the provider class.
    AnalyticsProviderRegistry::Register<SinkConfig, Sink>("SinkConfig", {"Sink"});
    auto settings = std::make_shared<Zarvex::Services::ServicesManagerSettings>();
    settings->registeredServices = {"Zarvex.Logging.ZarLogger",        "Zarvex.Executor.MainThreadExecutor",
                                    "Zarvex.Time.GameTimer",           "Zarvex.DataCacheNS.DataCacheLocal",
                                    "Zarvex.Sharing.SharedData",       "Zarvex.Identity.IdentityManager",
                                    "Zarvex.GDPR.ConsentStorage",      "Zarvex.Analytics.SessionUtilities",
                                    "Zarvex.Analytics.AnalyticsCenter"};
    Engine::SceneManager::RegisterScene(0, "First", [settings](Engine::Scene& scene) {
        Engine::GameObject::Create("ServicesManager", &scene)
            ->AddComponent<Zarvex::Services::ServicesManager>(settings);
    });
    Engine::EngineLoop::Initialize(std::make_shared<Engine::SimulatedClockSource>());
    auto* registry = Zarvex::Services::ServicesManager::Instance();
    // Both conditions matter: the services can be ready while the event queue is still closed. The
    // limit is 3,600 frames.
    Engine::EngineLoop::RunFramesUntil(
        [&] { return registry->IsInitialized() && AnalyticsCenter::IsQueueOpen(); }, 60 * 60);

    Zarvex::Ports::IAnalyticsHub::ParamDict parameters;
    // Ten entries, "Param 0" to "Param 9", built before the loop so that making them is not
    // counted.
    for (int i = 0; i < 10; ++i) parameters["Param " + std::to_string(i)] = std::any(std::string("value"));
    auto* hub = registry->GetService<AnalyticsCenter>();
    // Sends one event and runs frames until Sink has taken a record. Only that ends the loop, so
    // the event must be one that reaches the provider.
    auto sendOne = [&] {
        long before = Sink::received;
        hub->SendEvent("Bench Event", 1, &parameters);
        while (Sink::received == before) Engine::EngineLoop::RunFrame();
    };
    for (int i = 0; i < 200; ++i) sendOne();  // warm-up: pools and buffers grown

    long allocations = 0;
    for (auto _ : state) {
        // Read right before and after the send, so allocations between iterations stay out; those
        // of other threads during the send are included.
        long start = g_allocations.load(std::memory_order_relaxed);
        sendOne();
        allocations += g_allocations.load(std::memory_order_relaxed) - start;
    }
    // Already an average, so the counter has no flags: 1,200 allocations in 400 iterations show as
    // 3.
    state.counters["allocs_per_event"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
    state.SetItemsProcessed(state.iterations());

    // The engine stops first, while the overlay and the store are still there, and the folder is
    // deleted last.
    Engine::EngineLoop::Shutdown();
    Engine::SceneManager::ClearSceneList();
    Engine::Resources::SetOverlayRoot({});
    Engine::PreferenceStore::CloseInstance();
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_EventToOneProvider)->Unit(benchmark::kMicrosecond);

// A frame of the loop with nothing analytics to do, to read the figure above against.
void BM_EmptyFrame(benchmark::State& state) {
    // Drops scenes registered earlier in the process, so the loop starts without the services
    // scene of the benchmark above.
    Engine::SceneManager::ClearSceneList();
    Engine::EngineLoop::Initialize(std::make_shared<Engine::SimulatedClockSource>());
    for (auto _ : state) Engine::EngineLoop::RunFrame();
    Engine::EngineLoop::Shutdown();
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
