/*
 * Drives the game from menu to race and back. A tap or button calls LaunchGame, which prepares the
 * players and lets the menu close; Play then starts the race, EndGame records the result and shows
 * the end panel, and ReturnToMenu goes through a popup or an interstitial to GoToMenu, which
 * rebuilds the menu. The flags _launching, _inGame, _updateCam and _returningToMenu keep these
 * steps from repeating or overlapping, while _dailyRaceMode selects the daily or the classic path
 * along the way.
 */
#include "game/flow/GameController.h"

#include <algorithm>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Input.h"
#include "foundation/services/ServicesManager.h"
#include "foundation/tasks/TasksExtensions.h"
#include "foundation/utils/EventSystemExtensions.h"
#include "game/camera/CameraController.h"
#include "game/clock/Clock.h"
#include "game/coins/CoinsController.h"
#include "game/common/StaticWaitForSeconds.h"
#include "game/daily/DailyRace.h"
#include "game/daily/DailyRaceController.h"
#include "game/ports/IAdsService.h"
#include "game/ports/IArcadeGameEvents.h"
#include "game/ports/IChestRoomCoins.h"
#include "game/ports/IChestRoomWrapper.h"
#include "game/ports/IEndRacePopup.h"
#include "game/ports/ILevelConversionEvents.h"
#include "game/ports/IPopupManager.h"
#include "game/ports/IRatingPrompt.h"
#include "game/ports/IShopItems.h"
#include "game/roster/PlayerController.h"
#include "game/track/PatternController.h"
#include "game/ui/UiController.h"
#include "playerdata/ports/IAnalyticsHub.h"
#include "playerdata/ports/ServicePort.h"
#include "playerdata/store/DataCacheLocal.h"

namespace Game {

namespace {
// The registry that the cached store came from, compared with the live instance before the raw
// pointer is used again.
Engine::Ref<Zarvex::Services::ServicesManager> storeRegistry;
Zarvex::DataCacheNS::DataCacheLocal* store = nullptr;

// A service of a higher subsystem through its port, with the initialised check. A build without
// that subsystem (its type unknown to the type registry) has none, without a line.
template <class Port>
Port* Service() {
    auto* registry = Zarvex::Services::ServicesManager::Instance();
    if (!registry || !registry->Registry().Find(Port::ServiceTypeName)) return nullptr;
    return Zarvex::Ports::ServicePort::Get<Port>(*registry);
}
}  // namespace

Zarvex::DataCacheNS::DataCacheLocal* GameController::DataCacheLocal() {
    // Kept once taken, as long as the registry that handed it out lives.
    auto* registry = Zarvex::Services::ServicesManager::Instance();
    if (store && storeRegistry.Get() == registry) return store;
    // A failed lookup leaves the store null, so the next call tries again and logs again.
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
    // Leaves the pointer alone when another controller has already taken over as the instance.
    if (_instance == this) _instance = nullptr;
}

// The stage is loaded first because the UI and the pattern controller are given it. The pattern
// controller comes before the player controller, which takes its spawned patterns.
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
    // The starting physics step is remembered here so that Play and RestoreTime can put it back.
    _fixedDeltaTime = Engine::Time::fixedDeltaTime();
    if (_playerController && _patternController)
        _playerController->Init(_patternController->GetPatternSpawneds());
    if (_dailyRaceController) _dailyRaceController->Init();
    if (auto* chestRoom = Ports::IChestRoomCoins::Instance()) chestRoom->Init();
    if (auto* popups = Ports::IPopupManager::Instance()) popups->Init();
    _updateCam = true;
    // A player already at stage 2 or above gets the banner now; otherwise EndGame starts it when
    // stage 2 is reached.
    if (_currentStage >= 2) StartRoutine(ShowBannerWhenReady());
}

void GameController::Start() {
    if (_playerController) _playerController->EquipPlayer();
}

// Counts frames and real time until game time passes _timerFps, then stores the quotient cut to a
// whole number: 61 frames over 1.02 seconds give 59.8, stored as 59.
void GameController::SampleFrameRate(float now, float unscaledDelta) {
    if (now > _timerFps) {
        // A sample over no real time keeps the last value.
        if (_totalUnscaledDeltaTime > 0.0f)
            _fps = static_cast<float>(
                static_cast<int>(static_cast<float>(_frameCounter) / _totalUnscaledDeltaTime));
        _timerFps = now + 1.0f;
        // The current frame opens the new window, so the count starts at 1 and the sum at this
        // frame's time.
        _frameCounter = 1;
        _totalUnscaledDeltaTime = unscaledDelta;
    } else {
        ++_frameCounter;
        _totalUnscaledDeltaTime += unscaledDelta;
    }
}

void GameController::Update() {
    SampleFrameRate(Engine::Time::time(), Engine::Time::unscaledDeltaTime());
    // The quit key and the menu tap below are read only outside a race.
    if (_inGame) {
        if (_playerController) _playerController->PlayersUpdate();
        return;
    }
    if (Engine::Input::GetKeyDown(Engine::KeyCode::Escape)) {
        Engine::Application::Quit();
        return;
    }
    if (_dailyRaceMode) return;
    // Only from the menu: from the race end to the return the end panel has the input, and
    // from the launch to the race start the menu is closing.
    if (!_updateCam || _launching || !Engine::Input::GetMouseButtonDown(0)) return;
    auto* shop = Ports::IShopItems::Instance();
    // Neither a tap with the shop view open nor one that lands on an interface element starts a
    // race.
    if (shop && shop->IsShopViewOpen()) return;
    if (!Zarvex::Utils::EventSystemExtensions::IsTouchOverUIObject(Engine::EventSystem::current()))
        LaunchGame();
}

void GameController::FixedUpdate() {
    if (_updateCam && _cameraController) _cameraController->CameraFixedUpdate();
    if (_inGame && _playerController) _playerController->PlayersFixedUpdate();
}

void GameController::LaunchGame() {
    // A second launch (a tap, or the daily Go button, during the menu's closing) does nothing.
    if (_launching || _inGame) return;
    _launching = true;
    if (_playerController) {
        _playerController->BeforePlay();
        // One update right after BeforePlay, since Update does not drive the players until _inGame
        // is set.
        _playerController->PlayersUpdate();
    }
    // The daily try is taken at launch, not at the finish; BuyDailyChance and TempAction give a
    // new one.
    if (_dailyRaceMode && _dailyRaceController) _dailyRaceController->SetCanRace(false);
    // Without the menu's closing animation to end in the race start, the race starts at once.
    if (!_uiController || !_uiController->ClickOnPlay()) Play();
}

void GameController::StartGameEvent() {
    auto* events = Ports::IArcadeGameEvents::Instance();
    auto* shop = Ports::IShopItems::Instance();
    // The skin name comes from the shop, so without a shop no start event is sent. A shop with no
    // selected skin sends an empty name.
    if (!shop) return;
    const auto skin = shop->GetSelectedItem("Skins");
    const std::string skinName = skin ? skin->objectName : std::string();
    if (!events) return;
    if (_dailyRaceMode)
        events->StartGame("dailyrace",
                          _dailyRaceController ? _dailyRaceController->GetCurrentDailyRaceIndex() : 0,
                          skinName);
    else
        events->StartGame("classic", _currentStage, skinName);
}

void GameController::Play() {
    // Play can be reached from LaunchGame, from AnimatorEvents and by its registered name, so a
    // call during a race is dropped.
    if (_inGame) return;
    _launching = false;
    StartGameEvent();
    if (_dailyRaceMode && _dailyRaceController) _dailyRaceController->Play();
    Engine::Time::SetFixedDeltaTime(_fixedDeltaTime);
    Engine::Time::SetTimeScale(1.0f);
    if (_playerController) _playerController->Play();
    if (_uiController) _uiController->GamePanel();
    if (_cameraController) _cameraController->Play();
    _inGame = true;
    // A loss in the previous race asks for the nerf in this one. It comes after the players' Play,
    // because EnemyBehaviour::Play sets the nerf from the stage and would overwrite an earlier
    // setting.
    if (_lost && _playerController) _playerController->ApplyNerf();
    _lost = false;
}

// Only a classic first place advances and stores the stage; a daily finish leaves it as it is. In
// both modes a place above 1 marks the race as lost for the next Play.
void GameController::EndGame(int place) {
    ++_endGameCount;
    _lastPlace = place;
    // Besides stopping the camera's fixed update, this keeps taps on the end panel from launching
    // a race and is what lets ReturnToMenu through.
    _updateCam = false;
    if (_cameraController) _cameraController->CameraWin();
    _inGame = false;
    auto* events = Ports::IArcadeGameEvents::Instance();
    auto* chestRoom = dynamic_cast<Ports::IChestRoomWrapper*>(_chestRoomWrapper.Get());
    const std::string placeText = std::to_string(place);
    if (_dailyRaceMode) {
        // Every daily finish is scored by its time, so it reports COMPLETE.
        if (_dailyRaceController) _dailyRaceController->FinishRace();
        DailyRace* race = _dailyRaceController ? _dailyRaceController->GetCurrentDailyRace() : nullptr;
        const float score =
            static_cast<float>(_dailyRaceController ? _dailyRaceController->GetCurrentDailyRaceIndex() : 0);
        const int completion = race ? static_cast<int>(race->PlayerLastPourcent) : 0;
        if (events) events->EndGame(Ports::COMPLETION_STATUS::COMPLETE, score, placeText, completion);
        if (place > 1) _lost = true;
    } else if (place > 1) {
        if (events)
            events->EndGame(Ports::COMPLETION_STATUS::FAIL, static_cast<float>(_currentStage), placeText, 0);
        _lost = true;
    } else {
        if (events)
            events->EndGame(Ports::COMPLETION_STATUS::COMPLETE, static_cast<float>(_currentStage), placeText,
                            1);
        // Raised after the event above, which reports the stage just won: winning stage 4 reports
        // 4 and stores 5.
        ++_currentStage;
        if (auto* local = DataCacheLocal()) local->SetInt(SaveCurrentStageKey, _currentStage);
        // The key is won before the end panel is given the count, so that count includes it.
        if (chestRoom) chestRoom->WinKey();
        // Equality, so later wins in the same session do not start the banner routine again.
        if (_currentStage == 2) StartRoutine(ShowBannerWhenReady());
        if (_currentStage > 1) TriggerLevelAdjust();
    }
    if (!_uiController) return;
    if (_dailyRaceMode)
        _uiController->DailyEndGamePanel(_dailyRaceController.Get());
    else
        _uiController->EndGamePanel(place < 2, place, chestRoom ? chestRoom->KeysCount() : 0,
                                    chestRoom && chestRoom->ChestRoomUnlocked());
}

void GameController::RestoreTime() {
    Engine::Time::SetFixedDeltaTime(_fixedDeltaTime);
    Engine::Time::SetTimeScale(1.0f);
}

void GameController::ReturnToMenu(bool goToDaily) {
    // Only from the end of a race, and once: a second Continue while the interstitial is
    // awaited, or after the return, does nothing.
    if (_inGame || _updateCam || _returningToMenu) return;
    // Nothing here awaits the task, so its exceptions are left to this helper.
    Zarvex::Tasks::TasksExtensions::HandleBackgroundException(ReturnToMenuAsync(goToDaily));
}

Engine::Task<void> GameController::ReturnToMenuAsync(bool goToDaily) {
    Engine::Ref<GameController> self(this);
    const bool dailyEndShown = _uiController && _uiController->IsDailyRaceEndPanelActive();
    // PopupHandler stands last because it can show a popup and change a counter, so it may run
    // only when the other tests pass. When it returns true the menu does not come back yet;
    // _popupShown makes the next call skip the handler and go on to the menu.
    if (!_dailyRaceMode && !_popupShown && !dailyEndShown && PopupHandler()) {
        _popupShown = true;
        if (_uiController) _uiController->CloseEndGame();
        co_return;
    }
    _popupShown = false;
    _chestRoomOpened = false;
    RestoreTime();
    // Blocks a second return while the ad is awaited. The popup path above leaves it clear, so the
    // call that follows the popup still gets through.
    _returningToMenu = true;
    // There is no interstitial before stage 2, nor after a rewarded ad was watched; GoToMenu
    // clears that mark for the next return.
    if (_currentStage >= 2 && !_watchedRewarded) {
        if (auto* ads = Service<Ports::IAdsService>()) {
            Engine::Task<Ports::AD_STATUS> shown = ads->ShowInterstitial("endgame", "", nullptr);
            try {
                co_await shown;  // the status is not looked at: the menu comes back whatever it is
            } catch (const std::exception& e) {
                Engine::Debug::LogError(std::string("[GameController] Interstitial failed: ") + e.what());
            }
            // The controller can be destroyed during the ad, so self is checked before any member
            // is used again.
            if (!self) co_return;
        }
    }
    // From here the _updateCam that GoToMenu sets blocks a repeated return, so this lock can be
    // released.
    _returningToMenu = false;
    GoToMenu();
    if (goToDaily && _dailyRaceController) _dailyRaceController->ClickOnDailyRaces();
}

// Returns true when something else takes the place of the return to the menu. The chest room goes
// first, then the daily race popup, then the free skin popup, and at most one popup is shown.
bool GameController::PopupHandler() {
    if (_chestRoomOpened) {
        ++_nbTimeChestRoomOpened;
        return true;
    }
    // Each counted chest room opening shifts both rhythms by one stage. At stage 11 with one
    // opening d is 10, so only the daily popup is due; at 15 both are due and the daily one is
    // tried first.
    const int d = _currentStage - _nbTimeChestRoomOpened;
    DailyRace* race = _dailyRaceController ? _dailyRaceController->GetCurrentDailyRace() : nullptr;
    if (d % 5 == 0 && _dailyRaceController && _dailyRaceController->CanRace() && race &&
        race->NbCoinsReward <= 0) {
        if (auto* popup = dynamic_cast<Ports::IEndRacePopup*>(_subPopupDailyRace.Get())) {
            popup->Show();
            return true;
        }
    }
    if (d % 3 == 0) {
        auto* popup = dynamic_cast<Ports::IEndRacePopup*>(_subPopupFreeSkin.Get());
        auto* ads = popup ? Service<Ports::IAdsService>() : nullptr;
        // Each lookup depends on the one before, so a shop that is not null means the popup and
        // the ads service are there too.
        auto* shop = ads ? Ports::IShopItems::Instance() : nullptr;
        if (shop && ads->IsAdReady(Ports::AD_TYPE::REWARDED)) {
            bool offered = false;
            // The offer needs at least one rewarded item that is still locked.
            for (const auto& item : shop->Items())
                offered = offered || (item.townType == TownType::Rewarded && !item.unlocked);
            if (offered) {
                popup->Show();
                return true;
            }
        }
    }
    return false;
}

void GameController::GoToMenu() {
    _watchedRewarded = false;
    // Repeated here because GoToMenu is also registered by name and can run without
    // ReturnToMenuAsync.
    RestoreTime();
    _updateCam = true;
    // Spawning comes before the players' reset, which takes the spawned patterns. In daily mode no
    // classic stage is spawned here.
    if (!_dailyRaceMode && _patternController) _patternController->SpawnStage(_currentStage);
    if (_uiController) _uiController->MenuPanel(_currentStage);
    if (_playerController && _patternController)
        _playerController->Reset(_patternController->GetPatternSpawneds(), _dailyRaceMode);
    if (_cameraController) _cameraController->Reset();
    // Holds at stages 0, 4, 8 and so on, and again on each return at such a stage: a loss that
    // leaves the stage at 4 asks once more.
    if (_currentStage % 4 == 0)
        if (auto* rating = Ports::IRatingPrompt::Instance())
            rating->ShowRatePopUp("FourthGame", RatingTitle, RatingMessage);
    if (_dailyRaceMode && _uiController) _uiController->TriggerSwape();
}

void GameController::SetDailyMode(bool active) {
    if (auto* hub = Service<Zarvex::Ports::IAnalyticsHub>())
        hub->SendEvent(active ? "click on daily" : "click on classic", 1.0f);
    _dailyRaceMode = active;
    if (_uiController) {
        _uiController->SetDailyCanvasActive(active);
        // The Go button needs both the daily mode and a try that is left.
        _uiController->SetButtonDailyGo(active && _dailyRaceController && _dailyRaceController->CanRace());
    }
}

void GameController::ApplyDailyMode(bool active) {
    // No daily mode without a daily race to run in it.
    if (active && !_dailyRaceController) return;
    // Called while _dailyRaceMode still has its old value; SetDailyMode changes it afterwards.
    if (!active && _dailyRaceController) _dailyRaceController->ClickOnDailyRaces();
    SetDailyMode(active);
}

void GameController::BuyDailyChance() {
    // Without a daily race there is nothing to buy a try for.
    if (!_dailyRaceController) return;
    // The try is granted only when BuyCoins succeeds, but the return to the menu below follows
    // either way.
    if (_coinsController && _coinsController->BuyCoins(_coinsController->GetDailyPrice(), "daily try")) {
        _dailyRaceController->SetCanRace(true);
        if (_uiController) _uiController->SetButtonDailyGo(true);
    }
    if (_uiController) _uiController->ClickOnReturnToMenu();
}

void GameController::RewardedDailyChance() {
    if (!_dailyRaceController) return;
    auto* ads = Service<Ports::IAdsService>();
    if (!ads) return;
    // The ad may outlive the controller, so the callback holds a reference it can check instead of
    // a bare this.
    Engine::Ref<GameController> self(this);
    Zarvex::Tasks::TasksExtensions::HandleBackgroundException(ads->ShowRewarded(
        "DailyRetry",
        [self] {
            if (self) self->TempAction();
        },
        "", nullptr));
}

// Runs as the reward of the daily retry ad. The watched mark makes the next return to the menu
// skip its interstitial.
void GameController::TempAction() {
    _watchedRewarded = true;
    if (!_dailyRaceController) return;
    _dailyRaceController->SetCanRace(true);
    if (_uiController) {
        _uiController->SetButtonDailyGo(true);
        _uiController->ClickOnReturnToMenu();
    }
}

void GameController::TriggerLevelAdjust() {
    // Stages count from 0 and the reported level is one higher: reaching stage 2 reports level 3.
    if (auto* conversions = Service<Ports::ILevelConversionEvents>())
        conversions->TriggerLevelReached(_currentStage + 1);
}

void GameController::ReloadScene() {
    Engine::SceneManager::LoadScene(0);
}

void GameController::DebugDesactiveActive(Engine::GameObject* object) {
    if (object) StartRoutine(DebugDesactiveActiveRoutine(Engine::Ref<Engine::GameObject>(object)));
}

Engine::Routine GameController::DebugDesactiveActiveRoutine(Engine::Ref<Engine::GameObject> object) {
    object->SetActive(false);
    co_await StaticWaitForSeconds::wfs1;
    // The object may be destroyed during the wait, so the reference is checked again before it is
    // switched back on.
    if (object) object->SetActive(true);
}

Engine::Routine GameController::ShowBannerWhenReady() {
    // The ads service is looked up right after this, so the routine waits until the service
    // registry is initialised as well as the clock.
    co_await Engine::WaitUntil{[] {
        auto* registry = Zarvex::Services::ServicesManager::Instance();
        return Clock::isInit && registry && registry->IsInitialized();
    }};
    if (auto* ads = Service<Ports::IAdsService>())
        Zarvex::Tasks::TasksExtensions::HandleBackgroundException(ads->ShowBanner("", "", nullptr));
}

// Accepts only ApplyDailyMode with the exact text true or false; anything else returns false and
// changes nothing. True means the call was made, even if ApplyDailyMode ignored it for want of a
// daily race.
bool GameController::InvokeOperation(const std::string& operation, const std::string& argument) {
    if (operation != "ApplyDailyMode" || (argument != "true" && argument != "false")) return false;
    ApplyDailyMode(argument == "true");
    return true;
}

void GameController::RegisterType(Engine::TypeRegistry& registry) {
    if (registry.Of<GameController>()) return;
    using G = GameController;
    constexpr auto Private = Engine::MemberFlags::NonPublic | Engine::MemberFlags::Serialized;
    // Members are registered under string names, so renaming one also means checking the data that
    // refers to it by that name.
    auto type = registry.Class<G>("GameController")
                    .Component()
                    .Field("_playerController", &G::_playerController, Private)
                    .Field("_patternController", &G::_patternController, Private)
                    .Field("_uiController", &G::_uiController, Private)
                    .Field("_cameraController", &G::_cameraController, Private)
                    .Field("_chestRoomWrapper", &G::_chestRoomWrapper, Private)
                    .Field("_coinsController", &G::_coinsController, Private)
                    .Field("_dailyRaceController", &G::_dailyRaceController, Private)
                    .Field("_subPopupFreeSkin", &G::_subPopupFreeSkin, Private)
                    .Field("_subPopupDailyRace", &G::_subPopupDailyRace, Private)
                    .Method("LaunchGame", &G::LaunchGame)
                    .Method("Play", &G::Play)
                    .Method("GoToMenu", &G::GoToMenu)
                    .Method("BuyDailyChance", &G::BuyDailyChance)
                    .Method("RewardedDailyChance", &G::RewardedDailyChance)
                    .Method("ReloadScene", &G::ReloadScene);
    type.AddableComponent();
}

}  // namespace Game
