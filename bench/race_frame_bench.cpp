// One frame of a classic race through the real game scene (11 runners, the interface, the sun's
// shadows), headless and in a window on this machine's OpenGL: the CPU time of the frame and the
// frames per second a player would see (the window's frames wait for the GPU, no vsync). The
// CPU column is the main thread's; process_cpu_ms_per_frame counts every thread.
// The window is hidden; SDL's offscreen driver is used unless SDL_VIDEODRIVER names another.
#include <benchmark/benchmark.h>

#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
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
#include "engine/render/SceneRenderer.h"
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

// The game scene over a registry with the logger and the local store, stage 2 stored, fixed
// seeds, the player steered toward the middle; with a window, every frame is drawn and shown.
class Race {
public:
    explicit Race(Engine::DesktopWindow* window) : _window(window) {
        RegisterOnce();
        _folder = std::filesystem::temp_directory_path() /
                  ("race_frame_bench_" +
                   std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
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
        Engine::Application::SetHeadless(_window == nullptr);
        Engine::EngineLoop::SetWindow(_window);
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
        Engine::EngineLoop::RunFramesUntil([&] { return game && game->IsInGame(); }, 10);
        // The sun casts shadows whatever frame rate the game measured at the start.
        for (Engine::Light* light : Engine::Light::Enabled()) light->shadows = Engine::LightShadows::Hard;
    }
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

    Game::GameController* game = nullptr;
    Game::PlayerController* roster = nullptr;

private:
    Engine::DesktopWindow* _window;
    std::filesystem::path _folder;
};

void RunRaceFrames(benchmark::State& state, Engine::DesktopWindow* window) {
    Race race(window);
    double real = 0.0, cpu = 0.0;
    for (auto _ : state) {
        if (!race.game || !race.game->IsInGame()) {
            state.PauseTiming();
            race.Restart();
            state.ResumeTiming();
        }
        const auto t0 = std::chrono::steady_clock::now();
        const std::clock_t c0 = std::clock();
        Engine::EngineLoop::RunFrame();
        if (window) glFinish();  // the frame is on the screen only once the GPU is done
        real += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        cpu += static_cast<double>(std::clock() - c0) / CLOCKS_PER_SEC;
    }
    const double frames = static_cast<double>(state.iterations());
    // The process's CPU, all threads: a software GL renderer draws on threads of its own.
    state.counters["process_cpu_ms_per_frame"] = 1000.0 * cpu / frames;
    state.counters["fps"] = frames / real;
    if (window) state.counters["draw_calls"] = window->Device().DrawCalls() / frames;
}

// No rendering: the simulation, the interface's state and the camera.
void BM_RaceFrameHeadless(benchmark::State& state) {
    RunRaceFrames(state, nullptr);
}
BENCHMARK(BM_RaceFrameHeadless)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The same frame drawn into a 540 x 960 window: shadow map, scene, world plates, interface.
void BM_RaceFrameWindowed(benchmark::State& state) {
    Engine::WindowOptions options;
    options.Hidden = true;
    options.VSync = false;
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    options.Offscreen = driver == nullptr || std::string(driver) == "offscreen";
    std::string error;
    auto window = Engine::DesktopWindow::Open(options, &error);
    if (!window) {
        state.SkipWithError(("no window: " + error).c_str());
        return;
    }
    window->Device().ResetStats();
    state.SetLabel(reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    RunRaceFrames(state, window.get());
    Engine::SceneRenderer::Attach(nullptr);
}
BENCHMARK(BM_RaceFrameWindowed)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
