// One rewarded display through the whole funnel: the ads service in a real registry, the
// scripted provider, a counting analytics hub, on the simulated clock.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "ads/AdsManager.h"
#include "ads/AdsTypes.h"
#include "ads/config/AdsConfigProvider.h"
#include "ads/funnel/AdsEvents.h"
#include "engine/core/Debug.h"
#include "engine/core/EngineLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SimulatedClockSource.h"
#include "engine/reflection/Resources.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/UiTypes.h"
#include "foundation/FoundationExecutorTypes.h"
#include "foundation/FoundationTypes.h"
#include "foundation/services/ServicesManager.h"
#include "foundation/services/ServicesManagerEvents.h"
#include "playerdata/consent/ConsentTypes.h"
#include "playerdata/ports/ServicePort.h"
#include "playerdata/store/PlayerDataStoreTypes.h"
#include "tests/engine/TempFolder.h"
#include "tests/fakes/ScriptedAdsProvider.h"

namespace {

// Takes the analytics hub's place in the registry: IService lets the registry create it, and
// IAnalyticsHub lets the code under test find it through the port. It counts events and drops
// their contents.
class CountingHub : public Zarvex::Services::IService, public Zarvex::Ports::IAnalyticsHub {
public:
    // Succeeds at once, so the registry never waits for this service.
    Zarvex::Services::ServiceStatus Init() override { return Zarvex::Services::ServiceStatus::SUCCESS; }
    void ResetService() override {}
    void SendEvent(std::string_view, float, const ParamDict*, const ProviderNames*) override { ++events; }
    void SetUserProperty(std::string_view, std::any, const ProviderNames*) override {}
    // A running total that is never reset; the benchmark works with differences between two
    // readings.
    std::int64_t events = 0;
};

// Boots the services with the scripted provider, then times one rewarded display per iteration,
// from the ShowRewarded call to the frame after its status completes.
void BM_RewardedFunnel(benchmark::State& state) {
    Engine::Debug::SetPrintToStderr(false);
    auto& types = Engine::TypeRegistry::Main();
    Engine::RegisterUiTypes(types);
    Zarvex::RegisterFoundationTypes(types);
    Zarvex::RegisterFoundationExecutorTypes(types);
    Zarvex::RegisterPlayerDataStoreTypes(types);
    Zarvex::RegisterConsentTypes(types);
    Zarvex::RegisterAdsTypes(types);
    Fakes::ScriptedAdsProvider::RegisterType(types);
    // The benchmark library may call this function several times in one process while the type
    // registry stays, so the class is added only when its name is missing.
    if (!types.Find(Zarvex::Ports::IAnalyticsHub::ServiceTypeName))
        types.Class<CountingHub>(Zarvex::Ports::IAnalyticsHub::ServiceTypeName)
            .Implements<Zarvex::Services::IService>();

    // Declared before the engine starts, so the folder is removed on return, after the store in it
    // has been closed.
    TempFolder folder;
    Engine::PreferenceStore::OpenInstance(folder.Path());
    Engine::Resources::SetContentRoot(TRAVOR_CONTENT_DIR);
    // The config provider, the ads events and the provider's script are static, so whatever an
    // earlier call left in them is cleared before the services start.
    Zarvex::Ads::AdsConfigProvider::ClearInstance();
    Zarvex::Ads::AdsEvents::ClearForNewRun();
    Fakes::ScriptedAdsProvider::SetNextScript({});
    auto settings = std::make_shared<Zarvex::Services::ServicesManagerSettings>();
    settings->registeredServices = {"Zarvex.Executor.MainThreadExecutor",
                                    "Zarvex.Time.GameTimer",
                                    "Zarvex.DataCacheNS.DataCacheLocal",
                                    "Zarvex.Logging.ZarLogger",
                                    "Zarvex.GDPR.ConsentStorage",
                                    Zarvex::Ports::IAnalyticsHub::ServiceTypeName,
                                    Game::Ports::IAdsService::ServiceTypeName};
    Engine::SceneManager::ClearSceneList();
    Engine::SceneManager::RegisterScene(0, "First", [settings](Engine::Scene& scene) {
        Engine::GameObject::Create("ServicesManager", &scene)
            ->AddComponent<Zarvex::Services::ServicesManager>(settings);
    });
    auto clock = std::make_shared<Engine::SimulatedClockSource>();
    Engine::EngineLoop::Initialize(clock);
    auto* registry = Zarvex::Services::ServicesManager::Instance();
    Engine::EngineLoop::RunFramesUntil([registry] { return registry->IsInitialized(); }, 2000);
    Engine::EngineLoop::RunFrames(10);
    // The port hands back interfaces. The casts reach the concrete classes and give null if
    // another class is registered under the name, which the check below catches.
    auto* ads = dynamic_cast<Zarvex::Ads::AdsManager*>(
        Zarvex::Ports::ServicePort::Get<Game::Ports::IAdsService>(*registry, true));
    auto* hub = dynamic_cast<CountingHub*>(
        Zarvex::Ports::ServicePort::Get<Zarvex::Ports::IAnalyticsHub>(*registry, true));
    if (!ads || !hub || !ads->IsInitialized()) {
        state.SkipWithError("the ads service did not start");
        return;
    }

    std::int64_t rewards = 0;
    std::int64_t displays = 0;
    std::int64_t displayEvents = 0;
    for (auto _ : state) {
        // The wait between two displays is left out of the time: 2.1 simulated seconds pass, then
        // 12 frames run.
        state.PauseTiming();
        // Past the repeat guard, and the background reload has found the next ad.
        clock->Advance(std::chrono::milliseconds(2100));
        Engine::EngineLoop::RunFrames(12);
        // Read after the reload frames, so events sent during them are not charged to the display.
        std::int64_t before = hub->events;
        state.ResumeTiming();
        auto status = ads->ShowRewarded("DailyRetry", [&rewards] { ++rewards; });
        // Completion gets at most 100 frames. The one frame after it is timed as well, so work
        // left for the next frame still counts in both the time and the events.
        Engine::EngineLoop::RunFramesUntil([&status] { return status.IsCompleted(); }, 100);
        Engine::EngineLoop::RunFrames(1);
        state.PauseTiming();
        // With 40 events before and 46 after, this display adds 6.
        displayEvents += hub->events - before;
        ++displays;
        state.ResumeTiming();
    }
    // Averages over the displays, and 0 when there were none: 600 events in 100 displays give 6.0.
    // A reward figure of 1.0 means as many rewards as displays.
    state.counters["events_per_display"] = displays ? static_cast<double>(displayEvents) / displays : 0.0;
    state.counters["rewards_per_display"] = displays ? static_cast<double>(rewards) / displays : 0.0;
    // The loop goes down before the store closes, so services that write while shutting down still
    // have a store.
    Engine::EngineLoop::Shutdown();
    Engine::SceneManager::ClearSceneList();
    Engine::PreferenceStore::CloseInstance();
    Zarvex::Services::ServicesManagerEvents::Clear();
}
BENCHMARK(BM_RewardedFunnel)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
