/*
 * Pins how a scene singleton finds its instance: made on demand, adopted from the scene, answered
 * with an error when there are two, or refused once quitting has begun. Each test gets a fresh
 * engine loop on a simulated clock and an empty scene, places components or not, then calls
 * Instance() and compares both the pointer and the log lines. The singleton's reference and its
 * quit flag outlive a single call, so tests reset them with SetInstance(nullptr) or by restarting
 * the loop. Destruction completes at the end of a frame, hence the RunFrame calls.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/EngineLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SimulatedClockSource.h"
#include "engine/reflection/TypeBuilder.h"
#include "game/common/SceneSingleton.h"
#include "tests/foundation/LogTranscript.h"

namespace {

class FlagsHolder : public Game::SceneSingleton<FlagsHolder> {
public:
    int created = 0;
    void OnCreate() override {
        // The base call is what registers a placed component as the instance. Without it
        // Instance() would have to search the scene and would log a line.
        SceneSingleton::OnCreate();
        ++created;
    }
};

using Lines = std::vector<std::string>;

class SceneSingletons : public ::testing::Test {
protected:
    void SetUp() override {
        auto& registry = Engine::TypeRegistry::Main();
        // SetUp runs before every test but the registry is shared by them, so the type is
        // registered just the first time.
        if (!registry.Of<FlagsHolder>()) registry.Class<FlagsHolder>("FlagsHolder").Component();
        Engine::SceneManager::ClearSceneList();
        Engine::EngineLoop::Initialize(std::make_shared<Engine::SimulatedClockSource>());
        scene = &Engine::SceneManager::CreateScene("Race");
        // Drops whatever setup logged, so that the next Take() returns the test's own lines.
        log.Take();
    }
    void TearDown() override { Engine::EngineLoop::Shutdown(); }

    // Gives a test a second run in its own body. The scene pointer must be renewed here because
    // Place() creates its objects in it.
    void EngineLoopRestart() {
        Engine::EngineLoop::Shutdown();
        Engine::EngineLoop::Initialize(std::make_shared<Engine::SimulatedClockSource>());
        scene = &Engine::SceneManager::CreateScene("Race");
    }
    FlagsHolder* Place(const std::string& name) {
        return Engine::GameObject::Create(name, scene)->AddComponent<FlagsHolder>();
    }
    // An object counts as kept when its scene is the DontDestroyOnLoad one, compared by address.
    static bool Kept(const Engine::Component* c) {
        return c->gameObject()->scene() == &Engine::SceneManager::DontDestroyOnLoadScene();
    }

    Engine::Scene* scene = nullptr;
    TestSupport::LogTranscript log;
};

TEST_F(SceneSingletons, CreatesOnceOnAnObjectKeptAcrossLoads) {
    FlagsHolder* first = FlagsHolder::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->gameObject()->name(), "~FlagsHolder");
    EXPECT_TRUE(Kept(first));
    EXPECT_EQ(first->created, 1);
    EXPECT_EQ(log.Take(),
              (Lines{"info: [SceneSingleton] An instance of FlagsHolder is needed in the scene, so "
                     "'~FlagsHolder (GameObject)' was created with DontDestroyOnLoad."}));

    // The second call must answer from the stored reference: same pointer, no log line, and still
    // one object.
    EXPECT_EQ(FlagsHolder::Instance(), first);
    EXPECT_TRUE(log.Take().empty());
    EXPECT_EQ(Engine::FindObjectsOfType<FlagsHolder>().size(), 1u);
}

TEST_F(SceneSingletons, UsesThePlacedOneAndKeepsIt) {
    FlagsHolder* placed = Place("Flags");
    EXPECT_EQ(FlagsHolder::Instance(), placed);  // registered by its own creation: no line
    EXPECT_TRUE(log.Take().empty());

    // Forgetting the reference forces the next call to search the scene. That path, unlike
    // registration on creation, moves the object to the kept scene and logs its name.
    FlagsHolder::SetInstance(nullptr);
    EXPECT_EQ(FlagsHolder::Instance(), placed);
    EXPECT_TRUE(Kept(placed));
    EXPECT_EQ(log.Take(), (Lines{"info: [SceneSingleton] Using instance already created: Flags"}));
}

TEST_F(SceneSingletons, ReportsDuplicatesAndAnswersOneOfThem) {
    FlagsHolder* a = Place("A");
    FlagsHolder* b = Place("B");
    FlagsHolder::SetInstance(nullptr);
    FlagsHolder* answer = FlagsHolder::Instance();
    EXPECT_TRUE(answer == a || answer == b);
    // With duplicates the answer stays in its own scene, and the count below shows that neither
    // object is destroyed.
    EXPECT_FALSE(Kept(answer));
    EXPECT_EQ(log.Take(),
              (Lines{"error: [SceneSingleton] Something went really wrong  - there should never be more "
                     "than 1 singleton! Reopenning the scene might fix it."}));
    EXPECT_EQ(Engine::FindObjectsOfType<FlagsHolder>().size(), 2u);
}

TEST_F(SceneSingletons, AnswersNothingOnceQuittingBegan) {
    struct Case {
        const char* how;
        bool byQuit;
    };
    for (const Case& c : {Case{"kept instance destroyed", false}, Case{"application quit", true}}) {
        SCOPED_TRACE(c.how);
        // Both cases leave the singleton refusing to create, so each needs its own run; otherwise
        // the second would get null from its first Instance() call.
        EngineLoopRestart();
        FlagsHolder* made = FlagsHolder::Instance();
        ASSERT_NE(made, nullptr);
        if (c.byQuit) {
            Engine::Application::Quit();
            Engine::EngineLoop::RunFrame();
        } else {
            Engine::Object::Destroy(made->gameObject());
            Engine::EngineLoop::RunFrame();
        }
        log.Take();
        // A null answer alone would not show that nothing was created on the way, so the kept
        // scene's object count is compared too.
        const auto objectsBefore = Engine::SceneManager::DontDestroyOnLoadScene().objectCount();
        EXPECT_EQ(FlagsHolder::Instance(), nullptr);
        EXPECT_EQ(Engine::SceneManager::DontDestroyOnLoadScene().objectCount(), objectsBefore);
        if (c.byQuit) {
            EXPECT_TRUE(log.Take().empty());  // the run has ended: nothing to warn about
        } else {
            EXPECT_EQ(log.Take(),
                      (Lines{"warning: [SceneSingleton] Instance 'FlagsHolder' already destroyed on "
                             "application quit. Won't create again - returning null."}));
        }
    }
}

TEST_F(SceneSingletons, DestroyedInANormalSceneIsFoundOrMadeAgain) {
    FlagsHolder* placed = Place("Flags");
    ASSERT_EQ(FlagsHolder::Instance(), placed);
    Engine::Object::Destroy(placed->gameObject());
    // Awaiting its destruction at the end of the frame, it already counts as gone.
    FlagsHolder* next = FlagsHolder::Instance();
    ASSERT_NE(next, nullptr);
    EXPECT_NE(next, placed);
    // The old component is really destroyed in this frame, after its successor was registered. Its
    // clean-up must leave the newer reference in place.
    Engine::EngineLoop::RunFrame();
    EXPECT_EQ(FlagsHolder::Instance(), next);
    EXPECT_TRUE(next->IsAlive());
}

TEST_F(SceneSingletons, ANewRunStartsWithoutTheQuitFlag) {
    ASSERT_NE(FlagsHolder::Instance(), nullptr);
    EngineLoopRestart();  // the shutdown destroyed the kept instance, which set the flag
    EXPECT_NE(FlagsHolder::Instance(), nullptr);
}

}  // namespace
