// The maker's analytics client end to end against the fake token and Pub/Sub peers on
// 127.0.0.1: 10,000 events from the hub into persisted batches, then published. Reports events
// per second over the whole run, the bytes the store holds per batched event, and the time of one
// publish call of a full 61-message batch (its refresh, body and loopback round trip).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "analytics/AnalyticsCenter.h"
#include "analytics/AnalyticsStandInTypes.h"
#include "analytics/AnalyticsTypes.h"
#include "analytics/zarlytics/ZarlyticsClient.h"
#include "engine/core/EngineLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/MainThread.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SimulatedClockSource.h"
#include "engine/core/SystemInfo.h"
#include "engine/net/HttpRequest.h"
#include "engine/reflection/Resources.h"
#include "engine/store/PreferenceStore.h"
#include "foundation/FoundationExecutorTypes.h"
#include "foundation/FoundationTypes.h"
#include "foundation/batching/BatchDataStoreLocator.h"
#include "foundation/services/ServicesManager.h"
#include "foundation/tasks/TasksExtensions.h"
#include "platform/IdfaRetriever.h"
#include "playerdata/backend/BackendTypes.h"
#include "playerdata/consent/ConsentTypes.h"
#include "playerdata/segmentation/SegmentationTypes.h"
#include "playerdata/store/DataCacheLocalBatchStore.h"
#include "playerdata/store/PlayerDataStoreTypes.h"
#include "tests/fakes/FakeHttpServer.h"
#include "tests/fakes/FakeOAuthTokenServer.h"
#include "tests/fakes/FakePubSubServer.h"
#include "tests/fakes/TestServiceAccountKey.h"

namespace {

using Zarvex::Analytics::AnalyticsCenter;
using Zarvex::Zarlytics::ZarlyticsClient;
namespace fs = std::filesystem;

constexpr int kEvents = 10000;

void Write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

// Drains the main-thread queue; a frame passes only while no request is in flight.
bool RunUntil(const std::function<bool()>& done, std::chrono::seconds limit = std::chrono::seconds(120)) {
    auto start = std::chrono::steady_clock::now();
    for (;;) {
        Engine::DrainMainThreadQueue();
        if (done()) return true;
        if (std::chrono::steady_clock::now() - start >= limit) return false;
        if (Engine::HttpRequest::InFlightCount() == 0)
            Engine::EngineLoop::RunFrame();
        else
            std::this_thread::sleep_for(std::chrono::microseconds(50));
    }
}

ZarlyticsClient* Client() {
    return dynamic_cast<ZarlyticsClient*>(AnalyticsCenter::GetProvider(ZarlyticsClient::NAME));
}

void BM_TenThousandEventsBatchedAndPublished(benchmark::State& state) {
    const fs::path folder = fs::temp_directory_path() / ("zarlytics_bench_" + std::to_string(::getpid()));
    fs::create_directories(folder / "data");
    Fakes::TestServiceAccountKey key("benchsecret");
    Fakes::FakeOAuthTokenServer oauth(key, "bench@travor.example", "https://www.googleapis.com/auth/pubsub");
    Fakes::FakePubSubServer pubsub("bench", [&](const std::string& token) { return oauth.Issued(token); });
    const fs::path overlay = folder / "overlay";
    Write(overlay / "ReadOnlyData/PubSubGCP/bench.p12", key.Pkcs12());
    Write(
        overlay / "Zarlytics/ZarlyticsSettings.json",
        R"({"pubSubBaseUrl":")" + pubsub.BaseUrl() +
            R"(","projectId":"bench","clientEmail":"bench@travor.example","privateKeyName":"bench.p12",)"
            R"("privateKeySecret":"benchsecret","scope":"https://www.googleapis.com/auth/pubsub","tokenUrl":")" +
            oauth.TokenUrl() + R"("})");
    Write(
        overlay / "Analytics/AnalyticsConfig.json",
        R"({"configurations":[{"type":"ZarlyticsConfig","name":"ZarlyticsClient","batchingIntervalInSec":90}]})");
    const std::string closed = Fakes::FakeHttpServer::ClosedUrl("");
    Write(overlay / "ZarLoginSettings.json", "{\"_baseUrl\": \"" + closed + "/\"}");
    Write(overlay / "GeoLocation/GeoLocationSettings.json",
          R"({"ipAddressUrl": ")" + closed + R"(/ip", "locationServiceUrl": ")" + closed + R"("})");

    Engine::PreferenceStore::OpenInstance(folder / "data");
    Engine::SystemInfo::Init(folder / "data");
    Engine::SystemInfo::SetInternetReachability(
        Engine::SystemInfo::NetworkReachability::ReachableViaLocalAreaNetwork);
    Platform::IdfaRetriever::SetAnswers(
        Platform::IdfaRetriever::Answers{"38400000-8cf0-11bd-b23e-10b96e40000d", 3});
    Engine::Resources::SetContentRoot(TRAVOR_CONTENT_DIR);
    Engine::Resources::SetOverlayRoot(overlay);
    auto& types = Engine::TypeRegistry::Main();
    Zarvex::RegisterFoundationTypes(types);
    Zarvex::RegisterFoundationExecutorTypes(types);
    Zarvex::RegisterPlayerDataStoreTypes(types);
    Zarvex::RegisterConsentTypes(types);
    Zarvex::RegisterBackendTypes(types);
    Zarvex::RegisterSegmentationTypes(types);
    Zarvex::RegisterAnalyticsTypes(types);
    Zarvex::RegisterAnalyticsStandInTypes(types);
    Zarvex::DataCacheNS::DataCacheLocalBatchStore::Install();
    auto settings = std::make_shared<Zarvex::Services::ServicesManagerSettings>();
    settings->registeredServices = {"Zarvex.Logging.ZarLogger",
                                    "Zarvex.Executor.MainThreadExecutor",
                                    "Zarvex.Time.GameTimer",
                                    "Zarvex.ApplicationId.ApplicationIdService",
                                    "Zarvex.Sharing.SharedData",
                                    "Zarvex.DataCacheNS.DataCacheLocal",
                                    "Zarvex.Identity.IdentityManager",
                                    "Zarvex.GDPR.ConsentStorage",
                                    "Zarvex.IDFA.IdfaManager",
                                    "Zarvex.Login.ZarLogin",
                                    "Zarvex.DataCacheNS.DataCache",
                                    "Zarvex.Identity.UserId",
                                    "Zarvex.Analytics.AnalyticsCenter",
                                    "Zarvex.Analytics.SessionUtilities",
                                    "Zarvex.Abtesting.ABTestingDataStorage",
                                    "Zarvex.GeoLocation.GeoLocationService"};
    settings->initializeServicesOnAwake = false;
    Engine::SceneManager::RegisterScene(0, "First", [settings](Engine::Scene& scene) {
        Engine::GameObject::Create("ServicesManager", &scene)
            ->AddComponent<Zarvex::Services::ServicesManager>(settings);
    });
    // 1 ms a frame: the 10,000 frames of one run stay far inside the 90 s between timed passes.
    Engine::EngineLoop::Initialize(std::make_shared<Engine::SimulatedClockSource>(1'000'000));
    auto* registry = Zarvex::Services::ServicesManager::Instance();
    Zarvex::Tasks::TasksExtensions::HandleBackgroundException(registry->InitServices());
    auto ready = [&] {
        auto* client = Client();
        return registry->IsInitialized() && client && !client->IsQueueLocked() &&
               !client->Token().AccessToken.empty();
    };
    auto delivered = [&] {
        return AnalyticsCenter::QueuedCount() == 0 && AnalyticsCenter::WaitingCount() == 0 &&
               Client()->QueuedCount() == 0;
    };
    auto* store = Zarvex::Batching::BatchDataStoreLocator::Find();
    auto drain = [&] {
        return RunUntil([&] {
            if (Client()->EventBatcher()->BatchIds().empty()) return true;
            auto pass = Client()->FlushEvents();
            RunUntil([&] { return pass.IsCompleted(); });
            return Client()->EventBatcher()->BatchIds().empty();
        });
    };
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
            for (const auto& id : Client()->EventBatcher()->BatchIds())
                storedBytes += static_cast<double>(store->GetText(id).value_or("").size());
            batches += Client()->EventBatcher()->BatchIds().size();
            auto start = std::chrono::steady_clock::now();
            drain();
            publishSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        }
        const double events = static_cast<double>(state.iterations()) * kEvents;
        state.SetItemsProcessed(static_cast<std::int64_t>(events));
        state.counters["events_per_s"] = benchmark::Counter(events, benchmark::Counter::kIsRate);
        state.counters["stored_bytes_per_event"] = benchmark::Counter(storedBytes / events);
        state.counters["us_per_batch_publish"] =
            benchmark::Counter(batches ? publishSeconds * 1e6 / static_cast<double>(batches) : 0);
    }
    Engine::EngineLoop::Shutdown();
    Engine::SceneManager::ClearSceneList();
    Engine::SystemInfo::SetInternetReachability(std::nullopt);
    Platform::IdfaRetriever::SetAnswers(std::nullopt);
    Engine::Resources::SetOverlayRoot({});
    Engine::PreferenceStore::CloseInstance();
    fs::remove_all(folder);
}
BENCHMARK(BM_TenThousandEventsBatchedAndPublished)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
BENCHMARK_MAIN();
