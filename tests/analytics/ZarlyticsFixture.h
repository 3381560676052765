#pragma once
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "analytics/AnalyticsCenter.h"
#include "analytics/zarlytics/GoogleJsonWebToken.h"
#include "analytics/zarlytics/ZarlyticsClient.h"
#include "engine/core/EngineLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/MainThread.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SimulatedClockSource.h"
#include "engine/core/SystemInfo.h"
#include "engine/core/ThreadPool.h"
#include "engine/net/HttpRequest.h"
#include "engine/reflection/Resources.h"
#include "engine/store/PreferenceStore.h"
#include "foundation/batching/BatchDataStoreLocator.h"
#include "foundation/dates/DateUtilities.h"
#include "foundation/services/ServicesManager.h"
#include "foundation/services/ServicesManagerEvents.h"
#include "foundation/tasks/TasksExtensions.h"
#include "platform/IdfaRetriever.h"
#include "playerdata/store/DataCacheLocalBatchStore.h"
#include "tests/analytics/ZarlyticsServices.h"
#include "tests/engine/OverlayFolders.h"
#include "tests/fakes/FakeHttpServer.h"
#include "tests/fakes/FakeOAuthTokenServer.h"
#include "tests/fakes/FakePubSubServer.h"
#include "tests/fakes/TestServiceAccountKey.h"
#include "tests/foundation/LogTranscript.h"
#include "tests/foundation/RegistryScene.h"

// Launches of the program with the maker's analytics client as the one analytics destination,
// over the real registry and a real preference store in a temporary folder, against the fake
// token and Pub/Sub peers on 127.0.0.1. The simulated clock stands still while a request or a
// background job is in flight, so time-outs never depend on the machine's load.
class ZarlyticsFixture : public ::testing::Test, protected OverlayFolders {
protected:
    using Clock = std::chrono::system_clock;
    using Client = Zarvex::Zarlytics::ZarlyticsClient;
    // 2024-03-01 10:00:00 UTC.
    static inline const Clock::time_point T0 = Clock::time_point(std::chrono::milliseconds(1709287200000));
    static constexpr const char* PROJECT = "travor-test";
    static constexpr const char* EMAIL = "publisher@travor-test.example";
    static constexpr const char* SCOPE = "https://www.googleapis.com/auth/pubsub";
    static constexpr const char* KEY_PASSWORD = "qwertyuiop";

    static std::vector<std::string> Services() { return Tests::ZarlyticsServices(); }

    void SetUp() override {
        Tests::RegisterZarlyticsTypes(Engine::TypeRegistry::Main());
        Zarvex::Services::ServicesManagerEvents::Clear();
        Zarvex::Dates::DateUtilities::Reset();
        Zarvex::DataCacheNS::DataCacheLocalBatchStore::Install();
        Engine::SystemInfo::SetInternetReachability(
            Engine::SystemInfo::NetworkReachability::ReachableViaLocalAreaNetwork);
        Platform::IdfaRetriever::SetAnswers(
            Platform::IdfaRetriever::Answers{"38400000-8cf0-11bd-b23e-10b96e40000d", 3});
        std::filesystem::create_directories(DataFolder());
        std::filesystem::create_directories(OverlayFolder());
        ASSERT_EQ(Engine::PreferenceStore::OpenInstance(DataFolder()),
                  Engine::PreferenceStore::OpenStatus::Ok);
        // The device id, which becomes the user id of a first start.
        ASSERT_TRUE(Engine::SystemInfo::Init(DataFolder()));
        Engine::Resources::ClearCache();
        Engine::Resources::SetContentRoot(TRAVOR_CONTENT_DIR);
        Engine::Resources::SetOverlayRoot(OverlayFolder());
        ASSERT_TRUE(key.IsValid());
        ASSERT_TRUE(oauth.Http().IsRunning());
        ASSERT_TRUE(pubsub.Http().IsRunning());
        WriteOverlay("ReadOnlyData/PubSubGCP/" + std::string(PROJECT) + ".p12", key.Pkcs12());
        WriteSettings();
        // The other online services of the list fail at once against a closed port.
        const std::string closed = Fakes::FakeHttpServer::ClosedUrl("");
        WriteOverlay("ZarLoginSettings.json", "{\"_baseUrl\": \"" + closed + "/\"}");
        WriteOverlay(
            "GeoLocation/GeoLocationSettings.json",
            R"({"ipAddressUrl": ")" + closed + R"(/ip", "locationServiceUrl": ")" + closed + R"("})");
    }
    void TearDown() override {
        // What the program wrote, to explain a failure.
        if (HasFailure()) {
            for (const auto& line : log.Lines())
                std::fprintf(stderr, "  log: %s\n", line.substr(0, 300).c_str());
            std::fprintf(stderr,
                         "  tokens issued %zu, token refusal '%s', publishes %zu, publish refusal '%s'\n",
                         oauth.IssuedTokens().size(), oauth.LastRefusal().c_str(),
                         pubsub.Http().RequestCount(), pubsub.LastRefusal().c_str());
            if (auto* client = ClientOf(); client && client->EventBatcher())
                for (const auto& id : client->EventBatcher()->BatchIds())
                    std::fprintf(stderr, "  stored batch %s: %s\n", id.c_str(),
                                 Zarvex::Batching::BatchDataStoreLocator::Find()
                                     ? Zarvex::Batching::BatchDataStoreLocator::Find()
                                           ->GetText(id)
                                           .value_or("-")
                                           .c_str()
                                     : "-");
        }
        Engine::EngineLoop::Shutdown();
        Engine::SceneManager::ClearSceneList();
        Zarvex::Services::ServicesManagerEvents::Clear();
        Zarvex::Zarlytics::GoogleJsonWebToken::Reset();
        Engine::SystemInfo::SetInternetReachability(std::nullopt);
        Platform::IdfaRetriever::SetAnswers(std::nullopt);
        Engine::Resources::SetOverlayRoot({});
        Engine::Resources::ClearCache();
        Engine::PreferenceStore::CloseInstance();
    }

    void WriteSettings(std::string tokenUrl = {}) {
        if (tokenUrl.empty()) tokenUrl = oauth.TokenUrl();
        WriteOverlay("Zarlytics/ZarlyticsSettings.json",
                     "{\"pubSubBaseUrl\": \"" + pubsub.BaseUrl() + "\", \"projectId\": \"" + PROJECT +
                         "\", \"clientEmail\": \"" + EMAIL + "\", \"privateKeyName\": \"" + PROJECT +
                         ".p12\", \"privateKeySecret\": \"" + KEY_PASSWORD + "\", \"scope\": \"" + SCOPE +
                         "\", \"tokenUrl\": \"" + tokenUrl + "\"}");
    }
    static void SetOnline(bool online) {
        Engine::SystemInfo::SetInternetReachability(
            online ? Engine::SystemInfo::NetworkReachability::ReachableViaLocalAreaNetwork
                   : Engine::SystemInfo::NetworkReachability::NotReachable);
    }

    // One launch; the services have started when it returns true.
    bool Launch(Clock::time_point utc = T0) {
        auto settings = std::make_shared<Zarvex::Services::ServicesManagerSettings>();
        settings->registeredServices = Services();
        settings->initializeServicesOnAwake = false;
        clock = std::make_shared<Engine::SimulatedClockSource>(100'000'000, utc);  // 0.1 s a frame
        Tests::StartRegistryScene(settings, clock);
        registry = Zarvex::Services::ServicesManager::Instance();
        if (!registry) return false;
        Zarvex::Tasks::TasksExtensions::HandleBackgroundException(registry->InitServices());
        return RunUntil([&] { return registry->IsInitialized() && Ready(); });
    }
    void EndRun() {
        Engine::EngineLoop::Shutdown();
        registry = nullptr;
        Engine::PreferenceStore::CloseInstance();
        ASSERT_EQ(Engine::PreferenceStore::OpenInstance(DataFolder()),
                  Engine::PreferenceStore::OpenStatus::Ok);
    }

    Client* ClientOf() {
        return dynamic_cast<Client*>(Zarvex::Analytics::AnalyticsCenter::GetProvider(Client::NAME));
    }
    // The client's queue is open: PostInit found its collaborators.
    bool Ready() {
        auto* client = ClientOf();
        return client && !client->IsQueueLocked();
    }

    // Drains the main-thread queue; a frame of simulated time passes only while no request or
    // background job is in flight (unless timeRunsDuringRequests). Bounded in real time.
    bool RunUntil(const std::function<bool()>& done,
                  std::chrono::milliseconds limit = std::chrono::seconds(30)) {
        auto start = std::chrono::steady_clock::now();
        for (;;) {
            Engine::DrainMainThreadQueue();
            if (done()) return true;
            if (std::chrono::steady_clock::now() - start >= limit) return false;
            if (!timeRunsDuringRequests) {
                // Background work (the key file's read) ends before time moves on, as requests do.
                Engine::ThreadPool::WaitIdle();
                Engine::DrainMainThreadQueue();
                if (Engine::HttpRequest::InFlightCount() != 0) {
                    std::this_thread::sleep_for(std::chrono::microseconds(200));
                    continue;
                }
            }
            Engine::EngineLoop::RunFrame();
        }
    }
    // Simulated seconds, requests finishing as they come.
    void RunSeconds(double seconds) {
        const auto end =
            clock->UtcNow() + std::chrono::milliseconds(static_cast<std::int64_t>(seconds * 1000));
        RunUntil([&] { return clock->UtcNow() >= end; }, std::chrono::seconds(60));
    }

    void Send(const std::string& name, Zarvex::Analytics::AnalyticsParameters parameters = {}) {
        Zarvex::Analytics::AnalyticsCenter::SendEventInternal(name, 1, std::move(parameters));
    }
    // Every published event message, in publish order, without the hub's own events.
    std::vector<Engine::OrderedJson> PublishedMessages(const std::string& name = {}) {
        std::vector<Engine::OrderedJson> out;
        for (const auto& body : pubsub.Events())
            for (const auto& message : body["messages"])
                if (name.empty() || message["attributes"].value("name", "") == name) out.push_back(message);
        return out;
    }
    // Everything sent so far has reached the client (and is batched).
    bool Delivered() {
        return RunUntil([&] {
            auto* client = ClientOf();
            return client && Zarvex::Analytics::AnalyticsCenter::IsQueueOpen() &&
                   Zarvex::Analytics::AnalyticsCenter::QueuedCount() == 0 &&
                   Zarvex::Analytics::AnalyticsCenter::WaitingCount() == 0 && client->QueuedCount() == 0;
        });
    }
    // One batch pass, to its end.
    bool Flush() {
        auto* client = ClientOf();
        if (!client) return false;
        Engine::Task<> pass = client->FlushEvents();
        return RunUntil([&] { return pass.IsCompleted(); });
    }
    // Delivers, then passes until the store is empty (the start-up's own events published too).
    bool DrainStore() {
        return Delivered() && RunUntil([&] {
                   if (StoredBatchCount() == 0) return true;
                   Flush();
                   return StoredBatchCount() == 0;
               });
    }
    // The start's user properties are out and no request is in flight, so a status queued on
    // the Pub/Sub peer meets the next publish of the test and not that late message.
    bool Quiet() {
        return RunUntil([&] {
            return !pubsub.UserProperties().empty() && !ClientOf()->HasPendingUserProperties() &&
                   Engine::HttpRequest::InFlightCount() == 0;
        });
    }
    // A provider config of the client with its own timed-flush interval.
    void WriteClientConfig(int batchingIntervalInSec) {
        WriteOverlay(
            "Analytics/AnalyticsConfig.json",
            R"({"configurations":[{"type":"ZarlyticsConfig","name":"ZarlyticsClient","batchingIntervalInSec":)" +
                std::to_string(batchingIntervalInSec) + "}]}");
    }
    std::size_t StoredBatchCount() {
        auto* client = ClientOf();
        return client && client->EventBatcher() ? client->EventBatcher()->BatchIds().size() : 0;
    }
    int CountLines(const std::string& fragment) const {
        int n = 0;
        for (const auto& line : log.Lines())
            if (line.find(fragment) != std::string::npos) ++n;
        return n;
    }

    // Set by tests that hold a peer: the simulated clock then runs while requests wait.
    bool timeRunsDuringRequests = false;
    TestSupport::LogTranscript log;
    Fakes::TestServiceAccountKey key{KEY_PASSWORD};
    Fakes::FakeOAuthTokenServer oauth{key, EMAIL, SCOPE};
    Fakes::FakePubSubServer pubsub{PROJECT, [this](const std::string& token) { return oauth.Issued(token); }};
    std::shared_ptr<Engine::SimulatedClockSource> clock;
    Zarvex::Services::ServicesManager* registry = nullptr;
};
