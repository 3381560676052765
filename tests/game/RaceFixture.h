/*
 * Brings a complete race up and down around a test. SetUp prepares what outlives a scene: the type
 * registry, the preference store and the content caches. StartRace then starts the services,
 * stores the stage, seeds the random sources and loads the scene, in that order, and leaves
 * pointers to the store, the game and the roster for the test to use. TearDown undoes this far
 * enough that a test may call it and SetUp again to run several races.
 */
#pragma once
// The race scene (content/Scenes/Game.json) over a real registry that starts the logger and
// the local store in a temporary folder, on the simulated clock with fixed seeds, the player
// steered by the scripted input source.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/EngineLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SimulatedClockSource.h"
#include "engine/core/Time.h"
#include "engine/physics/LayerSettings.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/reflection/OrderedJson.h"
#include "engine/reflection/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/scene/SceneFile.h"
#include "engine/scene/Template.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Input.h"
#include "engine/ui/UiTypes.h"
#include "foundation/FoundationTypes.h"
#include "foundation/services/ServicesManager.h"
#include "foundation/services/ServicesManagerEvents.h"
#include "game/GameTypes.h"
#include "game/flow/GameController.h"
#include "game/names/NameController.h"
#include "game/roster/PlayerController.h"
#include "game/runner/PlayerBehaviour.h"
#include "meta/MetaTypes.h"
#include "platform/ScriptedInput.h"
#include "playerdata/store/DataCacheLocal.h"
#include "playerdata/store/PlayerDataStoreTypes.h"
#include "tests/engine/TempFolder.h"
#include "tests/foundation/LogTranscript.h"
#include "tests/foundation/RegistryScene.h"
#include "tests/game/GameSceneTypes.h"
#include "tests/game/RunnerFixture.h"

namespace Tests {

// StartRace must succeed before Player, SteerToTheMiddle or the pointers are used. The temporary
// folder is a member, so it stays the same when one test calls TearDown and SetUp to start over.
class RaceWorld : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterGameSceneTypes(Engine::TypeRegistry::Main());
        Zarvex::Services::ServicesManagerEvents::Clear();
        std::filesystem::create_directories(folder.Path());
        // The store is opened before any service starts, and a failure here ends the set-up.
        ASSERT_EQ(Engine::PreferenceStore::OpenInstance(folder.Path()),
                  Engine::PreferenceStore::OpenStatus::Ok);
        Engine::Resources::SetContentRoot(TRAVOR_CONTENT_DIR);
        Engine::Resources::ClearCache();
        Engine::Template::ClearCache();
    }
    // Input, time scale and fixed step are global, so they are put back for the next test. The
    // preference store closes last and is still open while the engine shuts down.
    void TearDown() override {
        Platform::ScriptedInput::Stop();
        Engine::Input::Reset();
        Engine::Time::SetTimeScale(1.0f);
        Engine::Time::SetFixedDeltaTime(0.02f);
        Engine::EngineLoop::Shutdown();
        Engine::SceneManager::ClearSceneList();
        Zarvex::Services::ServicesManagerEvents::Clear();
        Engine::Template::ClearCache();
        Engine::Resources::ClearCache();
        Engine::PreferenceStore::CloseInstance();
    }

    // Starts the services (the logger, the local store, then `extraServices`), stores `stage`,
    // seeds every source and loads the race scene, after `edit` when given has changed its document.
    void StartRace(int stage, int seed, std::vector<std::string> extraServices = {},
                   const std::function<void(Engine::OrderedJson&)>& edit = {}) {
        // The asserts below return from this function only, not from the test that called it.
        // Callers therefore check HasFatalFailure() before going on, or they would use null
        // pointers.
        auto settings = std::make_shared<Zarvex::Services::ServicesManagerSettings>();
        settings->registeredServices = {"Zarvex.Logging.ZarLogger", "Zarvex.DataCacheNS.DataCacheLocal"};
        for (auto& name : extraServices) settings->registeredServices.push_back(std::move(name));
        clock = std::make_shared<Engine::SimulatedClockSource>();
        clock->SetFrameStepSeconds(0.02);  // one physics step per frame
        Tests::StartRegistryScene(settings, clock);
        ASSERT_TRUE(Engine::LayerSettings::ApplyFromResources());
        Engine::PhysicsWorld::Main().SetGravity({0.0f, -9.81f, 0.0f});
        auto* services = Zarvex::Services::ServicesManager::Instance();
        ASSERT_TRUE(services);
        // Services may need several frames to come up. At 0.02 s a frame, 600 frames allow about
        // 12 simulated seconds before this counts as a failure.
        ASSERT_TRUE(Engine::EngineLoop::RunFramesUntil([&] { return services->IsInitialized(); }, 600));
        store = services->GetService<Zarvex::DataCacheNS::DataCacheLocal>(true);
        ASSERT_TRUE(store);
        // Stored before the scene is loaded, so the game finds this stage when it starts.
        store->SetInt(Game::GameController::SaveCurrentStageKey, stage);
        // Names and roster have generators of their own beside the engine's. All three are seeded
        // before the scene exists, so draws made while it loads repeat too.
        Engine::Random::InitState(seed);
        Game::NameController::Seed(static_cast<std::uint64_t>(seed));
        Game::PlayerController::Seed(static_cast<std::uint64_t>(seed));
        Engine::Scene& race = Engine::SceneManager::CreateScene("Game");
        if (edit) {
            // An edited document is built directly from memory, leaving the scene file on disk
            // untouched.
            auto document = Engine::SceneFile::Read(Engine::SceneFile::ScenePath("Game"));
            ASSERT_TRUE(document);
            edit(*document);
            Engine::SceneFile::Build(*document, "Game (edited)", &race, nullptr);
        } else {
            ASSERT_TRUE(Engine::SceneFile::Load(Engine::SceneFile::ScenePath("Game"), race));
        }
        game = Game::GameController::Instance();
        ASSERT_TRUE(game);
        roster = Engine::FindObjectOfType<Game::PlayerController>();
        ASSERT_TRUE(roster);
    }

    // The player is the first entry of the roster and opponents follow from index 1. The roster
    // must already be filled, since front() on an empty list is undefined.
    Game::PlayerBehaviour* Player() const { return roster->GetAllPlayers().front().Get(); }

    // Keeps the player near the middle of the track: a drag against its offset, within the
    // joystick's reach so the press point never moves.
    void SteerToTheMiddle() {
        // The callback can outlive the roster, so it holds a checked reference and gives no input
        // once the roster is gone or empty.
        Engine::Ref<Game::PlayerController> held(roster);
        Platform::ScriptedInput::Start([held]() -> std::optional<float> {
            if (!held || held->GetAllPlayers().empty()) return std::nullopt;
            const float x = held->GetAllPlayers().front()->transform()->position().x;
            // The drag opposes the offset: x = 2 gives -0.1, and from 3 units out it stays at 0.15
            // in size, so x = 4 gives -0.15 and not -0.2.
            return std::clamp(-0.05f * x, -0.15f, 0.15f);
        });
    }

    TempFolder folder;
    std::shared_ptr<Engine::SimulatedClockSource> clock;
    // These three are borrowed, not owned. TearDown leaves them as they are, so they are valid
    // only from StartRace to the next TearDown.
    Zarvex::DataCacheNS::DataCacheLocal* store = nullptr;
    Game::GameController* game = nullptr;
    Game::PlayerController* roster = nullptr;
    TestSupport::LogTranscript log;
};

}  // namespace Tests
