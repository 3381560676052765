#include "app/Autoplay.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "ads/AdsManager.h"
#include "engine/core/EngineLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "foundation/services/ServicesManager.h"
#include "game/daily/DailyRaceController.h"
#include "game/flow/GameController.h"
#include "game/names/NameController.h"
#include "game/roster/PlayerController.h"
#include "game/runner/PlayerBehaviour.h"
#include "meta/chestroom/ChestRoomController.h"
#include "meta/chestroom/ChestRoomItem.h"
#include "meta/chestroom/ChestRoomItemUI.h"
#include "meta/chestroom/ChestRoomState.h"
#include "meta/chestroom/ChestRoomUI.h"
#include "platform/ScriptedInput.h"
#include "playerdata/ports/ServicePort.h"

namespace TravorRace {

namespace {

constexpr const char* ConsentAcceptButton = "AcceptAll";
constexpr const char* ContinueButton = "ContinueButton";
constexpr const char* DailyBanner = "DailyBanner";
constexpr const char* DailyGoButton = "DailyGoButton";
constexpr const char* DailyBackButton = "DailyBackButton";
constexpr const char* DailyContinueButton = "DailyContinueButton";
// The town switch into the daily city takes 2 s.
constexpr float DailySwitchPause = 2.5f;
// The end-of-race popups, closed without taking their offer.
constexpr const char* FreeSkinCloseButton = "FreeSkinCloseButton";
constexpr const char* DailyPopupLaterButton = "DailyPopupLaterButton";
// Offered instead of Continue once enough chest-room keys are held.
constexpr const char* OpenChestRoomButton = "OpenChestRoomButton";
// Pauses of real time (the win slows the game clock down) so each screen is seen as a player would: menu
// before the tap, the end panel before Continue.
constexpr float MenuPause = 0.5f;
constexpr float EndPanelPause = 1.0f;

struct State {
    int hook = -1;
    int races = 0;
    int seenEndGames = 0;
    int raceStage = 0;
    bool racing = false;
    float menuSince = -1.0f;
    float endSince = -1.0f;
    bool continuePressed = false;
    bool popupClosed = false;
    // One daily race per run, once it is offered.
    bool dailyDone = false;
    float dailySince = -1.0f;
    // The end-game count when Go was pressed: back to the classic mode only after that race ended,
    // not while the menu is still closing into it.
    int dailyGoEndGames = 0;
};
State state;

bool ActiveButtonNamed(const char* name) {
    for (auto* button : Engine::FindObjectsOfType<Engine::Button>())
        if (button->gameObject()->name() == name && button->IsInteractable()) return true;
    return false;
}

// The chest room: a closed chest tapped each pause while keys remain, then the room closed
// without a rewarded refill; the shop it opens on a won best reward is closed again. True while
// the room (or that shop) is on screen.
constexpr float ChestPause = 0.5f;
constexpr const char* ShopCloseButton = "CloseButton";
struct ChestRoomVisit {
    bool open = false;
    bool closePressed = false;
    float since = -1.0f;
    bool closeShop = false;
};
ChestRoomVisit chestRoom;

bool ChestRoomStep(float now) {
    auto* room = Zarvex::ChestRoom::ChestRoomController::Current();
    auto* screen = room ? room->chestRoomUI.Get() : nullptr;
    if (!screen || !screen->gameObject()->activeInHierarchy()) {
        if (chestRoom.open) {
            std::printf("[Autoplay] chest room closed\n");
            chestRoom = {};
            chestRoom.closeShop = true;
        }
        if (!chestRoom.closeShop || !ActiveButtonNamed(ShopCloseButton)) return false;
        Platform::ScriptedInput::PressButton(ShopCloseButton);
        chestRoom.closeShop = false;
        std::printf("[Autoplay] shop closed\n");
        return true;
    }
    if (!chestRoom.open) {
        chestRoom = {true, false, now};
        std::printf("[Autoplay] chest room opened\n");
    }
    if (now - chestRoom.since < ChestPause || chestRoom.closePressed) return true;
    chestRoom.since = now;
    if (room->currentState && room->currentState->remainingKeys > 0)
        for (auto& chest : screen->chests) {
            auto* button = chest ? chest->gameObject()->GetComponent<Engine::Button>() : nullptr;
            if (!button || !chest->item || chest->item->hasBeenDiscovered) continue;
            button->Press();
            std::printf("[Autoplay] chest opened %s\n", chest->item ? chest->item->id.c_str() : "");
            return true;
        }
    for (const char* name : {"ChestRoomNoThanksButton", "ChestRoomCloseButton"})
        if (ActiveButtonNamed(name)) {
            Platform::ScriptedInput::PressButton(name);
            chestRoom.closePressed = true;
            break;
        }
    return true;
}

// In the menu: into the daily mode and Go once the daily race is offered, back to the classic mode
// after it. True when it pressed something (or waits for the town switch).
bool PlayDaily(Game::GameController& game, float now) {
    auto* daily = Game::DailyRaceController::Instance();
    if (!daily || !daily->IsValid()) return false;
    if (state.dailyDone) {
        if (!game.IsDailyModeActive()) return false;
        if (game.GetEndGameCount() <= state.dailyGoEndGames) return true;
        if (!ActiveButtonNamed(DailyBackButton)) return false;
        Platform::ScriptedInput::PressButton(DailyBackButton);
        return true;
    }
    if (!game.IsDailyModeActive()) {
        if (!daily->CanRace() || !ActiveButtonNamed(DailyBanner)) return false;
        Platform::ScriptedInput::PressButton(DailyBanner);
        state.dailySince = now;
        return true;
    }
    if (now - state.dailySince < DailySwitchPause || !ActiveButtonNamed(DailyGoButton)) return true;
    Platform::ScriptedInput::PressButton(DailyGoButton);
    state.dailyDone = true;
    state.dailyGoEndGames = game.GetEndGameCount();
    std::printf("[Autoplay] daily race %d\n", daily->GetCurrentDailyRaceIndex());
    std::fflush(stdout);
    return true;
}

// Runs before the scripted input's own step, so the press it answers lands in this frame.
void Step() {
    if (ActiveButtonNamed(ConsentAcceptButton)) {
        Platform::ScriptedInput::PressButton(ConsentAcceptButton);
        return;
    }
    auto* game = Game::GameController::Instance();
    if (!game) return;
    const float now = Engine::Time::unscaledTime();
    if (game->IsInGame() && !state.racing) {
        state.racing = true;
        state.raceStage = game->GetCurrentStage();
    }
    if (game->GetEndGameCount() > state.seenEndGames) {
        state.seenEndGames = game->GetEndGameCount();
        state.racing = false;
        ++state.races;
        std::printf("[Autoplay] race %d stage %d place %d\n", state.races, state.raceStage,
                    game->GetLastPlace());
        std::fflush(stdout);
        state.endSince = now;
        state.continuePressed = false;
        state.popupClosed = false;
    }
    if (ChestRoomStep(now)) {
        std::fflush(stdout);
        return;
    }
    if (!state.popupClosed)
        for (const char* close : {FreeSkinCloseButton, DailyPopupLaterButton})
            if (ActiveButtonNamed(close)) {
                Platform::ScriptedInput::PressButton(close);
                state.popupClosed = true;
                std::printf("[Autoplay] popup closed\n");
                std::fflush(stdout);
                return;
            }
    if (!game->IsInGame() && game->IsCameraUpdated() && PlayDaily(*game, now)) return;
    {
        // Ads through the ads service: the closing of every interstitial and rewarded ad is
        // printed, and every third race one rewarded ad is asked for from the end panel, which
        // waits while it shows (on a device the ad covers the screen).
        static std::optional<Engine::Task<Game::Ports::AD_STATUS>> rewarded;
        static int rewardedRace = 0;
        static const bool watching = [] {
            Zarvex::Ads::AdsManager::OnInterstitialClosed().Subscribe(
                [](const std::string& location, const Zarvex::Ads::AdResponse& shown) {
                    std::printf("[Autoplay] interstitial %s %s\n", location.c_str(),
                                Zarvex::Ads::StatusName(shown.status).c_str());
                    std::fflush(stdout);
                });
            Zarvex::Ads::AdsManager::OnRewardedClosed().Subscribe(
                [](const std::string& location, const Zarvex::Ads::AdResponse& shown) {
                    std::printf("[Autoplay] rewarded %s %s\n", location.c_str(),
                                Zarvex::Ads::StatusName(shown.status).c_str());
                    std::fflush(stdout);
                });
            return true;
        }();
        (void)watching;
        if (rewarded && !rewarded->IsCompleted()) return;
        rewarded.reset();
        auto* registry = Zarvex::Services::ServicesManager::Instance();
        auto* ads = registry && registry->IsInitialized()
                        ? Zarvex::Ports::ServicePort::Get<Game::Ports::IAdsService>(*registry, true)
                        : nullptr;
        if (ads && !game->IsInGame() && !game->IsCameraUpdated() && !state.continuePressed &&
            state.endSince >= 0.0f && state.races % 3 == 0 && state.races != rewardedRace &&
            ads->IsAdReady(Game::Ports::AD_TYPE::REWARDED)) {
            rewardedRace = state.races;
            rewarded = ads->ShowRewarded("autoplay", [] {
                std::printf("[Autoplay] reward earned\n");
                std::fflush(stdout);
            });
            return;
        }
    }
    if (!game->IsInGame() && !game->IsCameraUpdated() && !state.continuePressed && state.endSince >= 0.0f &&
        now - state.endSince >= EndPanelPause &&
        (ActiveButtonNamed(ContinueButton) || ActiveButtonNamed(OpenChestRoomButton) ||
         ActiveButtonNamed(DailyContinueButton))) {
        Platform::ScriptedInput::PressButton(ActiveButtonNamed(ContinueButton)        ? ContinueButton
                                             : ActiveButtonNamed(DailyContinueButton) ? DailyContinueButton
                                                                                      : OpenChestRoomButton);
        state.continuePressed = true;
        state.menuSince = -1.0f;
    }
}

// The drag this frame: held while racing and for the tap in the menu, lifted otherwise.
std::optional<float> Steering() {
    auto* game = Game::GameController::Instance();
    if (!game) return std::nullopt;
    const float now = Engine::Time::unscaledTime();
    if (!game->IsInGame()) {
        if (!game->IsCameraUpdated()) return std::nullopt;  // the end panel
        if (state.menuSince < 0.0f) state.menuSince = now;
        if (now - state.menuSince < MenuPause) return std::nullopt;
        return 0.0f;  // the tap that starts the race
    }
    state.menuSince = -1.0f;
    auto* roster = Engine::FindObjectOfType<Game::PlayerController>();
    if (!roster || roster->GetAllPlayers().empty() || !roster->GetAllPlayers().front()) return 0.0f;
    const float x = roster->GetAllPlayers().front()->transform()->position().x;
    return std::clamp(-0.05f * x, -0.15f, 0.15f);
}

}  // namespace

void Autoplay::Start(std::optional<std::uint64_t> seed) {
    state = State{};
    chestRoom = {};
    if (seed) {
        Engine::Random::InitState(static_cast<std::int32_t>(*seed));
        Game::NameController::Seed(*seed);
        Game::PlayerController::Seed(*seed);
    }
    state.hook = Engine::EngineLoop::AddHook(Engine::EngineLoop::Phase::PreUpdate, Step);
    Platform::ScriptedInput::Start(Steering);
}

void Autoplay::Stop() {
    Platform::ScriptedInput::Stop();
    if (state.hook >= 0) Engine::EngineLoop::RemoveHook(state.hook);
    state.hook = -1;
}

int Autoplay::RacesFinished() {
    return state.races;
}

}  // namespace TravorRace
