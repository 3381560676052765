#pragma once
// The ads service over the mediation bridge and the simulated mediation SDK, in a registry of
// its own (so the bridge is its first provider whatever else the test program registered), on
// the simulated clock, with a real preference store and a recording analytics hub.
#include <algorithm>

#include "ads/applovin/ApplovinCommand.h"
#include "ads/applovin/ApplovinMAXConfig.h"
#include "ads/applovin/ApplovinProvider.h"
#include "ads/applovin/ApplovinTypes.h"
#include "ads/safearea/BannerSafeAreaContainer.h"
#include "engine/core/SystemInfo.h"
#include "foundation/utils/DeviceDetector.h"
#include "platform/AndroidJavaClass.h"
#include "platform/mediation/MediationSdk.h"
#include "playerdata/store/IdentityManager.h"
#include "tests/ads/AdsFixture.h"

namespace AdsTests {

using Platform::MediationSdk;
using Zarvex::Ads::ApplovinProvider;

inline const std::vector<std::string> BridgeServices = {"Zarvex.Executor.MainThreadExecutor",
                                                        "Zarvex.Time.GameTimer",
                                                        "Zarvex.DataCacheNS.DataCacheLocal",
                                                        "Zarvex.Logging.ZarLogger",
                                                        "Zarvex.Sharing.SharedData",
                                                        "Zarvex.Identity.IdentityManager",
                                                        "Zarvex.GDPR.ConsentStorage",
                                                        Zarvex::Ports::IAnalyticsHub::ServiceTypeName,
                                                        Game::Ports::IAdsService::ServiceTypeName};

// Quick ads on the simulated clock: every load fills after 100-300 ms, the SDK starts in 300 ms.
inline MediationSdk::Settings QuickSdk() {
    MediationSdk::Settings sdk;
    for (auto* unit : {&sdk.interstitial, &sdk.rewarded, &sdk.banner}) {
        unit->latencyMinMs = 100;
        unit->latencyMaxMs = 300;
    }
    return sdk;
}

class ApplovinFixture : public AdsFixture {
protected:
    void SetUp() override {
        AdsFixture::SetUp();
        auto& main = Engine::TypeRegistry::Main();
        // Content loading and the components go through the shared registry; the provider
        // only into this run's own.
        Zarvex::Ads::ApplovinMAXConfig::RegisterType(main);
        Zarvex::Ads::ApplovinCommand::RegisterType(main);
        Engine::RegisterEngineTypes(types);
        Engine::RegisterUiTypes(types);
        Zarvex::RegisterFoundationTypes(types);
        Zarvex::RegisterFoundationExecutorTypes(types);
        Zarvex::RegisterPlayerDataStoreTypes(types);
        Zarvex::RegisterConsentTypes(types);
        Zarvex::RegisterAdsTypes(types);
        Zarvex::RegisterApplovinTypes(types);
        types.Class<RecordingHub>(Zarvex::Ports::IAnalyticsHub::ServiceTypeName)
            .Implements<Zarvex::Services::IService>();
        Engine::SystemInfo::Init(folder.Path() / "data", "1.2.0");
        Platform::AndroidJavaClass::ClearCalls();
        Zarvex::Ads::BannerSafeAreaContainer::ResetBannerHeight();
        Zarvex::Utils::DeviceDetector::active_device = Zarvex::Utils::DeviceDetector::DEVICE_TYPE::UNKNOWN;
    }
    void TearDown() override {
        AdsFixture::TearDown();
        MediationSdk::Shutdown();
        MediationSdk::Configure({});
        Zarvex::Utils::DeviceDetector::active_device = Zarvex::Utils::DeviceDetector::DEVICE_TYPE::UNKNOWN;
    }

    // The engine with the bridge over an SDK with these knobs; the registry starts the services
    // during the first scene's load.
    void StartBridge(MediationSdk::Settings sdk = QuickSdk(),
                     std::vector<std::string> services = BridgeServices,
                     std::function<void(Engine::Scene&)> scene = nullptr) {
        MediationSdk::Configure(std::move(sdk));
        auto settings = std::make_shared<Zarvex::Services::ServicesManagerSettings>();
        settings->registeredServices = std::move(services);
        Engine::SceneManager::ClearSceneList();
        Engine::SceneManager::RegisterScene(0, "First", [this, settings, scene](Engine::Scene& s) {
            Engine::GameObject::Create("ServicesManager", &s)
                ->AddComponent<Zarvex::Services::ServicesManager>(settings, &types);
            if (scene) scene(s);
        });
        clock = std::make_shared<Engine::SimulatedClockSource>();
        Engine::EngineLoop::Initialize(clock);
        registry = Zarvex::Services::ServicesManager::Instance();
        ASSERT_NE(registry, nullptr);
    }
    void StartAndSettleBridge(MediationSdk::Settings sdk = QuickSdk()) {
        StartBridge(std::move(sdk));
        ASSERT_TRUE(Engine::EngineLoop::RunFramesUntil([this] { return registry->IsInitialized(); }, 5000));
        Frames(10);
    }
    ApplovinProvider* Bridge() {
        return Ads() ? dynamic_cast<ApplovinProvider*>(Ads()->Provider()) : nullptr;
    }

    // Waits (in frames on the simulated clock) for the task, then answers it.
    template <class T>
    static T Await(const Engine::Task<T>& task, double maxSeconds = 120.0) {
        double until = Now() + maxSeconds;
        Engine::EngineLoop::RunFramesUntil([&] { return task.IsCompleted() || Now() > until; }, 10000000);
        if (!task.IsCompleted()) throw std::runtime_error("the task did not end in time");
        return task.Result();
    }
    static bool Called(const std::string& call) {
        auto calls = MediationSdk::Calls();
        return std::find(calls.begin(), calls.end(), call) != calls.end();
    }

    Engine::TypeRegistry types;
};

}  // namespace AdsTests
