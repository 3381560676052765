#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {
class TypeRegistry;
}
namespace Zarvex::DataCacheNS {
class DataCacheLocal;
}

namespace Game {

class CameraController;
class CoinsController;
class PatternController;
class PlayerController;
class UiController;

// The hub of the game scene: it sets the scene up in a fixed order, holds the classic stage
// index (stored under "SaveCurrentStage") and the mode and race flags, and starts and ends each
// race. Main thread only.
class GameController : public Engine::Component {
public:
    static constexpr const char* SaveCurrentStageKey = "SaveCurrentStage";

    static GameController* Instance() { return _instance.Get(); }

    void Init();
    void LaunchGame();
    void Play();
    void EndGame(int place);
    // Back from the end of a race: at most one end-of-race popup, else the menu.
    void ReturnToMenu(bool goToDaily);
    // True when an end-of-race popup (or the chest room) takes the place of the menu.
    bool PopupHandler();
    void GoToMenu();

    int GetCurrentStage() const { return _currentStage; }
    bool IsDailyModeActive() const { return _dailyRaceMode; }
    bool IsInGame() const { return _inGame; }
    float GetFps() const { return _fps; }
    void SetPopupShown(bool shown) { _popupShown = shown; }
    void OpenChestroom() { _chestRoomOpened = true; }
    void SetWatchedRewarded(bool watched) { _watchedRewarded = watched; }
    bool IsLost() const { return _lost; }
    bool IsCameraUpdated() const { return _updateCam; }
    // Races ended since the scene was set up (a check that each race ends once).
    int GetEndGameCount() const { return _endGameCount; }
    // The player's place in the last race (0 before the first).
    int GetLastPlace() const { return _lastPlace; }

    // The frame-rate sample alone: one frame of `unscaledDelta` real seconds at engine time `now`.
    void SampleFrameRate(float now, float unscaledDelta);

    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnDestroy() override;

    static void RegisterType(Engine::TypeRegistry& registry);

private:
    // The local store, taken once from the registry (null, with an error line, when there is none).
    static Zarvex::DataCacheNS::DataCacheLocal* DataCacheLocal();

    static inline Engine::Ref<GameController> _instance;

    Engine::Ref<PlayerController> _playerController;
    Engine::Ref<PatternController> _patternController;
    Engine::Ref<CameraController> _cameraController;
    Engine::Ref<UiController> _uiController;
    Engine::Ref<CoinsController> _coinsController;

    std::int32_t _currentStage = 0;
    float _fixedDeltaTime = 0.02f;
    float _fps = 60.0f;
    float _timerFps = 0.0f;
    float _totalUnscaledDeltaTime = 0.0f;
    std::int32_t _frameCounter = 0;
    std::int32_t _nbTimeChestRoomOpened = 0;
    bool _inGame = false;
    bool _updateCam = false;
    bool _lost = false;
    bool _dailyRaceMode = false;
    bool _watchedRewarded = false;
    bool _popupShown = false;
    bool _chestRoomOpened = false;
    int _endGameCount = 0;
    int _lastPlace = 0;
};

}  // namespace Game
