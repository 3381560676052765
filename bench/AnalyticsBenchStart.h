/*
 * Sets up a full engine run inside a benchmark process and takes it down again. The constructor
 * writes an overlay of settings that point at the fake peers, opens the stores, registers types
 * and one scene, initializes the loop and begins the service start. RunUntil then drives the main
 * thread until the caller's condition holds. The engine settings it changes are process-wide, so
 * one start must be destroyed before the next is made.
 */
#pragma once
// One start of the registry with the maker's analytics client and its collaborators, against the
// fake token and Pub/Sub peers on 127.0.0.1, in a temporary folder: the start the analytics
// benchmarks share. The other online services fail at once against a closed port.
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "engine/core/EngineLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/MainThread.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SimulatedClockSource.h"
#include "engine/core/SystemInfo.h"
#include "engine/net/HttpRequest.h"
#include "engine/reflection/Resources.h"
#include "engine/store/PreferenceStore.h"
#include "foundation/services/ServicesManager.h"
#include "foundation/tasks/TasksExtensions.h"
#include "platform/IdfaRetriever.h"
#include "playerdata/store/DataCacheLocalBatchStore.h"
#include "tests/analytics/ZarlyticsServices.h"
#include "tests/fakes/FakeHttpServer.h"
#include "tests/fakes/FakeOAuthTokenServer.h"
#include "tests/fakes/FakePubSubServer.h"
#include "tests/fakes/TestServiceAccountKey.h"

namespace BenchSupport {

// Drains the main-thread queue; a frame passes only while no request is in flight.
inline bool RunUntil(const std::function<bool()>& done,
                     std::chrono::seconds limit = std::chrono::seconds(120)) {
    // The limit is measured in real time, because the engine's clock is simulated and stands still
    // while no frame runs.
    auto start = std::chrono::steady_clock::now();
    for (;;) {
        // Draining comes before the test, since queued work may be what makes `done` true. `done`
        // is also asked before the limit, so finishing right at the deadline still counts as
        // success.
        Engine::DrainMainThreadQueue();
        if (done()) return true;
        if (std::chrono::steady_clock::now() - start >= limit) return false;
        // Holding frames back keeps network waits out of simulated time. Otherwise 100 ms of
        // waiting, polled every 50 microseconds, could add up to 2000 frames, or 2 simulated
        // seconds at 1 ms each.
        if (Engine::HttpRequest::InFlightCount() == 0)
            Engine::EngineLoop::RunFrame();
        else
            std::this_thread::sleep_for(std::chrono::microseconds(50));
    }
}

class AnalyticsBenchStart {
public:
    // `analyticsConfig` is the hub's provider list (the text of "Analytics/AnalyticsConfig").
    // The registry's services are being started when this returns: wait for `registry`.
    AnalyticsBenchStart(const std::string& name, const std::string& analyticsConfig)
        : folder(std::filesystem::temp_directory_path() / (name + "_" + std::to_string(::getpid()))) {
        // The members are built before this body runs, so the servers can already give the
        // addresses written into the settings below.
        const std::filesystem::path overlay = folder / "overlay";
        Write(overlay / "ReadOnlyData/PubSubGCP/bench.p12", key.Pkcs12());
        // The project, e-mail, scope, key file and its secret must agree with the values given to
        // the members at the end of the class and with the key file just written.
        Write(
            overlay / "Zarlytics/ZarlyticsSettings.json",
            R"({"pubSubBaseUrl":")" + pubsub.BaseUrl() +
                R"(","projectId":"bench","clientEmail":"bench@travor.example","privateKeyName":"bench.p12",)"
                R"("privateKeySecret":"benchsecret","scope":"https://www.googleapis.com/auth/pubsub",)"
                R"("tokenUrl":")" +
                oauth.TokenUrl() + R"("})");
        Write(overlay / "Analytics/AnalyticsConfig.json", analyticsConfig);
        const std::string closed = Fakes::FakeHttpServer::ClosedUrl("");
        Write(overlay / "ZarLoginSettings.json", "{\"_baseUrl\": \"" + closed + "/\"}");
        Write(overlay / "GeoLocation/GeoLocationSettings.json",
              R"({"ipAddressUrl": ")" + closed + R"(/ip", "locationServiceUrl": ")" + closed + R"("})");
        std::filesystem::create_directories(folder / "data");
        Engine::PreferenceStore::OpenInstance(folder / "data");
        Engine::SystemInfo::Init(folder / "data");
        Engine::SystemInfo::SetInternetReachability(
            Engine::SystemInfo::NetworkReachability::ReachableViaLocalAreaNetwork);
        Platform::IdfaRetriever::SetAnswers(
            Platform::IdfaRetriever::Answers{"38400000-8cf0-11bd-b23e-10b96e40000d", 3});
        Engine::Resources::SetContentRoot(TRAVOR_CONTENT_DIR);
        Engine::Resources::SetOverlayRoot(overlay);
        Tests::RegisterZarlyticsTypes(Engine::TypeRegistry::Main());
        Zarvex::DataCacheNS::DataCacheLocalBatchStore::Install();
        auto settings = std::make_shared<Zarvex::Services::ServicesManagerSettings>();
        settings->registeredServices = Tests::ZarlyticsServices();
        // Leaves the start to the explicit InitServices call at the end of the constructor.
        settings->initializeServicesOnAwake = false;
        // The lambda holds its own shared pointer, so the settings outlive this constructor's
        // local variable.
        Engine::SceneManager::RegisterScene(0, "First", [settings](Engine::Scene& scene) {
            Engine::GameObject::Create("ServicesManager", &scene)
                ->AddComponent<Zarvex::Services::ServicesManager>(settings);
        });
        // 1 ms a frame: a run's frames stay far inside the 90 s between the client's timed passes.
        Engine::EngineLoop::Initialize(std::make_shared<Engine::SimulatedClockSource>(1'000'000));
        // Must follow Initialize, because the manager is a component made by the scene registered
        // above.
        registry = Zarvex::Services::ServicesManager::Instance();
        Zarvex::Tasks::TasksExtensions::HandleBackgroundException(registry->InitServices());
    }
    ~AnalyticsBenchStart() {
        // The engine stops first, while the servers and the folder still exist, since members are
        // destroyed only after this body. The overrides are then cleared for the next start, and
        // the store is closed before its folder is removed.
        Engine::EngineLoop::Shutdown();
        Engine::SceneManager::ClearSceneList();
        Engine::SystemInfo::SetInternetReachability(std::nullopt);
        Platform::IdfaRetriever::SetAnswers(std::nullopt);
        Engine::Resources::SetOverlayRoot({});
        Engine::PreferenceStore::CloseInstance();
        std::filesystem::remove_all(folder);
    }
    // The Pub/Sub server's callback captures `this`, so a copy would still refer to the first
    // object.
    AnalyticsBenchStart(const AnalyticsBenchStart&) = delete;
    AnalyticsBenchStart& operator=(const AnalyticsBenchStart&) = delete;

    // Creates missing parent folders and replaces an existing file. Binary mode keeps the key's
    // bytes unchanged, and the temporary stream closes at the end of the statement, so the file is
    // complete on return.
    static void Write(const std::filesystem::path& file, const std::string& text) {
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }

    // The process id in the name keeps benchmarks running at the same time out of each other's
    // files.
    std::filesystem::path folder;
    // Declaration order matters: the token server takes the key, and the Pub/Sub server asks the
    // token server about tokens. Destruction runs in reverse, so the caller goes before what it
    // calls.
    Fakes::TestServiceAccountKey key{"benchsecret"};
    Fakes::FakeOAuthTokenServer oauth{key, "bench@travor.example", "https://www.googleapis.com/auth/pubsub"};
    Fakes::FakePubSubServer pubsub{"bench", [this](const std::string& token) { return oauth.Issued(token); }};
    // Borrowed from the engine and not deleted here.
    Zarvex::Services::ServicesManager* registry = nullptr;
};

}  // namespace BenchSupport
