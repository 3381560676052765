/*
 * Starts the registry from a JSON settings asset that lists services with every outcome under
 * test, and compares statuses, timings, lookups and the exact log, with verbose logging on and
 * off. RegistryRun prepares the asset and the scene, Start subscribes the handlers and launches
 * the engine, and RunUntil turns frames until a condition holds. That order matters, because the
 * scene builder reads the asset and creates the registry while the engine starts. A separate test
 * loads the start-order asset and checks the service attribute and version strings.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/core/EngineLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SimulatedClockSource.h"
#include "engine/reflection/Resources.h"
#include "foundation/dates/DateUtilitiesVersion.h"
#include "foundation/services/ServiceAttribute.h"
#include "foundation/services/ServicesInitOrder.h"
#include "foundation/services/ServicesManager.h"
#include "foundation/services/ServicesManagerEvents.h"
#include "foundation/services/ServicesmanagerVersion.h"
#include "tests/foundation/LogTranscript.h"
#include "tests/foundation/TestServices.h"

using namespace Zarvex::Services;
using namespace Tests;
using Lines = std::vector<std::string>;

namespace {

// One start-up of the first scene on the simulated clock, over a settings asset in a temp
// content folder and a scene that already holds one component service.
class RegistryRun {
public:
    // Only prepares the run: the builder registered below executes when the scene loads, so the
    // settings file, content root and type registrations must all be in place before Start.
    explicit RegistryRun(const std::string& settingsJson, bool withSceneService = true) {
        RegisterTestServiceTypes();
        ServicesManagerEvents::Clear();
        // The object's address is part of the name, so two runs alive in one process get different
        // folders.
        _root = std::filesystem::temp_directory_path() /
                ("services-test-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                 std::to_string(reinterpret_cast<std::uintptr_t>(this)));
        std::filesystem::create_directories(_root / "Resources/ServicesManager");
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before anything can load it.
        std::ofstream(_root / "Resources/ServicesManager/ServicesManagerSettings.json") << settingsJson;
        // Each run uses the same resource path, so a cached asset from an earlier run would
        // otherwise be returned in place of this one.
        Engine::Resources::ClearCache();
        Engine::Resources::SetContentRoot(_root);

        Engine::SceneManager::ClearSceneList();
        Engine::SceneManager::RegisterScene(0, "First", [withSceneService](Engine::Scene& scene) {
            // Created ahead of the registry, so the component already exists when the registry
            // looks for it. The log then says "Found component" for this service instead of
            // "Created class".
            if (withSceneService)
                Engine::GameObject::Create("SceneService", &scene)->AddComponent<SceneService>();
            auto settings =
                Engine::Resources::Load<ServicesManagerSettings>(ServicesManagerSettings::PATH_IN_RESOURCES);
            Engine::GameObject::Create("ServicesManager", &scene)->AddComponent<ServicesManager>(settings);
        });
    }
    ~RegistryRun() {
        Engine::EngineLoop::Shutdown();
        Engine::SceneManager::ClearSceneList();
        // The handlers added by Start capture this object, so they have to go before it does.
        ServicesManagerEvents::Clear();
        Engine::Resources::ClearCache();
        std::filesystem::remove_all(_root);
    }
    // Subscribes before the engine starts, because the scene loads and the services are
    // instantiated inside Initialize; a handler added afterwards would miss the moment between
    // instantiation and initialisation. An empty handler is not registered.
    void Start(ServicesManagerEvents::Handler onInstantiated = {}) {
        if (onInstantiated)
            ServicesManagerEvents::AddOnServicesInstantiated("test", std::move(onInstantiated));
        // Subscribed twice under one key: held once.
        ServicesManagerEvents::AddOnServicesInitialized("test", [this] { ++initializedEvents; });
        ServicesManagerEvents::AddOnServicesInitialized("test", [this] { ++initializedEvents; });
        Engine::EngineLoop::Initialize(std::make_shared<Engine::SimulatedClockSource>());
    }
    // The worker-thread service takes real time while frames race ahead: past the first
    // 20000 frames, give it a millisecond per frame, up to 20 s of real time.
    bool RunUntil(const std::function<bool()>& done) {
        // 20000 frames are about 333 simulated seconds, far beyond the 10 s time-out, so whatever
        // depends on the simulated clock alone has settled by then.
        if (Engine::EngineLoop::RunFramesUntil(done, 20000)) return true;
        // Measured on the real clock, since the simulated one says nothing about how long the
        // worker thread has been running.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        // The condition is tested before the deadline, so a result that arrives with the last
        // frame still counts.
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            Engine::EngineLoop::RunFrame();
        }
        return true;
    }

    template <class T>
    T* Service() {
        // Passing true also returns services that failed, which the test has to inspect. Valid
        // only after Start, when the registry instance exists.
        return dynamic_cast<T*>(ServicesManager::Instance()->GetService(ServiceType::Of<T>(), true));
    }

    int initializedEvents = 0;

private:
    std::filesystem::path _root;
};

// Thirteen entries give eleven services: Tests.NoSuchService yields none and the second
// Tests.InstantService is dropped as a duplicate. DependentService is listed ahead of the
// DependencyService it needs, so the start has to pull that one forward. The %s is filled in by
// EveryKindOfStart.
const char* kEveryKindOfStart = R"({
  "enableLogs": %s,
  "serviceInitTimeout": 10,
  "registeredServices": [
    "Tests.InstantService", "Tests.AsyncService", "Tests.AwaitedService", "Tests.SilentService",
    "Tests.FlipFlopService", "Tests.DependentService", "Tests.DependencyService", "Tests.CycleA", "Tests.CycleB",
    "Tests.ThrowingService", "Tests.NoSuchService", "Tests.SceneService", "Tests.InstantService"
  ]
})";

std::string EveryKindOfStart(bool enableLogs) {
    std::string text = kEveryKindOfStart;
    // Replaces the two characters of the placeholder. The template must contain it: otherwise find
    // returns npos and replace throws std::out_of_range.
    text.replace(text.find("%s"), 2, enableLogs ? "true" : "false");
    return text;
}

// What remains with verbose logging off: warnings, errors and exceptions, in the same order as in
// the verbose list. One warning is missing here, the one about the unregistered dependency
// Tests.NotRegistered, which is written only when logs are on. CycleB's failure appears twice,
// first as a dependency of CycleA and again on its own turn in the list.
const Lines kQuietTranscript = {
    "warning: [ServicesManager] Service warning: Type Tests.InstantService is listed more than once in "
    "registeredServices; it is created once.",
    "error: [ServicesManager] Service error: Init timed out for service of type Tests.SilentService after "
    "$10 seconds.",
    "error: [ServicesManager] Service error: Failed to Init service of type Tests.SilentService.",
    "error: [ServicesManager] Service error: Failed to Init service of type Tests.FlipFlopService.",
    "error: [ServicesManager] Service error: Dependency cycle Tests.CycleA -> Tests.CycleB -> Tests.CycleA; "
    "service "
    "Tests.CycleB closes it and fails.",
    "error: [ServicesManager] Service error: Failed to Init service of type Tests.CycleB.",
    "warning: [ServicesManager] Service warning: Trying to initialize this service more than once : "
    "Tests.CycleB",
    "error: [ServicesManager] Service error: Failed to Init service of type Tests.CycleB.",
    "exception: [ServicesManager] Service error: Init of service of type Tests.ThrowingService threw: init "
    "exploded",
    "error: [ServicesManager] Service error: Failed to Init service of type Tests.ThrowingService.",
};

// All creation lines come before the first initialisation line, so every service exists before any
// is started. DependencyService is started inside DependentService's turn, and its own turn then
// just reports that it is already initialised. In the cycle, CycleA starts CycleB, which leads
// back to CycleA, so CycleB fails; CycleA still succeeds, as a failed or unregistered dependency
// does not fail the service that asked for it.
const Lines kVerboseTranscript = {
    "info: [ServicesManager] Created class of type Tests.InstantService.",
    "info: [ServicesManager] Created class of type Tests.AsyncService.",
    "info: [ServicesManager] Created class of type Tests.AwaitedService.",
    "info: [ServicesManager] Created class of type Tests.SilentService.",
    "info: [ServicesManager] Created class of type Tests.FlipFlopService.",
    "info: [ServicesManager] Created class of type Tests.DependentService.",
    "info: [ServicesManager] Created class of type Tests.DependencyService.",
    "info: [ServicesManager] Created class of type Tests.CycleA.",
    "info: [ServicesManager] Created class of type Tests.CycleB.",
    "info: [ServicesManager] Created class of type Tests.ThrowingService.",
    "info: [ServicesManager] Found component of type Tests.SceneService.",
    "warning: [ServicesManager] Service warning: Type Tests.InstantService is listed more than once in "
    "registeredServices; it is created once.",
    "info: [ServicesManager] Initializing Service Tests.InstantService...",
    "info: [ServicesManager] Service Tests.InstantService Init with success.",
    "info: [ServicesManager] Initializing Service Tests.AsyncService...",
    "info: [ServicesManager] Service Tests.AsyncService Init with success.",
    "info: [ServicesManager] Initializing Service Tests.AwaitedService...",
    "info: [ServicesManager] Service Tests.AwaitedService Init with success.",
    "info: [ServicesManager] Initializing Service Tests.SilentService...",
    "error: [ServicesManager] Service error: Init timed out for service of type Tests.SilentService after "
    "$10 seconds.",
    "error: [ServicesManager] Service error: Failed to Init service of type Tests.SilentService.",
    "info: [ServicesManager] Initializing Service Tests.FlipFlopService...",
    "error: [ServicesManager] Service error: Failed to Init service of type Tests.FlipFlopService.",
    "info: [ServicesManager] Initializing Service Tests.DependentService...",
    "info: [ServicesManager] Initializing Dependencies for Service Tests.DependentService...",
    "info: [ServicesManager] Initializing Service Tests.DependencyService...",
    "info: [ServicesManager] Service Tests.DependencyService Init with success.",
    "warning: [ServicesManager] Service warning: Could not find the type Tests.NotRegistered in the services "
    "map and "
    "it's a dependency of Tests.DependentService...",
    "info: [ServicesManager] Initialized Dependencies for Service Tests.DependentService...",
    "info: [ServicesManager] Service Tests.DependentService Init with success.",
    "info: [ServicesManager] Initializing Service Tests.DependencyService...",
    "info: [ServicesManager] Service Tests.DependencyService already initialized with success.",
    "info: [ServicesManager] Initializing Service Tests.CycleA...",
    "info: [ServicesManager] Initializing Dependencies for Service Tests.CycleA...",
    "info: [ServicesManager] Initializing Service Tests.CycleB...",
    "info: [ServicesManager] Initializing Dependencies for Service Tests.CycleB...",
    "error: [ServicesManager] Service error: Dependency cycle Tests.CycleA -> Tests.CycleB -> Tests.CycleA; "
    "service "
    "Tests.CycleB closes it and fails.",
    "info: [ServicesManager] Initialized Dependencies for Service Tests.CycleB...",
    "error: [ServicesManager] Service error: Failed to Init service of type Tests.CycleB.",
    "info: [ServicesManager] Initialized Dependencies for Service Tests.CycleA...",
    "info: [ServicesManager] Service Tests.CycleA Init with success.",
    "info: [ServicesManager] Initializing Service Tests.CycleB...",
    "warning: [ServicesManager] Service warning: Trying to initialize this service more than once : "
    "Tests.CycleB",
    "error: [ServicesManager] Service error: Failed to Init service of type Tests.CycleB.",
    "info: [ServicesManager] Initializing Service Tests.ThrowingService...",
    "exception: [ServicesManager] Service error: Init of service of type Tests.ThrowingService threw: init "
    "exploded",
    "error: [ServicesManager] Service error: Failed to Init service of type Tests.ThrowingService.",
    "info: [ServicesManager] Initializing Service Tests.SceneService...",
    "info: [ServicesManager] Service Tests.SceneService Init with success.",
};

class EveryKindOfStartTest : public ::testing::TestWithParam<bool> {};

TEST_P(EveryKindOfStartTest, StatusesEventAndTranscript) {
    const bool enableLogs = GetParam();
    // Declared before the run and therefore destroyed after it, so it listens from before the
    // first registration until the engine has shut down.
    TestSupport::LogTranscript log;
    RegistryRun run(EveryKindOfStart(enableLogs));
    // A waiter that asks before the start begins gets that start's result.
    double silentEndedAt = -1;
    // Lives outside the handler because the handler fills it during Start while the checks read it
    // at the end.
    Engine::Task<ServiceStatus> silentWait;
    run.Start([&] {
        silentWait = ServicesManager::Instance()->WaitForService<SilentService>();
        // Records the simulated time at which the wait ends, for the comparison with the 10 s
        // time-out below.
        silentWait.OnCompleted([&] { silentEndedAt = Engine::Time::realtimeSinceStartup(); });
    });
    ServicesManager* registry = ServicesManager::Instance();
    ASSERT_NE(registry, nullptr);
    EXPECT_TRUE(registry->IsInstantiated());

    // Initialisation alone is not enough to wait for: the flag means FlipFlopService has finished
    // its second report, so the FAILURE expected below is read after that and shows the first
    // outcome was kept.
    ASSERT_TRUE(run.RunUntil(
        [&] { return registry->IsInitialized() && run.Service<FlipFlopService>()->secondReportDone; }));
    EXPECT_EQ(run.initializedEvents, 1);
    // Progress counts settled services, not successful ones: it reaches 1 although four of the
    // eleven failed.
    EXPECT_EQ(ServicesManager::InitProgress(), 1.0f);
    EXPECT_EQ(log.Take(), enableLogs ? kVerboseTranscript : kQuietTranscript);

    struct Expected {
        ServiceType type;
        ServiceStatus status;
    };
    // Listed in the order of the settings asset, because the loop below compares position by
    // position with Services().
    const Expected expected[] = {
        {ServiceType::Of<InstantService>(), ServiceStatus::SUCCESS},
        {ServiceType::Of<AsyncService>(), ServiceStatus::SUCCESS},
        {ServiceType::Of<AwaitedService>(), ServiceStatus::SUCCESS},
        {ServiceType::Of<SilentService>(), ServiceStatus::FAILURE},
        {ServiceType::Of<FlipFlopService>(), ServiceStatus::FAILURE},
        {ServiceType::Of<DependentService>(), ServiceStatus::SUCCESS},
        {ServiceType::Of<DependencyService>(), ServiceStatus::SUCCESS},
        {ServiceType::Of<CycleA>(), ServiceStatus::SUCCESS},
        {ServiceType::Of<CycleB>(), ServiceStatus::FAILURE},
        {ServiceType::Of<ThrowingService>(), ServiceStatus::FAILURE},
        {ServiceType::Of<SceneService>(), ServiceStatus::SUCCESS},
    };
    // Fatal on a mismatch, as the loop would otherwise index past the end of a shorter list.
    ASSERT_EQ(registry->Services().size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(registry->Services()[i]->type, expected[i].type.info) << i;
        EXPECT_EQ(registry->GetServiceStatus(expected[i].type), expected[i].status) << expected[i].type.name;
    }
    // The transcript was emptied above, so this shows that reading statuses logs nothing once the
    // registry is ready.
    EXPECT_TRUE(log.Take().empty());

    // Timings on the simulated clock: the late answer after 3 s, the time-out after exactly 10 s
    // (to within the frame in which the timer is checked).
    auto* async = run.Service<AsyncService>();
    // An answer can only be noticed on a frame, so it may be up to 1/60 s late; the extra 1e-6
    // absorbs rounding.
    EXPECT_NEAR(async->reportedAt - async->initAt, 3.0, 1.0 / 60 + 1e-6);
    auto* silent = run.Service<SilentService>();
    // The time-out does not lead to a second attempt.
    EXPECT_EQ(silent->inits, 1);
    // A time-out reaches the waiter as an ordinary FAILURE result, not as a cancelled or faulted
    // task.
    ASSERT_TRUE(silentWait.IsCompletedSuccessfully());
    EXPECT_EQ(silentWait.Result(), ServiceStatus::FAILURE);
    // The wait has to last from 10 s to just under 10.0167 s: never short of the time-out, and at
    // most one frame over.
    EXPECT_GE(silentEndedAt - silent->initAt, 10.0 - 1e-9);
    EXPECT_LT(silentEndedAt - silent->initAt, 10.0 + 1.0 / 60 + 1e-6);
    auto* awaited = run.Service<AwaitedService>();
    EXPECT_EQ(awaited->inits, 1);  // through AsyncInit alone
    EXPECT_FALSE(awaited->subscribed);
    // A default-constructed id stands for no thread, so this first shows that the work recorded a
    // thread at all; the next line shows it was not the main one.
    EXPECT_NE(awaited->workedOn, std::thread::id());
    EXPECT_NE(awaited->workedOn, std::this_thread::get_id());
    EXPECT_EQ(run.Service<InstantService>()->inits, 1);  // listed twice, created and started once

    // What GetService hands out.
    EXPECT_EQ(registry->GetService<InstantService>(), run.Service<InstantService>());
    // The registry hands out the component already in the scene, not a second copy.
    EXPECT_EQ(registry->GetService<SceneService>(), Engine::FindObjectOfType<SceneService>());
    EXPECT_TRUE(log.Take().empty());
    // By default a service that did not initialise with success is withheld and an error is
    // logged. Passing true, as for FlipFlopService below, returns it and logs nothing.
    EXPECT_EQ(registry->GetService<SilentService>(), nullptr);
    EXPECT_EQ(registry->GetService<FlipFlopService>(), nullptr);
    EXPECT_NE(registry->GetService<FlipFlopService>(true), nullptr);
    EXPECT_EQ(registry->GetService<NotRegistered>(), nullptr);
    // The failed services give one line each. The unregistered type gives two, or three with logs
    // on, when the list of available services comes between them.
    Lines expectedLookups = {
        "error: [ServicesManager] Failed to get service 'Tests.SilentService', it's not initialized yet!",
        "error: [ServicesManager] Failed to get service 'Tests.FlipFlopService', it's not initialized yet!",
        "error: [ServicesManager] Type 'Tests.NotRegistered' is not a service.",
    };
    if (enableLogs) {
        // The list names all registered services in order, including those that failed to
        // initialise.
        expectedLookups.push_back(
            "error: [ServicesManager] Available services are : \nTests.InstantService\nTests.AsyncService\n"
            "Tests.AwaitedService\nTests.SilentService\nTests.FlipFlopService\nTests.DependentService\n"
            "Tests.DependencyService\nTests.CycleA\nTests.CycleB\nTests.ThrowingService\nTests.SceneService");
    }
    expectedLookups.push_back(
        "error: [ServicesManager] Failed to get service 'Tests.NotRegistered', it's not initialized yet!");
    EXPECT_EQ(log.Take(), expectedLookups);
}

// Runs the test once with logs off and once with logs on, named so that the failing variant can be
// read from the test name.
INSTANTIATE_TEST_SUITE_P(EnableLogs, EveryKindOfStartTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "LogsOn" : "LogsOff"; });

// The authoring types load as any asset and carry what the start-order tooling reads.
TEST(ServicesAuthoring, InitOrderAssetMarkerAndVersions) {
    RegisterTestServiceTypes();
    // The process id keeps test processes running at the same time out of each other's folders.
    auto root = std::filesystem::temp_directory_path() /
                ("services-authoring-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                 "-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "Resources/ServicesManager");
    std::ofstream(root / "Resources/ServicesManager/ServicesInitOrder.json")
        << R"({"servicesAssemblyNames": ["Zarvex.Foundation", "Zarvex.PlayerData"]})";
    Engine::Resources::ClearCache();
    Engine::Resources::SetContentRoot(root);
    // The path is relative to the Resources folder and leaves out the .json extension.
    auto order = Engine::Resources::Load<ServicesInitOrder>("ServicesManager/ServicesInitOrder");
    ASSERT_NE(order, nullptr);
    EXPECT_EQ(order->servicesAssemblyNames, (Lines{"Zarvex.Foundation", "Zarvex.PlayerData"}));
    Engine::Resources::ClearCache();
    // No fixture restores the content root here, so the test puts the shipped one back before
    // deleting its own folder; later tests would otherwise look in a folder that is gone.
    Engine::Resources::SetContentRoot(TRAVOR_CONTENT_DIR);
    std::filesystem::remove_all(root);

    Engine::Attribute marker = ServiceAttribute(3).AsAttribute();
    EXPECT_EQ(marker.TypeName, ServiceAttribute::TypeName);
    // The second argument is the fallback for a missing name. Getting 3 and not -1 proves that the
    // attribute carries InitOrder under that name.
    EXPECT_EQ(marker.Arg("InitOrder", -1), 3);
    EXPECT_EQ(ServiceAttribute().InitOrder, 0);
    EXPECT_STREQ(ServicesmanagerVersion::Version, "2.8.0");
    EXPECT_STREQ(Zarvex::Dates::DateUtilitiesVersion::Version, "2.8.0");
}

}  // namespace
