/*
 * Drives the services registry through an empty start, a missing-settings start, waits and resets,
 * then checks two task helpers on their own. The fixture's Run builds the settings in code, starts
 * a scene on a simulated clock and keeps the registry pointer that the tests query. Handlers meant
 * to see the start have to be added between SetUp, which clears them, and Run. Results come back
 * as statuses, event counters and the captured log.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/CancellationTokenSource.h"
#include "engine/core/EngineLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SimulatedClockSource.h"
#include "engine/core/Tasks.h"
#include "foundation/services/ServicesManager.h"
#include "foundation/services/ServicesManagerEvents.h"
#include "foundation/tasks/TasksExtensions.h"
#include "tests/foundation/LogTranscript.h"
#include "tests/foundation/RegistryScene.h"
#include "tests/foundation/TestServices.h"

using namespace Zarvex::Services;
using namespace Tests;
using Lines = std::vector<std::string>;

namespace {

// A registry built in code over a list of services, on the simulated clock.
class Registry : public ::testing::Test {
protected:
    // Passing false for initializeOnAwake leaves the services unstarted until InitServices is
    // called, which gives a test room to place waits first. The timeout is in seconds.
    void Run(std::vector<std::string> services, bool initializeOnAwake = true, int timeout = 10) {
        auto settings = std::make_shared<ServicesManagerSettings>();
        settings->registeredServices = std::move(services);
        settings->initializeServicesOnAwake = initializeOnAwake;
        settings->serviceInitTimeout = timeout;
        registry = StartRegistryScene(settings, std::make_shared<Engine::SimulatedClockSource>());
    }
    void SetUp() override {
        RegisterTestServiceTypes();
        // Event subscriptions are static and outlive a test. The handlers here capture test locals
        // by reference, so one left over from an earlier test would write to variables that are
        // gone.
        ServicesManagerEvents::Clear();
    }
    void TearDown() override {
        Engine::EngineLoop::Shutdown();
        Engine::SceneManager::ClearSceneList();
        ServicesManagerEvents::Clear();
    }
    template <class T>
    T* Raw() {
        // The second argument asks for the service even when it has not initialised with success;
        // without it, silent or throwing services could not be inspected. The cast gives null when
        // the object is not a T. Needs Run first, since registry is null until then.
        return dynamic_cast<T*>(registry->GetService(ServiceType::Of<T>(), true));
    }

    // Built with the fixture, so it is already listening when SetUp runs. Take hands over the
    // lines gathered so far and leaves the transcript empty.
    TestSupport::LogTranscript log;
    ServicesManager* registry = nullptr;
};

TEST_F(Registry, EmptyListInitialisesDuringCreation) {
    int instantiated = 0;
    // Added before Run because the event fires while the registry is being created.
    ServicesManagerEvents::AddOnServicesInstantiated("k", [&] { ++instantiated; });
    Run({});
    EXPECT_TRUE(registry->IsInstantiated());
    EXPECT_TRUE(registry->IsInitialized());
    EXPECT_EQ(instantiated, 1);
    int late = 0;
    ServicesManagerEvents::AddOnServicesInitialized("late", [&] { ++late; });  // runs at once, not kept
    EXPECT_EQ(late, 1);
    EXPECT_EQ(registry->GetServiceStatus<InstantService>(), ServiceStatus::UNKNOWN);
    EXPECT_EQ(log.Take(),
              (Lines{"error: [ServicesManager] Failed to get service 'Tests.InstantService' status, "
                     "ServicesManager is not yet ready to provide services' statuses."}));
}

TEST_F(Registry, MissingSettingsAndSecondRegistry) {
    // The scene is built by hand here because Run would hand the registry a settings object. The
    // fixture's registry pointer stays null in this test, so Raw cannot be used.
    Engine::SceneManager::ClearSceneList();
    Engine::SceneManager::RegisterScene(0, "First", [](Engine::Scene& scene) {
        Engine::GameObject::Create("A", &scene)->AddComponent<ServicesManager>();
    });
    RegisterTestServiceTypes();
    Engine::EngineLoop::Initialize(std::make_shared<Engine::SimulatedClockSource>());
    ServicesManager* first = ServicesManager::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->IsInitialized());
    // The second registry gets settings of its own, so the one line it adds to the log is the
    // orphan warning and not another missing-settings error.
    Engine::GameObject::Create("B")->AddComponent<ServicesManager>(
        std::make_shared<ServicesManagerSettings>());
    Engine::EngineLoop::RunFrame();
    EXPECT_EQ(ServicesManager::Instance(), first);
    EXPECT_EQ(log.Take(),
              (Lines{"error: No ServicesManagerSettings reference in _settings found in ServicesManager! "
                     "Creating an empty one for this session...",
                     "warning: [ServicesManager] Orphan instance has been destroyed"}));
}

TEST_F(Registry, WaitsWithAndWithoutToken) {
    // With the start held back, both services are still unsettled when the waits below are placed.
    Run({"Tests.AsyncService", "Tests.InstantService"}, false);
    auto first = registry->WaitForService<AsyncService>();
    EXPECT_TRUE(first == registry->WaitForService<AsyncService>());  // one task per start
    Engine::CancellationTokenSource cancelled;
    cancelled.Cancel();
    auto withToken = registry->WaitForService<AsyncService>(cancelled.Token());
    auto both =
        registry->WaitForServices({ServiceType::Of<InstantService>(), ServiceType::Of<AsyncService>()});
    // Nothing awaits the start task, so it is handed to the background handler, which sends a
    // failure to the log instead of losing it.
    Zarvex::Tasks::TasksExtensions::HandleBackgroundException(registry->InitServices());
    EXPECT_FALSE(withToken.IsCompleted());  // the token does not end the wait early
    // AsyncService answers after 3 simulated seconds, about 180 frames at 60 per second, so 1000
    // frames leave ample room.
    ASSERT_TRUE(Engine::EngineLoop::RunFramesUntil([&] { return registry->IsInitialized(); }, 1000));
    EXPECT_EQ(first.Result(), ServiceStatus::SUCCESS);
    // Same service and same start as the first wait, yet this one ends cancelled: the token is
    // looked at once the service settles, and it then replaces the result.
    EXPECT_TRUE(withToken.IsCanceled());
    EXPECT_EQ(both.Result(), (std::vector<ServiceStatus>{ServiceStatus::SUCCESS, ServiceStatus::SUCCESS}));
    // Settled entries answer at once, whatever the token.
    auto settled = registry->WaitForService<AsyncService>(cancelled.Token());
    ASSERT_TRUE(settled.IsCompletedSuccessfully());
    EXPECT_EQ(settled.Result(), ServiceStatus::SUCCESS);
    // A type outside the registry gets an answer without any frame being run, so such a wait
    // cannot hang.
    EXPECT_EQ(registry->WaitForService<NotRegistered>().Result(), ServiceStatus::UNKNOWN);
}

TEST_F(Registry, ResetCancelsWaitersAndResetsTheChosenEntries) {
    // Services start one after another in list order. The silent one sits second and never
    // reports, so the start stays open and its waiter can only be released by a reset.
    Run({"Tests.InstantService", "Tests.SilentService", "Tests.ThrowingService"}, true, -1);
    auto pending = registry->WaitForService<SilentService>();
    EXPECT_FALSE(registry->IsInitialized());
    int resets = 0, sessions = 0, plain = 0;
    ServicesManagerEvents::AddOnServicesReset("k", [&] { ++resets; });
    ServicesManagerEvents::AddOnForceNewSession("k", [&] { ++sessions; });
    // A second way to subscribe, which returns an id for removal instead of taking a key. Both
    // channels fire on each reset, so resets and plain end equal at 2.
    int id = ServicesManager::AddOnServicesReset([&] { ++plain; });

    std::vector<IService*> only{Raw<InstantService>()};
    // A reset limited to one entry: the others keep their state, and a waiter on another entry
    // stays pending.
    registry->ResetServices(&only, false, false);
    EXPECT_EQ(Raw<InstantService>()->resets, 1);
    EXPECT_EQ(Raw<SilentService>()->resets, 0);
    EXPECT_EQ(registry->GetServiceStatus<InstantService>(), ServiceStatus::NOT_STARTED);
    EXPECT_FALSE(pending.IsCompleted());

    registry->ResetAllServices();  // drops the silent entry's source: its waiter must not hang
    EXPECT_TRUE(pending.IsCanceled());
    EXPECT_EQ(Raw<SilentService>()->resets, 1);
    EXPECT_EQ(Raw<ThrowingService>()->resets, 1);
    EXPECT_EQ(resets, 2);
    // Two resets but one new session, so a reset does not by itself start a session.
    EXPECT_EQ(sessions, 1);
    EXPECT_EQ(plain, 2);
    EXPECT_EQ(ServicesManager::InitProgress(), 0.0f);
    // Removed by id because the handler refers to a local of this test.
    ServicesManager::RemoveOnServicesReset(id);
}

TEST(TasksExtensions, BackgroundFailuresReachTheExceptionChannelOnce) {
    TestSupport::LogTranscript log;
    Engine::TaskCompletionSource<int> ok, failed, cancelled;
    // The handlers are attached while the tasks are still pending, and the empty second argument
    // selects the default, which logs. Of the three outcomes only the failure produces a line;
    // success and cancellation stay silent.
    for (auto* source : {&ok, &failed, &cancelled})
        Zarvex::Tasks::TasksExtensions::HandleBackgroundException(source->GetTask(), {});
    ok.SetResult(1);
    cancelled.SetCanceled();
    failed.SetException(std::make_exception_ptr(std::runtime_error("lost save")));
    // A null task has no exception to show, so the fallback text is logged.
    Zarvex::Tasks::TasksExtensions::LogTaskException(nullptr);
    int seen = 0;
    Engine::TaskCompletionSource<> custom;
    // A custom handler takes the place of the logging: seen becomes 1 and "x" does not appear in
    // the transcript.
    Zarvex::Tasks::TasksExtensions::HandleBackgroundException(custom.GetTask(),
                                                              [&](const Engine::TaskBase&) { ++seen; });
    custom.SetException(std::make_exception_ptr(std::runtime_error("x")));
    EXPECT_EQ(seen, 1);
    EXPECT_EQ(log.Take(), (Lines{"exception: lost save", "exception: Unknown background exception"}));
}

TEST(TasksExtensions, WaitUntilConditionIsTrue) {
    using Zarvex::Tasks::RESPONSE_TYPE;
    // The polling needs a running loop, and there is no fixture here, so the test starts the
    // engine and shuts it down itself.
    Engine::EngineLoop::Initialize(std::make_shared<Engine::SimulatedClockSource>());
    Engine::CancellationTokenSource cancelled;
    cancelled.Cancel();
    auto holds =
        Zarvex::Tasks::TasksExtensions::WaitUntilConditionIsTrue([] { return true; }, 25, cancelled.Token());
    EXPECT_EQ(holds.Result(), RESPONSE_TYPE::SUCCEED);  // the condition wins over the token
    auto refused =
        Zarvex::Tasks::TasksExtensions::WaitUntilConditionIsTrue([] { return false; }, 25, cancelled.Token());
    // A token cancelled before the call gives a completed task with the value CANCELLED, unlike a
    // cancellation during the wait, checked at the end, which cancels the task itself.
    EXPECT_EQ(refused.Result(), RESPONSE_TYPE::CANCELLED);

    int checks = 0;
    bool ready = false;
    // The first check happens at once and the next after 250 ms. Twenty frames of 1/60 s make
    // about 333 ms, so two checks have run and the third, due near 500 ms, has not.
    auto polled = Zarvex::Tasks::TasksExtensions::WaitUntilConditionIsTrue(
        [&] {
            ++checks;
            return ready;
        },
        250);
    Engine::EngineLoop::RunFrames(20);  // a third of a second: the second check has run
    EXPECT_EQ(checks, 2);
    ready = true;
    ASSERT_TRUE(Engine::EngineLoop::RunFramesUntil([&] { return polled.IsCompleted(); }, 100));
    EXPECT_EQ(polled.Result(), RESPONSE_TYPE::SUCCEED);

    Engine::CancellationTokenSource later;
    auto stopped =
        Zarvex::Tasks::TasksExtensions::WaitUntilConditionIsTrue([] { return false; }, 0, later.Token());
    Engine::EngineLoop::RunFrames(3);  // a period of 0 polls once a frame instead of spinning
    later.Cancel();
    // The poll notices the cancellation on a later frame, so the loop has to move on before the
    // task is checked.
    Engine::EngineLoop::RunFrames(2);
    EXPECT_TRUE(stopped.IsCanceled());
    Engine::EngineLoop::Shutdown();
}

}  // namespace
