/*
 * Measures when the splash screen hands over to the game scene: after its own minimum wait and
 * once the services are ready, whichever is later. Run builds a two-scene game on a simulated
 * clock and asks the splash to wait, while SlowService holds back the services manager for a
 * chosen time. A log listener notes the engine time of the SkipScene message, and InGame tells
 * when the second scene is active. The scene list and the manager's events are static, so they are
 * cleared around each run.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/EngineLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SimulatedClockSource.h"
#include "engine/core/Tasks.h"
#include "engine/core/Time.h"
#include "engine/reflection/TypeBuilder.h"
#include "foundation/FoundationTypes.h"
#include "foundation/services/IServiceAsync.h"
#include "foundation/services/ServiceInitializedEvent.h"
#include "foundation/services/ServicesManager.h"
#include "foundation/services/ServicesManagerEvents.h"
#include "foundation/services/ServicesManagerSettings.h"
#include "meta/MetaTypes.h"
#include "meta/splash/ZarvexSplashscreen.h"
#include "tests/foundation/LogTranscript.h"

namespace {

// A service whose start ends `Seconds` of game time after it began.
class SlowService : public Zarvex::Services::IServiceAsync {
public:
    // The service is named to the manager by type, so the test has no instance to configure. Set
    // this before Run, because Finish reads it when the service starts.
    static inline int Milliseconds = 0;

    // Finish isn't awaited: the caller gets IN_PROGRESS, and SUCCESS comes later through the
    // event.
    Zarvex::Services::ServiceStatus Init() override {
        Finish();
        return Zarvex::Services::ServiceStatus::IN_PROGRESS;
    }
    void ResetService() override {}
    int SubscribeOnInitialized(InitializedHandler handler) override {
        return _event.Subscribe(std::move(handler));
    }
    void UnsubscribeOnInitialized(int id) override { _event.Unsubscribe(id); }

    static void Register(Engine::TypeRegistry& registry) {
        // SetUp runs many times against the one main registry, so a repeated registration is
        // skipped.
        if (registry.Of<SlowService>()) return;
        registry.Class<SlowService>("Tests.SlowService").Implements<Zarvex::Services::IService>();
    }

private:
    Engine::Task<> Finish() {
        co_await Engine::Tasks::Delay(Milliseconds);
        _event.Raise(*this, Zarvex::Services::ServiceStatus::SUCCESS);
    }
    Zarvex::Services::ServiceInitializedEvent _event;
};

class Splash : public ::testing::Test {
protected:
    void SetUp() override {
        auto& registry = Engine::TypeRegistry::Main();
        Zarvex::RegisterFoundationTypes(registry);
        Zarvex::RegisterMetaTypes(registry);
        SlowService::Register(registry);
        Zarvex::Services::ServicesManagerEvents::Clear();
        _listener = Engine::Debug::AddListener(
            [this](Engine::LogType, const std::string& message, const std::string&) {
                // Only the first message counts; a later one can't move the recorded time.
                if (message == "SkipScene" && !skippedAt) skippedAt = Engine::Time::time();
            });
    }
    void TearDown() override {
        // The listener holds this fixture, so it must be gone before the fixture is.
        Engine::Debug::RemoveListener(_listener);
        Engine::EngineLoop::Shutdown();
        Engine::SceneManager::ClearSceneList();
        Zarvex::Services::ServicesManagerEvents::Clear();
    }
    // The first scene holds the splash, and the registry unless `withRegistry` is false.
    void Run(bool withRegistry) {
        auto settings = std::make_shared<Zarvex::Services::ServicesManagerSettings>();
        settings->registeredServices = {"Tests.SlowService"};
        Engine::SceneManager::ClearSceneList();
        // The scene list keeps this function after Run returns, so it captures the settings by
        // value and shares their ownership.
        Engine::SceneManager::RegisterScene(0, "First", [settings, withRegistry](Engine::Scene& scene) {
            if (withRegistry)
                Engine::GameObject::Create("ServicesManager", &scene)
                    ->AddComponent<Zarvex::Services::ServicesManager>(settings);
            Engine::GameObject::Create("ZarvexSplashscreen", &scene)
                ->AddComponent<Zarvex::ZarvexSplashscreen>();
        });
        Engine::SceneManager::RegisterScene(
            1, "Game", [](Engine::Scene& scene) { Engine::GameObject::Create("Game", &scene); });
        Engine::EngineLoop::Initialize(std::make_shared<Engine::SimulatedClockSource>());
        auto* splash = Engine::FindObjectOfType<Zarvex::ZarvexSplashscreen>();
        // Initialize has already loaded scene 0, so the splash must exist. A failure leaves only
        // Run, which is why callers check HasFatalFailure.
        ASSERT_TRUE(splash);
        splash->StartToWaitForServicesManager();
    }
    bool InGame() {
        Engine::Scene* active = Engine::SceneManager::GetActiveScene();
        return active && active->name() == "Game";
    }

    TestSupport::LogTranscript log;
    std::optional<float> skippedAt;

private:
    int _listener = 0;
};

// The next scene loads 1.2 s after the ask at the earliest, else as soon as the registry is done.
TEST_F(Splash, NextSceneAtTheLaterOfTheWaitAndTheRegistry) {
    struct Case {
        int serviceMilliseconds;
        float skipAt;
    };
    // A service of 500 ms is ready before the minimum wait ends, so 1.2 s decides; one of 3000 ms
    // outlasts it, so the skip comes at 3.0 s.
    for (const Case c : {Case{500, 1.2f}, Case{3000, 3.0f}}) {
        SCOPED_TRACE(c.serviceMilliseconds);
        skippedAt.reset();
        SlowService::Milliseconds = c.serviceMilliseconds;
        Run(true);
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(Engine::EngineLoop::RunFramesUntil([&] { return InGame(); }, 600));
        ASSERT_TRUE(skippedAt);
        // The tolerance is a little over two frames of 1/60 s.
        EXPECT_NEAR(*skippedAt, c.skipAt, 0.04f);
        // Each case needs a fresh engine. SetUp comes last so that the framework's own TearDown
        // finds a fixture to take down.
        TearDown();
        SetUp();
    }
}

// Without a registry the splash waits for the registry's event instead of failing.
TEST_F(Splash, WithoutARegistryItWaitsForTheEvent) {
    Run(false);
    ASSERT_FALSE(HasFatalFailure());
    // 300 frames are about 5 s, far beyond the minimum wait, so only the absent event can be
    // holding the splash.
    Engine::EngineLoop::RunFrames(300);
    EXPECT_FALSE(skippedAt);
    // Raised by hand, as no manager exists in this scene to do it.
    Zarvex::Services::ServicesManagerEvents::RaiseOnServicesInitialized();
    ASSERT_TRUE(Engine::EngineLoop::RunFramesUntil([&] { return InGame(); }, 60));
}

}  // namespace
