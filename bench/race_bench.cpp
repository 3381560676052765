// A classic race at stage 2 run headless through the real scene: one race frame (one physics
// step with 11 runners, their input and the camera), one ranking of the roster, and a whole
// race on the simulated clock, whose speed is reported as a multiple of real time (the aim:
// at least 200x, and at most 1 ms of CPU per race frame).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <memory>
#include <optional>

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
#include "engine/render/EngineComponentTypes.h"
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

namespace {

void RegisterOnce() {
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

// The race scene over a registry with the logger and the local store, stage 2 stored, fixed
// seeds, the player steered toward the middle by the scripted input.
class Race {
public:
    Race() {
        RegisterOnce();
        _folder =
            std::filesystem::temp_directory_path() /
            ("race_bench_" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
        std::filesystem::create_directories(_folder);
        Engine::PreferenceStore::OpenInstance(_folder);
        Start();
    }
    ~Race() {
        Stop();
        Engine::PreferenceStore::CloseInstance();
        std::error_code ignored;
        std::filesystem::remove_all(_folder, ignored);
    }

    void Start() {
        Engine::Template::ClearCache();
        Engine::Resources::ClearCache();
        Zarvex::Services::ServicesManagerEvents::Clear();
        auto settings = std::make_shared<Zarvex::Services::ServicesManagerSettings>();
        settings->registeredServices = {"Zarvex.Logging.ZarLogger", "Zarvex.DataCacheNS.DataCacheLocal"};
        Engine::SceneManager::ClearSceneList();
        Engine::SceneManager::RegisterScene(0, "First", [settings](Engine::Scene& scene) {
            Engine::GameObject::Create("ServicesManager", &scene)
                ->AddComponent<Zarvex::Services::ServicesManager>(settings);
        });
        auto clock = std::make_shared<Engine::SimulatedClockSource>();
        clock->SetFrameStepSeconds(0.02);
        Engine::EngineLoop::Initialize(clock);
        Engine::LayerSettings::ApplyFromResources();
        Engine::PhysicsWorld::Main().SetGravity({0.0f, -9.81f, 0.0f});
        auto* services = Zarvex::Services::ServicesManager::Instance();
        Engine::EngineLoop::RunFramesUntil([&] { return services->IsInitialized(); }, 600);
        services->GetService<Zarvex::DataCacheNS::DataCacheLocal>(true)->SetInt(
            Game::GameController::SaveCurrentStageKey, 2);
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
            return std::clamp(-0.05f * held->GetAllPlayers().front()->transform()->position().x, -0.15f,
                              0.15f);
        });
        // The press launches the race.
        Engine::EngineLoop::RunFramesUntil([&] { return game->IsInGame(); }, 10);
    }
    void Stop() {
        Platform::ScriptedInput::Stop();
        Engine::Input::Reset();
        Engine::Time::SetTimeScale(1.0f);
        Engine::Time::SetFixedDeltaTime(0.02f);
        Engine::EngineLoop::Shutdown();
    }
    void Restart() {
        Stop();
        Start();
    }

    Game::GameController* game = nullptr;
    Game::PlayerController* roster = nullptr;

private:
    std::filesystem::path _folder;
};

// One frame of a running race: input, one physics step with 11 runners, the camera.
void BM_RaceFrame(benchmark::State& state) {
    Race race;
    for (auto _ : state) {
        if (!race.game->IsInGame()) {
            state.PauseTiming();
            race.Restart();
            state.ResumeTiming();
        }
        Engine::EngineLoop::RunFrame();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RaceFrame)->Unit(benchmark::kMicrosecond);

// One ranking of the 11 runners, with the rubber band and the place plates.
void BM_Ranking(benchmark::State& state) {
    Race race;
    Engine::EngineLoop::RunFrames(500);
    for (auto _ : state) race.roster->CheckPositions();
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Ranking)->Unit(benchmark::kMicrosecond);

// A whole race from the launch to the player's finish, on the simulated clock.
void BM_WholeRace(benchmark::State& state) {
    Race race;
    double simulated = 0.0, real = 0.0, cpu = 0.0;
    std::int64_t frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        race.Restart();
        const float start = Engine::Time::time();
        state.ResumeTiming();
        const auto t0 = std::chrono::steady_clock::now();
        const std::clock_t c0 = std::clock();
        while (race.game->GetEndGameCount() == 0 && frames < 100000000) {
            Engine::EngineLoop::RunFrame();
            ++frames;
        }
        real += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        cpu += static_cast<double>(std::clock() - c0) / CLOCKS_PER_SEC;
        simulated += Engine::Time::time() - start;
    }
    state.counters["x_real_time"] = simulated / real;
    // The same on the CPU time spent, which a loaded machine does not stretch.
    state.counters["x_real_time_cpu"] = simulated / cpu;
    state.counters["ms_per_frame"] = 1000.0 * real / static_cast<double>(frames);
    state.counters["cpu_ms_per_frame"] = 1000.0 * cpu / static_cast<double>(frames);
    state.counters["race_s"] = simulated / static_cast<double>(state.iterations());
}
BENCHMARK(BM_WholeRace)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
