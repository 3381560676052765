/*
 * Brings the whole game up inside the benchmark process and leaves it a few frames into a race,
 * ready to be timed. Constructing a Race registers the types, opens a preference store in a new
 * temp folder and calls Start, which boots the services, stores the stage, loads the scene and
 * runs frames until the game is under way. Stop takes the engine down but leaves the store open,
 * so Restart plays again over the same stored data. The engine, the store and the scripted input
 * are all reached through static calls, so two live instances would share them.
 */
#pragma once
// The race scene the race benchmarks run: one fixture for the headless and the windowed frames.
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/EngineLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SimulatedClockSource.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/LayerSettings.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/reflection/Resources.h"
#include "engine/render/DesktopWindow.h"
#include "engine/render/EngineComponentTypes.h"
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

namespace RaceBench {

// The flag lasts as long as the process, so a second Race skips the type registrations, and the
// content root and the stderr setting are not applied again either.
inline void RegisterOnce() {
    static bool done = false;
    if (done) return;
    done = true;
    auto& registry = Engine::TypeRegistry::Main();
    Engine::RegisterEngineComponentTypes(registry);
    Engine::RegisterUiTypes(registry);
    Zarvex::RegisterFoundationTypes(registry);
    Zarvex::RegisterPlayerDataStoreTypes(registry);
    Game::RegisterGameTypes(registry);
    Zarvex::RegisterMetaTypes(registry);
    Engine::Resources::SetContentRoot(TRAVOR_CONTENT_DIR);
    Engine::Debug::SetPrintToStderr(false);
}

// The game scene over a registry with the logger and the local store, stage 2 stored, fixed
// seeds, the player steered toward the middle by the scripted input; with a window, every frame
// is drawn and shown, and the sun's shadows can be forced on whatever frame rate the game measured.
class Race {
public:
    explicit Race(const char* folderPrefix, Engine::DesktopWindow* window = nullptr,
                  bool forceShadows = false)
        : _window(window), _forceShadows(forceShadows) {
        RegisterOnce();
        // The steady clock's tick count after the prefix gives runs that follow each other
        // different folders.
        _folder = std::filesystem::temp_directory_path() /
                  (std::string(folderPrefix) +
                   std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
        std::filesystem::create_directories(_folder);
        // Opened here and not in Start, because the store has to stay open across a Restart.
        Engine::PreferenceStore::OpenInstance(_folder);
        Start();
    }
    // The engine goes down while the store is still open, then the store closes, then its folder
    // goes. The error_code overload keeps a failed delete from throwing out of the destructor.
    ~Race() {
        Stop();
        Engine::PreferenceStore::CloseInstance();
        std::error_code ignored;
        std::filesystem::remove_all(_folder, ignored);
    }

    // Templates, resources and service events live in statics that survive a Stop, so they are
    // cleared before anything new is created.
    void Start() {
        Engine::Template::ClearCache();
        Engine::Resources::ClearCache();
        Zarvex::Services::ServicesManagerEvents::Clear();
        auto settings = std::make_shared<Zarvex::Services::ServicesManagerSettings>();
        settings->registeredServices = {"Zarvex.Logging.ZarLogger", "Zarvex.DataCacheNS.DataCacheLocal"};
        Engine::SceneManager::ClearSceneList();
        // The lambda holds its own shared pointer to the settings, so they live as long as the
        // scene registration does.
        Engine::SceneManager::RegisterScene(0, "First", [settings](Engine::Scene& scene) {
            Engine::GameObject::Create("ServicesManager", &scene)
                ->AddComponent<Zarvex::Services::ServicesManager>(settings);
        });
        auto clock = std::make_shared<Engine::SimulatedClockSource>();
        clock->SetFrameStepSeconds(0.02);
        Engine::Application::SetHeadless(_window == nullptr);
        Engine::EngineLoop::SetWindow(_window);
        Engine::EngineLoop::Initialize(clock);
        Engine::LayerSettings::ApplyFromResources();
        Engine::PhysicsWorld::Main().SetGravity({0.0f, -9.81f, 0.0f});
        auto* services = Zarvex::Services::ServicesManager::Instance();
        // At most 600 frames, which is 12 simulated seconds at 0.02 each. The store is fetched
        // from the services right after, so they have to be up by then.
        Engine::EngineLoop::RunFramesUntil([&] { return services->IsInitialized(); }, 600);
        // Written before the game scene is loaded, so the key already holds 2 when the scene's
        // objects come up.
        services->GetService<Zarvex::DataCacheNS::DataCacheLocal>(true)->SetInt(
            Game::GameController::SaveCurrentStageKey, 2);
        // The same seeds at each Start, so a Restart draws the same random sequence.
        Engine::Random::InitState(11);
        Game::NameController::Seed(11);
        Game::PlayerController::Seed(11);
        Engine::Scene& race = Engine::SceneManager::CreateScene("Game");
        Engine::SceneFile::Load(Engine::SceneFile::ScenePath("Game"), race);
        game = Game::GameController::Instance();
        roster = Engine::FindObjectOfType<Game::PlayerController>();
        Engine::Ref<Game::PlayerController> held(roster);
        Platform::ScriptedInput::Start([held]() -> std::optional<float> {
            if (!held || held->GetAllPlayers().empty()) return std::nullopt;
            // Steers against the first player's offset from x = 0: at x = 2 the result is -0.1,
            // and from x = 3 outwards it is held at 0.15 against the offset.
            return std::clamp(-0.05f * held->GetAllPlayers().front()->transform()->position().x, -0.15f,
                              0.15f);
        });
        // The press launches the race.
        Engine::EngineLoop::RunFramesUntil([&] { return game && game->IsInGame(); }, 10);
        // Done after the frames above, so a shadow setting made during them is overwritten. Lights
        // enabled later are not touched.
        if (_forceShadows)
            for (Engine::Light* light : Engine::Light::Enabled()) light->shadows = Engine::LightShadows::Hard;
    }
    // Input stops first, since its callback looks at the roster. The pointers game and roster are
    // not cleared, so use them only between a Start and the next Stop.
    void Stop() {
        Platform::ScriptedInput::Stop();
        Engine::Input::Reset();
        Engine::Time::SetTimeScale(1.0f);
        Engine::Time::SetFixedDeltaTime(0.02f);
        Engine::EngineLoop::Shutdown();
        Engine::EngineLoop::SetWindow(nullptr);
        Engine::Application::SetHeadless(true);
    }
    void Restart() {
        Stop();
        Start();
    }

    // Both are looked up again by each Start and not owned here; fetch them anew after a Restart.
    Game::GameController* game = nullptr;
    Game::PlayerController* roster = nullptr;

private:
    // Not owned. It must outlive the Race, because a Restart hands it to the loop again.
    Engine::DesktopWindow* _window;
    bool _forceShadows;
    std::filesystem::path _folder;
};

}  // namespace RaceBench
