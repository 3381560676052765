/*
 * Offers a locked shop item in exchange for a rewarded ad. Show picks the item, stores its id and
 * draws it, as an animated model for a skin or as a flat picture otherwise. OnRewardedClicked
 * starts the ad, whose callback leads to Rewarded(), which unlocks the item and closes the popup.
 * The stored id and the watched flag link these steps: Hide reads both for its analytics report,
 * and they stay set until the next Show.
 */
#include "meta/popups/SubPopupFreeSkin.h"

#include <vector>

#include <glm/vec3.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "foundation/extensions/ListExtension.h"
#include "foundation/tasks/TasksExtensions.h"
#include "game/common/StaticWaitForSeconds.h"
#include "game/daily/TownType.h"
#include "game/flow/GameController.h"
#include "game/ports/IAdsService.h"
#include "meta/popups/PopupAnalytics.h"
#include "meta/popups/PopupAnimation.h"
#include "meta/popups/PopupFreeSkinButtonBridge.h"
#include "meta/popups/PopupItemPreview.h"
#include "meta/popups/PopupServices.h"
#include "meta/shop/SubShopController.h"

namespace Zarvex::Popups {

namespace {
void SetActive(const Engine::Ref<Engine::GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

// Collects the locked items marked Rewarded; a null category accepts every category. Without a
// shop the pool is empty, which callers test before drawing from it.
std::vector<Shop::SubShopItem*> RewardedItems(const std::string* category) {
    std::vector<Shop::SubShopItem*> pool;
    auto* shop = Shop::SubShopController::Instance();
    if (!shop) return pool;
    for (Shop::SubShopItem* item : shop->GetAllSubShopItem())
        if (item && item->TownType == Game::TownType::Rewarded && !item->IsUnlocked() &&
            (!category || item->categoryName == *category))
            pool.push_back(item);
    return pool;
}
}  // namespace

Shop::SubShopItem* SubPopupFreeSkin::RewardedItem() const {
    auto* shop = Shop::SubShopController::Instance();
    return shop && !_rewardedItem.empty() ? shop->GetSubShopItem(_rewardedItem) : nullptr;
}

Shop::SubShopItem* SubPopupFreeSkin::GetItemByCategory(const std::string& category) {
    const auto pool = RewardedItems(&category);
    return pool.empty() ? nullptr : Extensions::ListExtension::RandomElement(pool, &_random);
}

Shop::SubShopItem* SubPopupFreeSkin::GetRandomRewardedItem() {
    const auto pool = RewardedItems(nullptr);
    return pool.empty() ? nullptr : Extensions::ListExtension::RandomElement(pool, &_random);
}

void SubPopupFreeSkin::Show() {
    // Cleared before anything else, so a show that finds no item cannot unlock, or report at
    // closing, the one offered earlier.
    _rewardedItem.clear();
    gameObject()->SetActive(true);
    PopupAnimation::Trigger(animator, PopupAnimation::OpenTrigger);
    OnPopupShow.Invoke();

    // The counter is still 0 on this object's first show, which therefore tries the skins first.
    // If no skin is left, or on later shows, the draw covers all categories.
    Shop::SubShopItem* item = _nbOpenTime == 0 ? GetItemByCategory(CATEGORY_SKIN) : nullptr;
    if (!item) item = GetRandomRewardedItem();
    ++_nbOpenTime;
    // The three captions are switched off first because the object is reused; at most one is
    // switched on again below.
    SetActive(_skintextGo, false);
    SetActive(_trailtextGo, false);
    SetActive(_tagtextGo, false);
    _rewardedWatched = false;
    // The game offers it only while an item is left; a show without one draws nothing.
    if (!item) return;
    _rewardedItem = item->id;

    // Called before the branch below, so that for a trail or tag the flat picture and its white
    // tint are the last values assigned to the raw image here.
    PopupItemPreview::Start(item, image3D.Get());
    const bool skin = item->categoryName == CATEGORY_SKIN;
    if (!skin) {
        if (image3D) {
            image3D->texture = item->previewImage ? item->previewImage->texture : nullptr;
            image3D->color = Engine::Colors::White;
            image3D->transform()->SetLocalScale(glm::vec3(SpriteScale));
        }
        // Whatever is neither a skin nor a trail gets the tag caption, including a category
        // unknown to this class.
        SetActive(item->categoryName == CATEGORY_TRAIL ? _trailtextGo : _tagtextGo, true);
    } else {
        SetActive(_skintextGo, true);
        // Both branches set the scale, since the image keeps its value between shows: a skin at
        // 1.5 after a trail at 0.75 would otherwise stay half as large as intended.
        if (image3D) image3D->transform()->SetLocalScale(glm::vec3(SkinScale));
    }
    if (image2D) image2D->gameObject()->SetActive(false);
    if (image3D) image3D->gameObject()->SetActive(true);
    if (skin) StartRoutine(WaitAndTriggerAnim(item->id));
}

// The id is taken by value because the routine outlives the call that starts it; a reference could
// dangle after the wait.
Engine::Routine SubPopupFreeSkin::WaitAndTriggerAnim(std::string itemId) {
    co_await Game::StaticWaitForSeconds::wfs0_15;
    auto* shop = Shop::SubShopController::Instance();
    // Resolved from the routine's own id, not from the stored offer, so it stays with the item of
    // the show that started it.
    PopupItemPreview::PlayPreview(shop ? shop->GetSubShopItem(itemId) : nullptr);
}

void SubPopupFreeSkin::OnRewardedClicked() {
    auto* ads = PopupServices::Ads();
    if (!ads) {
        Engine::Debug::LogError("[SubPopupFreeSkin] No ads service: no rewarded ad to watch.");
        return;
    }
    // The ad may finish after this popup has been destroyed; the Ref lets the callback notice that
    // and do nothing.
    Engine::Ref<SubPopupFreeSkin> self(this);
    Tasks::TasksExtensions::HandleBackgroundException(ads->ShowRewarded("FreeSkin", [self]() {
        if (self) self->Rewarded();
    }));
}

void SubPopupFreeSkin::Rewarded() {
    // Set before Hide() is called below, because Hide reports this flag; a popup closed without
    // the reward reports false.
    _rewardedWatched = true;
    Shop::SubShopItem* item = RewardedItem();
    auto* shop = Shop::SubShopController::Instance();
    // The event is raised only if the shop accepts the unlock, so its listeners are not told of a
    // refused one.
    if (item && shop && shop->UnlockItem(item, true)) OnFreeSkinUnlocked.Invoke(item->id);
    if (auto* game = Game::GameController::Instance()) game->SetWatchedRewarded(true);
    // Closing returns the game to the menu, so it comes before the shop is opened on the item; the
    // other way round, the return to the menu would come after the shop had opened.
    Hide();
    if (skinUnlockedAction == PopupFreeSkin::UnlockedAction::OpenShop && item) {
        if (shop) shop->OpenShopOnItem(item);
        item->Select();
    }
}

void SubPopupFreeSkin::Hide() {
    if (auto* game = Game::GameController::Instance()) game->ReturnToMenu(false);
    // Null when nothing was offered: Stop and EndPreview then do nothing, and the report carries
    // an empty id.
    Shop::SubShopItem* item = RewardedItem();
    PopupItemPreview::Stop(item, image3D.Get());
    PopupAnalytics::FreeSkinClosed(_rewardedWatched, _rewardedItem);
    PopupItemPreview::EndPreview(item);
    PopupAnimation::Close(animator, *gameObject());
}

void SubPopupFreeSkin::RegisterType(Engine::TypeRegistry& registry) {
    if (registry.Of<SubPopupFreeSkin>()) return;
    // The types this popup relies on are registered first: its base settings with the unlocked
    // action, and the bridge that its buttons call.
    PopupFreeSkin::RegisterType(registry);
    PopupFreeSkinButtonBridge::RegisterType(registry);
    constexpr auto Private = Engine::MemberFlags::NonPublic | Engine::MemberFlags::Serialized;
    using P = SubPopupFreeSkin;
    registry.Class<SubPopupFreeSkin>("SubPopupFreeSkin")
        .Component()
        .Field("_skintextGo", &P::_skintextGo, Private)
        .Field("_trailtextGo", &P::_trailtextGo, Private)
        .Field("_tagtextGo", &P::_tagtextGo, Private)
        .Field("animator", &P::animator, Private)
        .Field("image2D", &P::image2D, Private)
        .Field("image3D", &P::image3D, Private)
        .Field("skinUnlockedAction", &P::skinUnlockedAction, Private)
        .Field("OnFreeSkinUnlocked", &P::OnFreeSkinUnlocked)
        .Field("OnPopupShow", &P::OnPopupShow)
        .Field("OnPopupHide", &P::OnPopupHide)
        .Method("Show", &P::Show)
        .Method("Hide", &P::Hide)
        .Method("OnRewardedClicked", &P::OnRewardedClicked)
        .AddableComponent();
}

}  // namespace Zarvex::Popups
