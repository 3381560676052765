/*
 * Opens and closes the daily race offer and animates the model of the reward it advertises. Show
 * activates the object, triggers the opening animation and starts a short wait, after which the
 * reward's preview plays; Hide undoes the preview and returns to the menu. The reward is looked up
 * anew at each step through PreviewedReward(), so no item is stored. This class starts no
 * rendering itself: the preview acts on a model the item already has.
 */
#include "meta/popups/SubPopupDailyRace.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/reflection/TypeBuilder.h"
#include "game/common/StaticWaitForSeconds.h"
#include "game/daily/DailyRaceController.h"
#include "game/flow/GameController.h"
#include "meta/popups/PopupAnimation.h"
#include "meta/popups/PopupItemPreview.h"
#include "meta/shop/SubShopController.h"

namespace Zarvex::Popups {

namespace {
// The daily race's top reward; null without a daily race, a shop or that reward.
Shop::SubShopItem* PreviewedReward() {
    auto* daily = Game::DailyRaceController::Instance();
    auto* shop = Shop::SubShopController::Instance();
    if (!daily || !shop) return nullptr;
    // The index is a position in the daily race's reward list; an empty id means there is no
    // reward there.
    const std::string id = daily->GetShopitemByIndex(SubPopupDailyRace::PreviewedRewardIndex);
    return id.empty() ? nullptr : shop->GetSubShopItem(id);
}
}  // namespace

void SubPopupDailyRace::Show() {
    gameObject()->SetActive(true);
    PopupAnimation::Trigger(animator, PopupAnimation::OpenTrigger);
    StartRoutine(WaitAndTriggerAnim());
    OnPopupShow.Invoke();
}

Engine::Routine SubPopupDailyRace::WaitAndTriggerAnim() {
    co_await Game::StaticWaitForSeconds::wfs0_15;
    // The reward is fetched after the wait, so it is the one current when the animation begins.
    PopupItemPreview::PlayPreview(PreviewedReward());
}

void SubPopupDailyRace::Hide(bool openDaily) {
    PopupAnimation::Trigger(animator, PopupAnimation::CloseTrigger);
    OnPopupHide.Invoke();
    // Ended before the object is switched off, so the reward's model is back on scaled time with
    // its chest-room parts shown. If the wait had not finished, this merely resets a model that
    // was not yet playing.
    PopupItemPreview::EndPreview(PreviewedReward());
    if (auto* game = Game::GameController::Instance()) game->ReturnToMenu(openDaily);
    gameObject()->SetActive(false);
}

bool SubPopupDailyRace::InvokeOperation(const std::string& operation, const std::string& argument) {
    // The match is exact and case-sensitive: "True" or an empty argument is refused, and false
    // tells the caller that nothing was done.
    if (operation != "Hide" || (argument != "true" && argument != "false")) return false;
    Hide(argument == "true");
    return true;
}

void SubPopupDailyRace::RegisterType(Engine::TypeRegistry& registry) {
    if (registry.Of<SubPopupDailyRace>()) return;
    constexpr auto Private = Engine::MemberFlags::NonPublic | Engine::MemberFlags::Serialized;
    registry.Class<SubPopupDailyRace>("SubPopupDailyRace")
        .Component()
        .Field("animator", &SubPopupDailyRace::animator, Private)
        .Field("OnPopupShow", &SubPopupDailyRace::OnPopupShow)
        .Field("OnPopupHide", &SubPopupDailyRace::OnPopupHide)
        .Method("Show", &SubPopupDailyRace::Show)
        .AddableComponent();
}

}  // namespace Zarvex::Popups
