#include "game/flow/GameController.h"

#include <algorithm>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Input.h"
#include "foundation/services/ServicesManager.h"
#include "foundation/utils/EventSystemExtensions.h"
#include "game/camera/CameraController.h"
#include "game/roster/PlayerController.h"
#include "game/track/PatternController.h"
#include "playerdata/store/DataCacheLocal.h"

namespace Game {

namespace {
Engine::Ref<Zarvex::Services::ServicesManager> storeRegistry;
Zarvex::DataCacheNS::DataCacheLocal* store = nullptr;
}  // namespace

Zarvex::DataCacheNS::DataCacheLocal* GameController::DataCacheLocal() {
    // Kept once taken, as long as the registry that handed it out lives.
    auto* registry = Zarvex::Services::ServicesManager::Instance();
    if (store && storeRegistry.Get() == registry) return store;
    store = registry ? registry->GetService<Zarvex::DataCacheNS::DataCacheLocal>(true) : nullptr;
    storeRegistry = registry;
    if (!store)
        Engine::Debug::LogError("[GameController] No local store: the stage starts at 0 and is not saved.");
    return store;
}

void GameController::Awake() {
    _instance = this;
    Engine::Application::SetTargetFrameRate(60);
    Init();
}

void GameController::OnDestroy() {
    if (_instance == this) _instance = nullptr;
}

void GameController::Init() {
    _timerFps = Engine::Time::time() + 1.0f;
    if (auto* local = DataCacheLocal()) {
        const std::int32_t stored = local->GetInt(SaveCurrentStageKey, 0);
        if (stored < 0)
            Engine::Debug::LogError("[GameController] Stored stage " + std::to_string(stored) +
                                    " is negative: stage 0 is used.");
        _currentStage = std::max(stored, 0);
    }
    if (_patternController) _patternController->Init(_currentStage);
    if (_cameraController) _cameraController->Init();
    _fixedDeltaTime = Engine::Time::fixedDeltaTime();
    if (_playerController && _patternController)
        _playerController->Init(_patternController->GetPatternSpawneds());
    _updateCam = true;
}

void GameController::Start() {
    if (_playerController) _playerController->EquipPlayer();
}

void GameController::SampleFrameRate(float now, float unscaledDelta) {
    if (now > _timerFps) {
        // A sample over no real time keeps the last value.
        if (_totalUnscaledDeltaTime > 0.0f)
            _fps = static_cast<float>(
                static_cast<int>(static_cast<float>(_frameCounter) / _totalUnscaledDeltaTime));
        _timerFps = now + 1.0f;
        _frameCounter = 1;
        _totalUnscaledDeltaTime = unscaledDelta;
    } else {
        ++_frameCounter;
        _totalUnscaledDeltaTime += unscaledDelta;
    }
}

void GameController::Update() {
    SampleFrameRate(Engine::Time::time(), Engine::Time::unscaledDeltaTime());
    if (_inGame) {
        if (_playerController) _playerController->PlayersUpdate();
        return;
    }
    if (Engine::Input::GetKeyDown(Engine::KeyCode::Escape)) {
        Engine::Application::Quit();
        return;
    }
    if (_dailyRaceMode) return;
    // Only from the menu: after a race the end panel, not built yet, would take the tap.
    if (_updateCam && Engine::Input::GetMouseButtonDown(0) &&
        !Zarvex::Utils::EventSystemExtensions::IsTouchOverUIObject(Engine::EventSystem::current()))
        LaunchGame();
}

void GameController::FixedUpdate() {
    if (_updateCam && _cameraController) _cameraController->CameraFixedUpdate();
    if (_inGame && _playerController) _playerController->PlayersFixedUpdate();
}

void GameController::LaunchGame() {
    if (_playerController) {
        _playerController->BeforePlay();
        _playerController->PlayersUpdate();
    }
    // The menu's closing animation, whose end starts the race, comes with the panels.
    Play();
}

void GameController::Play() {
    Engine::Time::SetFixedDeltaTime(_fixedDeltaTime);
    Engine::Time::SetTimeScale(1.0f);
    if (_playerController) _playerController->Play();
    if (_cameraController) _cameraController->Play();
    _inGame = true;
    if (_lost && _playerController) _playerController->ApplyNerf();
    _lost = false;
}

void GameController::EndGame(int place) {
    ++_endGameCount;
    _updateCam = false;
    if (_cameraController) _cameraController->CameraWin();
    _inGame = false;
    if (_dailyRaceMode) return;  // the daily finish comes with the daily race
    if (place > 1) {
        _lost = true;
        return;
    }
    ++_currentStage;
    if (auto* local = DataCacheLocal()) local->SetInt(SaveCurrentStageKey, _currentStage);
}

void GameController::RegisterType(Engine::TypeRegistry& registry) {
    if (registry.Of<GameController>()) return;
    using G = GameController;
    constexpr auto Private = Engine::MemberFlags::NonPublic | Engine::MemberFlags::Serialized;
    auto type = registry.Class<G>("GameController")
                    .Component()
                    .Field("_playerController", &G::_playerController, Private)
                    .Field("_patternController", &G::_patternController, Private)
                    .Field("_cameraController", &G::_cameraController, Private);
    type.AddableComponent();
}

}  // namespace Game
