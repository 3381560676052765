/*
 * SetUp registers the types, clears static state and opens a store and an overlay in a temporary
 * folder. A test then writes its configuration, calls Start with a script, and moves time forward
 * with the frame helpers. What the services send to analytics ends up in RecordingHub::events,
 * which Events, EventNames and Count search. Configuration and script must be in place before
 * Start, since the services come up during it.
 */
#pragma once
// A run of the engine with the ads service, the scripted provider and a recording analytics
// hub in a real registry, on the simulated clock, with a real preference store.
#include <gtest/gtest.h>

#include <any>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "ads/AdsManager.h"
#include "ads/AdsTypes.h"
#include "ads/config/AdsConfigProvider.h"
#include "ads/funnel/AdsEvents.h"
#include "ads/funnel/SDKEvents.h"
#include "ads/mechanisms/AdTypeMechanism.h"
#include "engine/core/EngineLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SimulatedClockSource.h"
#include "engine/core/Time.h"
#include "engine/reflection/Resources.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/EngineTypes.h"
#include "engine/scene/Template.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/UiTypes.h"
#include "foundation/FoundationExecutorTypes.h"
#include "foundation/FoundationTypes.h"
#include "foundation/services/ServicesManager.h"
#include "foundation/services/ServicesManagerEvents.h"
#include "playerdata/consent/ConsentTypes.h"
#include "playerdata/ports/IAnalyticsHub.h"
#include "playerdata/ports/ServicePort.h"
#include "playerdata/store/PlayerDataStoreTypes.h"
#include "tests/engine/TempFolder.h"
#include "tests/fakes/ScriptedAdsProvider.h"
#include "tests/foundation/LogTranscript.h"
#include "tests/foundation/RegistryScene.h"

namespace AdsTests {

using Fakes::ScriptedAdsProvider;
using Game::Ports::AD_STATUS;
using Game::Ports::AD_TYPE;
using Zarvex::Ads::AdsManager;
using Zarvex::Ads::AnalyticsMap;

// Stands in for the analytics hub behind its port: records what the funnel sends.
class RecordingHub : public Zarvex::Services::IService, public Zarvex::Ports::IAnalyticsHub {
public:
    // Holds its own copy of the name and parameters, so an event can be checked long after the
    // call that sent it.
    struct Event {
        std::string name;
        float value = 0;
        AnalyticsMap parameters;
    };
    Zarvex::Services::ServiceStatus Init() override { return Zarvex::Services::ServiceStatus::SUCCESS; }
    void ResetService() override {}
    void SendEvent(std::string_view eventName, float value, const ParamDict* parameters,
                   const ProviderNames*) override {
        // The name is copied because a string_view does not own its text; null parameters are
        // recorded as an empty map.
        events.push_back({std::string(eventName), value, parameters ? *parameters : ParamDict()});
    }
    void SetUserProperty(std::string_view propertyName, std::any value, const ProviderNames*) override {
        properties.emplace_back(std::string(propertyName), std::move(value));
    }
    std::vector<Event> events;
    std::vector<std::pair<std::string, std::any>> properties;
};

// The hub and the ads service are listed by their port names, so whichever class is registered
// under that name gets used. That is how RecordingHub takes the hub's place.
inline const std::vector<std::string> DefaultServices = {"Zarvex.Executor.MainThreadExecutor",
                                                         "Zarvex.Time.GameTimer",
                                                         "Zarvex.DataCacheNS.DataCacheLocal",
                                                         "Zarvex.Logging.ZarLogger",
                                                         "Zarvex.GDPR.ConsentStorage",
                                                         Zarvex::Ports::IAnalyticsHub::ServiceTypeName,
                                                         Game::Ports::IAdsService::ServiceTypeName};

// Throws when the key is missing, and any_cast throws when T is not the exact stored type: an int
// cannot be read as a float. Either way the test fails instead of comparing a default value.
template <class T>
T Get(const AnalyticsMap& map, const std::string& key) {
    auto found = map.find(key);
    if (found == map.end()) throw std::runtime_error("no parameter \"" + key + "\"");
    return std::any_cast<T>(found->second);
}

class AdsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        auto& types = Engine::TypeRegistry::Main();
        Engine::RegisterUiTypes(types);
        Zarvex::RegisterFoundationTypes(types);
        Zarvex::RegisterFoundationExecutorTypes(types);
        Zarvex::RegisterPlayerDataStoreTypes(types);
        Zarvex::RegisterConsentTypes(types);
        Zarvex::RegisterAdsTypes(types);
        ScriptedAdsProvider::RegisterType(types);
        // Registered under the port's name rather than its own. The check keeps later tests in the
        // same program from registering it again.
        if (!types.Find(Zarvex::Ports::IAnalyticsHub::ServiceTypeName))
            types.Class<RecordingHub>(Zarvex::Ports::IAnalyticsHub::ServiceTypeName)
                .Implements<Zarvex::Services::IService>();
        // Drops listeners, cached configuration and any script left by an earlier test before this
        // one sets up its own.
        ClearStatics();
        std::filesystem::create_directories(folder.Path() / "data");
        std::filesystem::create_directories(folder.Path() / "overlay");
        // The store lives in this test's own folder, so no saved value carries over from another
        // test.
        ASSERT_EQ(Engine::PreferenceStore::OpenInstance(folder.Path() / "data"),
                  Engine::PreferenceStore::OpenStatus::Ok);
        Engine::Resources::SetContentRoot(TRAVOR_CONTENT_DIR);
        Engine::Resources::SetOverlayRoot(folder.Path() / "overlay");
        // An asset cached under an earlier overlay would otherwise be served in place of this
        // test's file.
        Engine::Resources::ClearCache();
        // The lambda captures the fixture, so TearDown must take it out before the fixture is
        // destroyed.
        Zarvex::Ads::AdTypeMechanism::SetNetworkReachableSource([this] { return networkUp; });
    }
    void TearDown() override {
        // The engine stops first, while the store and the resource roots are still there for
        // services that use them as they shut down.
        Engine::EngineLoop::Shutdown();
        Engine::SceneManager::ClearSceneList();
        Engine::PreferenceStore::CloseInstance();
        Engine::Resources::SetOverlayRoot({});
        Engine::Resources::ClearCache();
        Zarvex::Ads::AdTypeMechanism::SetNetworkReachableSource(nullptr);
        ClearStatics();
    }
    // Called from both SetUp and TearDown, so a test neither inherits static state nor leaves its
    // own behind.
    static void ClearStatics() {
        Zarvex::Services::ServicesManagerEvents::Clear();
        Zarvex::Ads::AdsEvents::ClearForNewRun();
        Zarvex::Ads::SDKEvents::ClearForNewRun();
        Zarvex::Ads::AdsManager::ClearStaticEvents();
        Zarvex::Ads::AdsConfigProvider::ClearInstance();
        ScriptedAdsProvider::SetNextScript({});
    }

    // Writes a settings asset (resource path without ".json") into the overlay.
    void WriteAsset(const std::string& resourcePath, const std::string& json) {
        // "Ads/AdsConfig" becomes overlay/Ads/AdsConfig.json; the folders in between are created
        // because ofstream does not create them.
        auto file = folder.Path() / "overlay" / (resourcePath + ".json");
        std::filesystem::create_directories(file.parent_path());
        // The temporary stream closes at the end of this statement, so the file is complete before
        // the caches are dropped.
        std::ofstream(file) << json;
        Engine::Resources::ClearCache();
        // The provider keeps an instance of its own, so clearing the resource cache alone could
        // leave the old settings in use.
        Zarvex::Ads::AdsConfigProvider::ClearInstance();
    }
    // The shipped configuration with some values replaced.
    void WriteConfig(const std::string& extraFields) {
        // Extra fields are appended after the two templates: passing "timeBetweenAds": 0 adds a
        // comma and that field, and an empty string adds nothing. Each call rewrites the whole
        // file, so the fields of an earlier call are gone.
        WriteAsset("Ads/AdsConfig",
                   R"({"loadingScreenTemplate": {"template": "Ads/LoadingScreen"},
                       "rewardWaitingScreenTemplate": {"template": "Ads/RewardWaitingScreen"})" +
                       (extraFields.empty() ? std::string() : ", " + extraFields) + "}");
    }

    // Starts the engine with the script; the registry starts the services during the first scene's load.
    void Start(ScriptedAdsProvider::Script script = {}, std::vector<std::string> services = DefaultServices) {
        // Handed over before the scene starts, because the services are started while it loads.
        ScriptedAdsProvider::SetNextScript(std::move(script));
        auto settings = std::make_shared<Zarvex::Services::ServicesManagerSettings>();
        settings->registeredServices = std::move(services);
        clock = std::make_shared<Engine::SimulatedClockSource>();
        Tests::StartRegistryScene(settings, clock);
        registry = Zarvex::Services::ServicesManager::Instance();
        ASSERT_NE(registry, nullptr);
    }
    // Start, then frames until the registry has answered every service.
    void StartAndSettle(ScriptedAdsProvider::Script script = {}) {
        Start(std::move(script));
        ASSERT_TRUE(Engine::EngineLoop::RunFramesUntil([this] { return registry->IsInitialized(); }, 2000));
        Frames(10);
    }

    // Skipping the initialized check lets a test reach the service while the registry is still
    // starting. The result is null when the port is served by another class.
    AdsManager* Ads() {
        return dynamic_cast<AdsManager*>(Zarvex::Ports::ServicePort::Get<Game::Ports::IAdsService>(
            *registry, /*skipInitializedCheck=*/true));
    }
    ScriptedAdsProvider* Provider() { return ScriptedAdsProvider::Current(); }
    RecordingHub* Hub() {
        return dynamic_cast<RecordingHub*>(
            Zarvex::Ports::ServicePort::Get<Zarvex::Ports::IAnalyticsHub>(*registry, true));
    }

    static double Now() { return Engine::Time::realtimeSinceStartup(); }
    static void Frames(int count) { Engine::EngineLoop::RunFrames(count); }
    // Frames until real time reaches `seconds`.
    static void RunTo(double seconds) {
        // The small tolerance absorbs floating-point rounding in sums such as Now() + 2.5, which
        // could otherwise cost an extra frame. The frame limit ends the loop if the time is never
        // reached.
        Engine::EngineLoop::RunFramesUntil([seconds] { return Now() >= seconds - 1e-9; }, 1000000);
    }
    static void RunFor(double seconds) { RunTo(Now() + seconds); }
    // Jumps the clock (no frames in between) so a request lands exactly at `seconds`.
    void JumpTo(double seconds) {
        // Going from 1.0 to 3.5 advances the clock by 2,500,000,000 ns, rounded rather than cut
        // off. A time already past does nothing. Start must have created the clock.
        double now = Now();
        if (seconds > now) clock->Advance(std::chrono::nanoseconds(std::llround((seconds - now) * 1e9)));
    }

    // The events sent so far whose names start with `prefix` (all with an empty one).
    std::vector<RecordingHub::Event> Events(const std::string& prefix = "") {
        // Searching backwards from position 0 can match just at the start of the name, which makes
        // this a prefix test. Copies are returned, so events sent later do not disturb them.
        std::vector<RecordingHub::Event> found;
        for (const auto& event : Hub()->events)
            if (event.name.rfind(prefix, 0) == 0) found.push_back(event);
        return found;
    }
    std::vector<std::string> EventNames(const std::string& suffix) {
        // The length is compared first because the unsigned subtraction would wrap for a name
        // shorter than the suffix. For "interstitial_closed" and "closed", the comparison starts
        // at 19 - 6 = 13.
        std::vector<std::string> names;
        for (const auto& event : Hub()->events)
            if (event.name.size() >= suffix.size() &&
                event.name.compare(event.name.size() - suffix.size(), suffix.size(), suffix) == 0)
                names.push_back(event.name);
        return names;
    }
    // Counts whole-name matches, unlike the prefix and suffix searches above; each comparison adds
    // 0 or 1.
    int Count(const std::string& name) {
        int count = 0;
        for (const auto& event : Hub()->events) count += event.name == name;
        return count;
    }
    // Matches any part of a line, so a test need not spell out what the logger puts around the
    // text.
    bool HasLine(const std::string& text) {
        for (const auto& line : log.Lines())
            if (line.find(text) != std::string::npos) return true;
        return false;
    }

    TestSupport::LogTranscript log;
    TempFolder folder;
    // Not owned, and null until Start has run; the helpers that go through the ports dereference
    // it.
    Zarvex::Services::ServicesManager* registry = nullptr;
    std::shared_ptr<Engine::SimulatedClockSource> clock;
    // Read afresh at each query by the source set in SetUp, so a test can cut or restore the
    // network in the middle of a run.
    bool networkUp = true;
};

}  // namespace AdsTests
