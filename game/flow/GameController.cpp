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
#include "game/coins/CoinsController.h"
#include "game/roster/PlayerController.h"
#include "game/track/PatternController.h"
#include "game/ui/UiController.h"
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
    if (_coinsController) _coinsController->Init();
    if (_uiController) _uiController->Init(_currentStage);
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
    // Only from the menu: from the race end to the return the end panel has the input.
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
    // The menu's closing animation, whose end would start the race, is not authored yet.
    Play();
}

void GameController::Play() {
    Engine::Time::SetFixedDeltaTime(_fixedDeltaTime);
    Engine::Time::SetTimeScale(1.0f);
    if (_playerController) _playerController->Play();
    if (_uiController) _uiController->GamePanel();
    if (_cameraController) _cameraController->Play();
    _inGame = true;
    if (_lost && _playerController) _playerController->ApplyNerf();
    _lost = false;
}

void GameController::EndGame(int place) {
    ++_endGameCount;
    _lastPlace = place;
    _updateCam = false;
    if (_cameraController) _cameraController->CameraWin();
    _inGame = false;
    if (_dailyRaceMode) return;  // the daily finish comes with the daily race
    if (place > 1) {
        _lost = true;
    } else {
        ++_currentStage;
        if (auto* local = DataCacheLocal()) local->SetInt(SaveCurrentStageKey, _currentStage);
    }
    if (_uiController) _uiController->EndGamePanel(place < 2, place, 0, false);
}

void GameController::ReturnToMenu(bool /*goToDaily*/) {
    // Only from the end of a race: a second Continue after the return does nothing.
    if (_inGame || _updateCam) return;
    const bool dailyEndShown = false;  // the daily end panel comes with the daily race
    if (!_dailyRaceMode && !_popupShown && !dailyEndShown && PopupHandler()) {
        _popupShown = true;
        if (_uiController) _uiController->CloseEndGame();
        return;
    }
    _popupShown = false;
    _chestRoomOpened = false;
    Engine::Time::SetFixedDeltaTime(_fixedDeltaTime);
    Engine::Time::SetTimeScale(1.0f);
    // The interstitial from stage 2 on comes with the ads service.
    GoToMenu();
}

bool GameController::PopupHandler() {
    if (_chestRoomOpened) {
        ++_nbTimeChestRoomOpened;
        return true;
    }
    // The daily-race and free-skin popups come with their controllers.
    return false;
}

void GameController::GoToMenu() {
    _watchedRewarded = false;
    Engine::Time::SetFixedDeltaTime(_fixedDeltaTime);
    Engine::Time::SetTimeScale(1.0f);
    _updateCam = true;
    if (!_dailyRaceMode && _patternController) _patternController->SpawnStage(_currentStage);
    if (_uiController) _uiController->MenuPanel(_currentStage);
    if (_playerController && _patternController)
        _playerController->Reset(_patternController->GetPatternSpawneds(), _dailyRaceMode);
    if (_cameraController) _cameraController->Reset();
}

void GameController::RegisterType(Engine::TypeRegistry& registry) {
    if (registry.Of<GameController>()) return;
    using G = GameController;
    constexpr auto Private = Engine::MemberFlags::NonPublic | Engine::MemberFlags::Serialized;
    auto type = registry.Class<G>("GameController")
                    .Component()
                    .Field("_playerController", &G::_playerController, Private)
                    .Field("_patternController", &G::_patternController, Private)
                    .Field("_cameraController", &G::_cameraController, Private)
                    .Field("_uiController", &G::_uiController, Private)
                    .Field("_coinsController", &G::_coinsController, Private)
                    .Method("LaunchGame", &G::LaunchGame)
                    .Method("Play", &G::Play)
                    .Method("GoToMenu", &G::GoToMenu);
    type.AddableComponent();
}

}  // namespace Game
