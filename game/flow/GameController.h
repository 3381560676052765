#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Task.h"
#include "engine/ui/IOperationTarget.h"

namespace Engine {
class GameObject;
class TypeRegistry;
}  // namespace Engine
namespace Zarvex::DataCacheNS {
class DataCacheLocal;
}

namespace Game {

class CameraController;
class CoinsController;
class DailyRaceController;
class PatternController;
class PlayerController;
class UiController;

// The hub of the game scene: it sets the scene up in a fixed order, holds the classic stage
// index (stored under "SaveCurrentStage") and the mode and race flags, turns a tap in the menu
// into a race, starts and ends each race, and brings the player back to the menu through at
// most one end-of-race popup or the interstitial. Main thread only.
class GameController : public Engine::Component, public Engine::IOperationTarget {
public:
    static constexpr const char* SaveCurrentStageKey = "SaveCurrentStage";
    static constexpr const char* RatingTitle = "Enjoying Travor Race?";
    static constexpr const char* RatingMessage =
        "Please, let us know and rate it on the store! This would really help us making Travor Race even "
        "better!";

    static GameController* Instance() { return _instance.Get(); }

    void Init();
    // Leaves the menu: the menu's closing animation ends in Play. Menu input is ignored from
    // here until Play.
    void LaunchGame();
    void Play();
    void EndGame(int place);
    // Back from the end of a race: at most one end-of-race popup, else (from stage 2 on, unless
    // a rewarded ad was watched) the interstitial, then the menu. Runs on after the interstitial;
    // a call while one return is under way does nothing.
    void ReturnToMenu(bool goToDaily);
    // True when an end-of-race popup (or the chest room) takes the place of the menu.
    bool PopupHandler();
    void GoToMenu();

    void SetDailyMode(bool active);
    void ApplyDailyMode(bool active);
    void BuyDailyChance();
    void RewardedDailyChance();
    // The reward of the daily retry ad.
    void TempAction();
    void TriggerLevelAdjust();
    void ReloadScene();
    // Hides the object, and shows it again one real second later.
    void DebugDesactiveActive(Engine::GameObject* object);
    // Shows the ads banner once the trusted clock and the services are ready.
    Engine::Routine ShowBannerWhenReady();

    int GetCurrentStage() const { return _currentStage; }
    bool IsDailyModeActive() const { return _dailyRaceMode; }
    bool IsInGame() const { return _inGame; }
    float GetFps() const { return _fps; }
    void SetPopupShown(bool shown) { _popupShown = shown; }
    void OpenChestroom() { _chestRoomOpened = true; }
    void SetWatchedRewarded(bool watched) { _watchedRewarded = watched; }
    bool IsLost() const { return _lost; }
    bool IsCameraUpdated() const { return _updateCam; }
    // From LaunchGame to Play.
    bool IsLaunching() const { return _launching; }
    // From the interstitial request to the menu.
    bool IsReturningToMenu() const { return _returningToMenu; }
    // Races ended since the scene was set up (a check that each race ends once).
    int GetEndGameCount() const { return _endGameCount; }
    // The player's place in the last race (0 before the first).
    int GetLastPlace() const { return _lastPlace; }

    // The frame-rate sample alone: one frame of `unscaledDelta` real seconds at engine time `now`.
    void SampleFrameRate(float now, float unscaledDelta);

    // Buttons: "ApplyDailyMode" with "true" or "false".
    bool InvokeOperation(const std::string& operation, const std::string& argument) override;

    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnDestroy() override;

    static void RegisterType(Engine::TypeRegistry& registry);

private:
    // The local store, taken once from the registry (null, with an error line, when there is none).
    static Zarvex::DataCacheNS::DataCacheLocal* DataCacheLocal();
    Engine::Task<void> ReturnToMenuAsync(bool goToDaily);
    Engine::Routine DebugDesactiveActiveRoutine(Engine::Ref<Engine::GameObject> object);
    void RestoreTime();
    void StartGameEvent();

    static inline Engine::Ref<GameController> _instance;

    Engine::Ref<PlayerController> _playerController;
    Engine::Ref<PatternController> _patternController;
    Engine::Ref<UiController> _uiController;
    Engine::Ref<CameraController> _cameraController;
    // The meta-game's chest-room rules and end-of-race popups, seen through their ports.
    Engine::Ref<Engine::Component> _chestRoomWrapper;
    Engine::Ref<CoinsController> _coinsController;
    Engine::Ref<DailyRaceController> _dailyRaceController;
    Engine::Ref<Engine::Component> _subPopupFreeSkin;
    Engine::Ref<Engine::Component> _subPopupDailyRace;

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
    bool _launching = false;
    bool _returningToMenu = false;
    int _endGameCount = 0;
    int _lastPlace = 0;
};

}  // namespace Game
