/*
 * Extends the backend environment with what a consent pop-up needs: interface types, a fixed
 * screen, neutral input, overlaid consent settings and a browser launcher that only records. A
 * test calls Boot with a service list, drives the engine with RunUntil, presses buttons by path
 * through Press, and then looks at the store, the recorded requests or the opened links. Reboot
 * restarts the engine over the same store and overlay, which is how answers are checked across
 * starts. The probe service depends on the consent service, so its counter tells whether the
 * start-up got past the pop-up.
 */
#pragma once
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "analytics/AnalyticsCenter.h"
#include "analytics/AnalyticsStandInTypes.h"
#include "analytics/AnalyticsTypes.h"
#include "analytics/idfa/IdfaManager.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/EngineTypes.h"
#include "engine/ui/Button.h"
#include "engine/ui/Input.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiTypes.h"
#include "foundation/FoundationExecutorTypes.h"
#include "foundation/services/IServiceWithDependencies.h"
#include "platform/Browser.h"
#include "playerdata/consent/ConsentStorage.h"
#include "playerdata/consent/ConsentTypes.h"
#include "playerdata/consent/GDPRManager.h"
#include "playerdata/consent/GdprPopupBehaviour.h"
#include "playerdata/consent/GdprPopupController.h"
#include "playerdata/store/PlayerDataStoreTypes.h"
#include "tests/foundation/RegistryScene.h"
#include "tests/playerdata/BackendFixture.h"

namespace ConsentTests {

// A service that starts only after the consent service, as the ads service does.
class AfterConsentService : public Zarvex::Services::IService,
                            public Zarvex::Services::IServiceWithDependencies {
public:
    // Static because the registry creates the instance itself from the type name. The count runs
    // on across reboots within a test and is set back to 0 in SetUp.
    static inline int Starts = 0;
    Zarvex::Services::ServiceStatus Init() override {
        ++Starts;
        return Zarvex::Services::ServiceStatus::SUCCESS;
    }
    void ResetService() override {}
    std::vector<Zarvex::Services::ServiceType> GetDependencyClasses() override {
        // This dependency is what keeps Init from running while the consent service is still in
        // progress.
        return {Zarvex::Services::ServiceType::Of<Zarvex::GDPR::GDPRManager>()};
    }
};

// The registry finds services by these strings, so they have to match the registered type names
// exactly.
inline constexpr const char* DataCacheLocalName = "Zarvex.DataCacheNS.DataCacheLocal";
inline constexpr const char* ZarLoggerName = "Zarvex.Logging.ZarLogger";
inline constexpr const char* ApplicationIdName = "Zarvex.ApplicationId.ApplicationIdService";
inline constexpr const char* ConsentStorageName = "Zarvex.GDPR.ConsentStorage";
inline constexpr const char* IdfaManagerName = "Zarvex.IDFA.IdfaManager";
inline constexpr const char* GDPRManagerName = "Zarvex.GDPR.GDPRManager";
inline constexpr const char* AfterConsentName = "ConsentTests.AfterConsentService";
inline constexpr const char* ZarLoginName = "Zarvex.Login.ZarLogin";
inline constexpr const char* AnalyticsCenterName = "Zarvex.Analytics.AnalyticsCenter";

// The real registry, store, fake backend and headless interface around the consent service;
// the browser opener records instead of starting programs.
class ConsentFixture : public BackendFixture {
protected:
    void SetUp() override {
        // The base comes first: it resets the backend seams and sets the overlay root, so the
        // identity source and the overlay files below have to follow it.
        BackendFixture::SetUp();
        auto& types = Engine::TypeRegistry::Main();
        Engine::RegisterUiTypes(types);
        Zarvex::RegisterFoundationExecutorTypes(types);
        Zarvex::RegisterPlayerDataStoreTypes(types);
        Zarvex::RegisterAnalyticsTypes(types);
        Zarvex::RegisterAnalyticsStandInTypes(types);
        Zarvex::RegisterConsentTypes(types);
        // The type registry outlives a single test, so the probe class is added only when an
        // earlier test has not done so.
        if (!types.Of<AfterConsentService>())
            types.Class<AfterConsentService>(AfterConsentName)
                .Implements<Zarvex::Services::IService>()
                .Implements<Zarvex::Services::IServiceWithDependencies>();
        AfterConsentService::Starts = 0;
        // The fake backend serves the default entity "api", so the requests leave without the
        // shipped application identity.
        Zarvex::Api::BackendSeams::SetApplicationIdentitySource(
            [] { return std::optional<Zarvex::Api::ApplicationIdentity>(); });
        Engine::Input::Reset();
        Engine::Screen::SetResolution(1080, 1920, 420.0f);
        Engine::Screen::ClearOrientation();
        std::filesystem::create_directories(folder.Path() / "overlay" / "GDPRInternal");
        // With this overlay in place the requests carry lat_user as false; a test that removes the
        // file gets limited tracking instead.
        WriteOverlay("IDFA/IdfaRetriever.json", R"({"userConsent": 3})");
        WriteOverlay("GDPRInternal/GdprConsentSettings.json",
                     "{\"_baseUrl\": \"" + backend.BaseUrl() + "\"}");
        // The launcher captures this fixture, so TearDown has to take it out before the object is
        // gone. Returning true reports a successful launch.
        Platform::Browser::SetLauncher([this](const std::vector<std::string>& argv) {
            opened.push_back(argv);
            return true;
        });
    }
    void TearDown() override {
        Platform::Browser::SetLauncher(nullptr);
        Engine::Screen::ClearOrientation();
        Engine::Input::Reset();
        BackendFixture::TearDown();
    }

    void WriteOverlay(const std::string& path, const std::string& text) {
        // The path may contain folders, as in `IDFA/IdfaRetriever.json`, and a stream does not
        // create them.
        std::filesystem::create_directories((folder.Path() / "overlay" / path).parent_path());
        // An existing file is replaced. The temporary stream closes at the end of the statement,
        // so the text is on disk before the cache is cleared.
        std::ofstream(folder.Path() / "overlay" / path) << text;
        Engine::Resources::ClearCache();
    }

    // Starts the engine over exactly these services, in this order.
    void Boot(std::vector<std::string> services) {
        // Unlike StartRegistry, nothing is added to the list, so the logger has to be named in it.
        // A new clock is made per boot, so simulated time starts afresh.
        clock = std::make_shared<Engine::SimulatedClockSource>();
        registry = Tests::StartRegistryScene(std::move(services), clock);
        ASSERT_NE(registry, nullptr);
    }
    static std::vector<std::string> ScenarioList() {
        // The login needs identity, which needs shared data.
        return {DataCacheLocalName,
                ZarLoggerName,
                ApplicationIdName,
                ConsentStorageName,
                IdfaManagerName,
                GDPRManagerName,
                AfterConsentName,
                "Zarvex.Sharing.SharedData",
                "Zarvex.Identity.IdentityManager",
                ZarLoginName};
    }
    void Reboot(std::vector<std::string> services) {
        // Only the engine is restarted. The store, overlay files, log lines and requests recorded
        // by the backend stay, so a test that counts requests per boot clears them first.
        Engine::EngineLoop::Shutdown();
        Boot(std::move(services));
    }

    // The main-thread queue (HTTP completions) until done, within real seconds, with a frame
    // every 20 ms of real time: the login's bcrypt and round trips finish long before its
    // simulated time-out.
    bool RunUntil(const std::function<bool()>& done,
                  std::chrono::milliseconds limit = std::chrono::seconds(20)) {
        auto start = std::chrono::steady_clock::now();
        // The first frame is due at once, after the first drain and check.
        auto nextFrame = start;
        for (;;) {
            Engine::DrainMainThreadQueue();
            if (done()) return true;
            auto now = std::chrono::steady_clock::now();
            if (now - start >= limit) return false;
            if (now >= nextFrame) {
                Engine::EngineLoop::RunFrames(1);
                // Counted from now and not from the previous due time, so a slow pass is not
                // followed by a burst of catch-up frames. A limit of 300 ms therefore allows about
                // 15 frames.
                nextFrame = now + std::chrono::milliseconds(20);
            }
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
    }

    template <class T>
    T* Service() {
        // The initialized check is skipped because tests need the consent service while the pop-up
        // is still holding the registry's start.
        return registry->GetService<T>(/*skipInitializedCheck=*/true);
    }
    Zarvex::GDPR::GDPRManager* Gdpr() { return Service<Zarvex::GDPR::GDPRManager>(); }
    Zarvex::GDPR::ConsentStorage* Storage() { return Service<Zarvex::GDPR::ConsentStorage>(); }
    Zarvex::GDPR::GdprPopupBehaviour* Popup() {
        // Null when the service, its controller or the pop-up is absent. Fetch it anew after a
        // close or a reboot instead of keeping the pointer.
        auto* gdpr = Gdpr();
        return gdpr && gdpr->PopupController() ? gdpr->PopupController()->Popup() : nullptr;
    }
    // The visible page's button of that name, pressed as a tap would.
    bool Press(const std::string& path) {
        auto* popup = Popup();
        if (!popup) return false;
        auto* target = popup->transform()->Find(path);
        auto* button = target ? target->gameObject()->GetComponent<Engine::Button>() : nullptr;
        // A button on a hidden page, or one hidden itself, counts as not pressable, so a false
        // result also proves that the player cannot reach it.
        if (!button || !target->gameObject()->activeInHierarchy()) return false;
        button->Press();
        return true;
    }
    std::vector<Fakes::RecordedRequest> ConsentRequests() const {
        // A snapshot by value; a waiting condition has to call this again to see new requests.
        return backend.Requests("player", "consent/set");
    }

    // One argument list per launch: the program at index 0 and the address at index 1.
    std::vector<std::vector<std::string>> opened;
};

}  // namespace ConsentTests
