/*
 * Switches the scene between menu, race and end panels and fills in their labels, prices, keys and
 * buttons. Init opens the menu; ClickOnPlay only triggers its closing animation, and GamePanel
 * then swaps in the race view. EndGamePanel or DailyEndGamePanel follows the race, and
 * ClickOnReturnToMenu closes whichever is open, by animation or directly through GameController.
 * Scene references go through null checks, so a panel with missing parts still shows the rest.
 */
#include "game/ui/UiController.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/services/ServicesManager.h"
#include "game/camera/CameraController.h"
#include "game/coins/CoinsController.h"
#include "game/common/PlaceText.h"
#include "game/flow/GameController.h"
#include "game/ports/IEndgameKeyUI.h"
#include "playerdata/store/DataCacheLocal.h"

namespace Game {

// The hash is computed on the first call and kept for later ones. The triggers set in this class
// pass the name itself, not this id.
int UiController::CloseId() {
    static const int id = Engine::Animator::StringToHash(Close);
    return id;
}

int UiController::SwapeId() {
    static const int id = Engine::Animator::StringToHash(Swape);
    return id;
}

void UiController::Show(const Engine::Ref<Engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

void UiController::SetText(const Engine::Ref<Engine::Text>& text, const std::string& value) {
    if (text) text->SetText(value);
}

void UiController::ShowPanel(const Engine::Ref<Engine::GameObject>& panel,
                             const Engine::Ref<Engine::Animator>& animator) {
    if (!panel) return;
    // Read before SetActive, which would otherwise make every panel look already shown. A panel
    // that was open keeps its animation running instead of jumping back to the start.
    const bool wasShown = panel->activeSelf();
    panel->SetActive(true);
    if (!wasShown && animator) animator->Rebind();
}

std::string UiController::MenuStageText(int currentStage) {
    const int n = currentStage + 1;
    // Integer division gives the next multiple of 100 strictly above the stage number: index 98
    // reads "99/100", while index 99 reads "100/200".
    return std::to_string(n) + "/" + std::to_string((n / 100) * 100 + 100);
}

void UiController::Init(int currentStage) {
    MenuPanel(currentStage);
    ShowDailyPrices();
    // The count stays 0 when there is no service registry, no local store or no saved value, so
    // the icons still get a defined state.
    int keys = 0;
    auto* registry = Zarvex::Services::ServicesManager::Instance();
    if (auto* store = registry ? registry->GetService<Zarvex::DataCacheNS::DataCacheLocal>(true) : nullptr)
        keys = store->GetInt(ChestRoomKeysKey, 0);
    ShowKeyIcons(keys);
}

void UiController::ShowDailyPrices() {
    auto* wallet = CoinsController::Instance();
    // The menu and the daily end panel show the same price, so both are written together. Without
    // a coins controller they read "0".
    const std::string price = std::to_string(wallet ? wallet->GetDailyPrice() : 0);
    SetText(_textDailyPrice, price);
    SetText(_textDailyPriceEndGame, price);
}

void UiController::ShowKeyIcons(int keys) {
    for (std::size_t i = 0; i < _imgKeys.size(); ++i) {
        if (!_imgKeys[i]) continue;
        Engine::Sprite sprite;
        // The first `keys` icons are lit: with 2 keys, icons 0 and 1 are on and the rest off. A
        // count above the number of icons lights them all, and a null icon is skipped without
        // shifting the others.
        sprite.name = static_cast<int>(i) < keys ? _spriteKeyOn : _spriteKeyOff;
        _imgKeys[i]->sprite = sprite;
    }
}

void UiController::MenuPanel(int currentStage) {
    // Stage indices start at 0, while the labels and unlock thresholds below use the number the
    // player sees, starting at 1.
    const int n = currentStage + 1;
    Show(_endgameBackgroundGo, false);
    const std::string label = MenuStageText(currentStage);
    SetText(_textCurrentStageMenu, label);
    SetText(_textCurrentStageGame, std::to_string(n));
    SetText(_textCurrentStageEndGame, label);
    ShowPanel(_menuPanel, _menuAnimator);
    Show(_gamePanel, false);
    Show(_endGamePanel, false);
    Show(_dailyEndGamePanel, false);
    // The shop and daily buttons appear from stage number 3, but the daily race opens at 5. At 3
    // and 4 the daily button is therefore visible with its lock and cannot be pressed. Change the
    // two daily thresholds together, as the lock and the button state are exact opposites.
    Show(_shopButtonGo, n > 2);
    Show(_dailyButtonGo, n > 2);
    Show(_imgLockDaily, n < 5);
    if (_dailyRaceButton) _dailyRaceButton->SetInteractable(n > 4);
    Show(_activePartGO, n > 4);
    Show(_goTextRemaining, n > 4);
}

bool UiController::ClickOnPlay() {
    auto* game = GameController::Instance();
    // Set before the checks below, so the flag matches the race mode even when this returns false.
    Show(_imgFlagIngame, game && game->IsDailyModeActive());
    // All of these are needed for a closing animation to play. On false no trigger was set, so the
    // caller cannot wait for the animation to start the race.
    if (!_menuAnimator || !_menuAnimator->runtimeAnimatorController() || !_menuPanel ||
        !_menuPanel->activeInHierarchy())
        return false;
    _menuAnimator->SetTrigger(Close);
    return true;
}

void UiController::GamePanel() {
    Show(_menuPanel, false);
    Show(_gamePanel, true);
}

void UiController::EndGamePanel(bool win, int place, int keys, bool chestRoomUnlocked) {
    // Stays on when CloseEndGame hides the panel; MenuPanel is what turns it off.
    Show(_endgameBackgroundGo, true);
    SetText(_textRankNumber, std::to_string(place));
    SetText(_textRankLetter, PlaceSuffix(place));
    Show(_gamePanel, false);
    ShowPanel(_endGamePanel, _endGameAnimator);
    Show(_losePanel, !win);
    Show(_winPanel, win);
    for (std::size_t i = 0; i < _keySteps.size(); ++i) {
        // The steps are stored as plain components and reached through their interface. A null
        // entry or one that does not implement it is skipped, and the others keep their index.
        auto* step = dynamic_cast<Ports::IEndgameKeyUI*>(_keySteps[i].Get());
        if (!step) continue;
        const int index = static_cast<int>(i);
        step->SetState(index < keys);
        // Only the last key gained animates: with 2 keys, steps 0 and 1 are on and step 1 plays.
        // With 0 keys none does.
        step->ActivateAnim(keys == index + 1);
    }
    ShowKeyIcons(keys);
    Show(_openChestRoomButtonGo, chestRoomUnlocked);
    if (_openChestRoomButton) _openChestRoomButton->SetInteractable(chestRoomUnlocked);
    // An unlocked chest room replaces both the rewarded button and the continue button with the
    // open button.
    Show(_rewardedChestRoomButton, !chestRoomUnlocked);
    Show(_continueButton, !chestRoomUnlocked);
}

void UiController::DailyEndGamePanel(DailyRaceController* /*dailyRaceController*/) {
    // Passing false swaps the play button for the coin and rewarded retry buttons, and cannot
    // trigger the return to the menu inside SetButtonDailyGo.
    SetButtonDailyGo(false);
    Show(_gamePanel, false);
    ShowPanel(_dailyEndGamePanel, _dailyEndGameAnimator);
}

void UiController::ClickOnReturnToMenu() {
    // Decides which animator gets the trigger; the classic end panel takes precedence if both are
    // open.
    const bool classic = IsEndGamePanelActive();
    const Engine::Ref<Engine::Animator>& animator = classic ? _endGameAnimator : _dailyEndGameAnimator;
    if (animator && animator->runtimeAnimatorController()) {
        animator->SetTrigger(Close);
        return;
    }
    // Without a closing animation to end in the return, the return comes at once.
    if (classic || IsDailyRaceEndPanelActive())
        if (auto* game = GameController::Instance()) game->ReturnToMenu(false);
}

void UiController::CloseEndGame() {
    Show(_endGamePanel, false);
}

void UiController::SetButtonDailyGo(bool active) {
    // Offering the play button again while the daily end panel is open also closes that panel.
    // This comes first, while the panel's state can still be read.
    if (active && IsDailyRaceEndPanelActive()) ClickOnReturnToMenu();
    Show(_playDailyRaceButton, active);
    Show(_coinsDailyRaceButtonGo, !active);
    Show(_rewardedDailyRaceButtonGo, !active);
}

void UiController::SetDailyCanvasActive(bool active) {
    Show(_dailyCanvasGo, active);
    if (auto* camera = CameraController::Instance()) {
        if (active)
            camera->EnableShopCamera();
        else
            camera->CloseAllCamera();
    }
    // The same trigger is sent for opening and closing, so the direction depends on the animator's
    // current state.
    TriggerSwape();
}

void UiController::TriggerSwape() {
    if (_menuAnimator && _menuAnimator->runtimeAnimatorController()) _menuAnimator->SetTrigger(Swape);
}

void UiController::SetDailyCoinsRetry(bool active) {
    if (_coinsDailyRaceButton) _coinsDailyRaceButton->SetInteractable(active);
    if (_coinsDailyRaceEndGameButton) _coinsDailyRaceEndGameButton->SetInteractable(active);
}

void UiController::ActiveByABTest(bool withPoint) {
    // The two lists always get opposite states, so only one variant of the test is visible.
    for (const auto& object : _goTestWithoutPoint) Show(object, !withPoint);
    for (const auto& object : _goTestWithPoint) Show(object, withPoint);
}

bool UiController::IsEndGamePanelActive() const {
    return _endGamePanel && _endGamePanel->activeInHierarchy();
}

bool UiController::IsDailyRaceEndPanelActive() const {
    return _dailyEndGamePanel && _dailyEndGamePanel->activeInHierarchy();
}

void UiController::RefreshPanels() {
    // Tells whether the panel was open, so that closed panels stay closed and their animators are
    // left alone.
    auto again = [](const Engine::Ref<Engine::GameObject>& panel) {
        if (!panel || !panel->activeInHierarchy()) return false;
        panel->SetActive(false);
        panel->SetActive(true);
        return true;
    };
    const bool menu = again(_menuPanel);
    if (menu && _menuAnimator) _menuAnimator->Rebind();
    if (again(_endGamePanel) && _endGameAnimator) _endGameAnimator->Rebind();
    if (again(_dailyEndGamePanel) && _dailyEndGameAnimator) _dailyEndGameAnimator->Rebind();
    // Rebind has just started the menu animator over, so an open daily canvas needs its trigger
    // sent again. It must come after the Rebind to have an effect.
    if (menu && _dailyCanvasGo && _dailyCanvasGo->activeInHierarchy()) TriggerSwape();
}

void UiController::OnApplicationFocus(bool hasFocus) {
    // Refreshes only on regaining focus; the pause callback below does the same on resuming, and a
    // second refresh just repeats the first.
    if (hasFocus) RefreshPanels();
}

void UiController::OnApplicationPause(bool paused) {
    if (!paused) RefreshPanels();
}

void UiController::RegisterType(Engine::TypeRegistry& registry) {
    // Makes repeated registration harmless. The strings below are the names under which fields and
    // methods are known to reflection, so renaming a C++ member does not change them.
    if (registry.Of<UiController>()) return;
    using U = UiController;
    constexpr auto Private = Engine::MemberFlags::NonPublic | Engine::MemberFlags::Serialized;
    auto type = registry.Class<U>("UiController")
                    .Component()
                    .Field("_menuPanel", &U::_menuPanel, Private)
                    .Field("_menuAnimator", &U::_menuAnimator, Private)
                    .Field("_textCurrentStageMenu", &U::_textCurrentStageMenu, Private)
                    .Field("_shopButtonGo", &U::_shopButtonGo, Private)
                    .Field("_dailyButtonGo", &U::_dailyButtonGo, Private)
                    .Field("_dailyCanvasGo", &U::_dailyCanvasGo, Private)
                    .Field("_dailyRaceButton", &U::_dailyRaceButton, Private)
                    .Field("_playDailyRaceButton", &U::_playDailyRaceButton, Private)
                    .Field("_coinsDailyRaceButton", &U::_coinsDailyRaceButton, Private)
                    .Field("_goTextRemaining", &U::_goTextRemaining, Private)
                    .Field("_coinsDailyRaceButtonGo", &U::_coinsDailyRaceButtonGo, Private)
                    .Field("_rewardedDailyRaceButtonGo", &U::_rewardedDailyRaceButtonGo, Private)
                    .Field("_textDailyPrice", &U::_textDailyPrice, Private)
                    .Field("_activePartGO", &U::_activePartGO, Private)
                    .Field("_imgLockDaily", &U::_imgLockDaily, Private)
                    .Field("_imgKeys", &U::_imgKeys, Private)
                    .Field("_spriteKeyOn", &U::_spriteKeyOn, Private)
                    .Field("_spriteKeyOff", &U::_spriteKeyOff, Private)
                    .Field("_gamePanel", &U::_gamePanel, Private)
                    .Field("_textCurrentStageGame", &U::_textCurrentStageGame, Private)
                    .Field("_imgFlagIngame", &U::_imgFlagIngame, Private)
                    .Field("_endGamePanel", &U::_endGamePanel, Private)
                    .Field("_endGameAnimator", &U::_endGameAnimator, Private)
                    .Field("_textCurrentStageEndGame", &U::_textCurrentStageEndGame, Private)
                    .Field("_losePanel", &U::_losePanel, Private)
                    .Field("_winPanel", &U::_winPanel, Private)
                    .Field("_endgameBackgroundGo", &U::_endgameBackgroundGo, Private)
                    .Field("_textRankNumber", &U::_textRankNumber, Private)
                    .Field("_textRankLetter", &U::_textRankLetter, Private)
                    .Field("_keySteps", &U::_keySteps, Private)
                    .Field("_openChestRoomButtonGo", &U::_openChestRoomButtonGo, Private)
                    .Field("_openChestRoomButton", &U::_openChestRoomButton, Private)
                    .Field("_rewardedChestRoomButton", &U::_rewardedChestRoomButton, Private)
                    .Field("_continueButton", &U::_continueButton, Private)
                    .Field("_dailyEndGamePanel", &U::_dailyEndGamePanel, Private)
                    .Field("_dailyEndGameAnimator", &U::_dailyEndGameAnimator, Private)
                    .Field("_coinsDailyRaceEndGameButton", &U::_coinsDailyRaceEndGameButton, Private)
                    .Field("_textDailyPriceEndGame", &U::_textDailyPriceEndGame, Private)
                    .Field("_goTestWithoutPoint", &U::_goTestWithoutPoint, Private)
                    .Field("_goTestWithPoint", &U::_goTestWithPoint, Private)
                    .Method("ClickOnReturnToMenu", &U::ClickOnReturnToMenu)
                    .Method("TriggerSwape", &U::TriggerSwape);
    type.AddableComponent();
}

}  // namespace Game
