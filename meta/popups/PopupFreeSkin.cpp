/*
 * Offers a random locked rewarded item and unlocks it once the ad's reward arrives. Show draws the
 * item and keeps its id, and the later steps look the item up again by that id. The reward path
 * marks the ad as watched, unlocks, hides and then takes the configured follow-up; Hide stops the
 * preview and reports the outcome.
 */
#include "meta/popups/PopupFreeSkin.h"

#include <vector>
#include "engine/anim/Animator.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "foundation/extensions/ListExtension.h"
#include "foundation/tasks/TasksExtensions.h"
#include "game/ports/IAdsService.h"
#include "meta/popups/PopupAnalytics.h"
#include "meta/popups/PopupItemPreview.h"
#include "meta/popups/PopupServices.h"
#include "meta/popups/PopupsController.h"
#include "meta/shop/SubShopController.h"

namespace Zarvex::Popups {

// Null before the first offer, after a Show that found no item, or without a shop.
Shop::SubShopItem* PopupFreeSkin::RewardedItem() const {
    auto* shop = Shop::SubShopController::Instance();
    return shop && !_rewardedItem.empty() ? shop->GetSubShopItem(_rewardedItem) : nullptr;
}

Shop::SubShopItem* PopupFreeSkin::GetRandomRewardedItem() {
    auto* shop = Shop::SubShopController::Instance();
    if (!shop) return nullptr;
    std::vector<Shop::SubShopItem*> pool;
    // Unlocked items are left out at each draw, so the pool shrinks as the player unlocks them and
    // null means none is left.
    for (Shop::SubShopItem* item : shop->GetAllSubShopItem())
        if (item && item->type == Shop::ShopItemType::Rewarded && !item->IsUnlocked()) pool.push_back(item);
    return pool.empty() ? nullptr : Extensions::ListExtension::RandomElement(pool, &_random);
}

bool PopupFreeSkin::CanBeShown() {
    if (!Popup::CanBeShown()) return false;
    auto* ads = PopupServices::Ads();
    if (!ads || !ads->IsAdReady(Game::Ports::AD_TYPE::REWARDED)) return false;
    // This draw only tests that the pool is not empty; Show draws again and may offer another
    // item.
    return GetRandomRewardedItem() != nullptr;
}

void PopupFreeSkin::Show() {
    // The base raises OnPopupShow before the new item is drawn, so RewardedItem still gives the
    // previous offer to its listeners.
    Popup::Show();
    Shop::SubShopItem* item = GetRandomRewardedItem();
    _rewardedItem = item ? item->id : std::string();
    // A forced show with nothing left to offer draws nothing.
    PopupItemPreview::Start(item, image3D.Get());
    if (image2D) image2D->gameObject()->SetActive(false);
    if (image3D) image3D->gameObject()->SetActive(true);
    _rewardedWatched = false;
}

void PopupFreeSkin::OnRewardedClicked() {
    auto* ads = PopupServices::Ads();
    if (!ads) {
        Engine::Debug::LogError("[PopupFreeSkin] No ads service: no rewarded ad to watch.");
        return;
    }
    // The reward may arrive after this popup is gone, so the callback tests a Ref before it
    // touches the popup.
    Engine::Ref<PopupFreeSkin> self(this);
    Tasks::TasksExtensions::HandleBackgroundException(ads->ShowRewarded("FreeSkin", [self]() {
        if (self) self->Rewarded();
    }));
}

void PopupFreeSkin::Rewarded() {
    // Set before Hide, which sends this flag to analytics.
    _rewardedWatched = true;
    Shop::SubShopItem* item = RewardedItem();
    auto* shop = Shop::SubShopController::Instance();
    // The event is raised only when UnlockItem reports success; hiding and the follow-up happen
    // either way.
    if (item && shop && shop->UnlockItem(item, true)) OnFreeSkinUnlocked.Invoke(item->id);
    Hide();
    switch (skinUnlockedAction) {
        case UnlockedAction::ShowNewSkinPopup:
            // Asked for after Hide, so this popup has begun to close before the manager handles
            // the next one.
            if (auto* controller = PopupsController::Instance()) controller->ShowPopup("", false);
            break;
        case UnlockedAction::OpenShop:
            if (item && shop) {
                shop->SelectItem(item);
                shop->OpenShopOnPage(item->pageIndex);
            }
            break;
        case UnlockedAction::None:
            break;
    }
}

void PopupFreeSkin::Hide() {
    Popup::Hide();
    // Hide keeps the offered id, so the item can still be found here and the report below can name
    // it.
    PopupItemPreview::Stop(RewardedItem(), image3D.Get());
    PopupAnalytics::FreeSkinClosed(_rewardedWatched, _rewardedItem);
}

void PopupFreeSkin::RegisterType(Engine::TypeRegistry& registry) {
    if (registry.Of<PopupFreeSkin>()) return;
    // The base type goes in first because the class entry below refers to it.
    Popup::RegisterType(registry);
    if (!registry.Of<UnlockedAction>())
        registry.Enum<UnlockedAction>("Zarvex.Popups.PopupFreeSkin.UnlockedAction",
                                      {{"None", 0}, {"ShowNewSkinPopup", 1}, {"OpenShop", 2}});
    registry.Class<PopupFreeSkin>("Zarvex.Popups.PopupFreeSkin")
        .Base<Popup>()
        .Field("image2D", &PopupFreeSkin::image2D)
        .Field("animator2D", &PopupFreeSkin::animator2D)
        .Field("image3D", &PopupFreeSkin::image3D)
        .Field("skinUnlockedAction", &PopupFreeSkin::skinUnlockedAction)
        .Field("OnFreeSkinUnlocked", &PopupFreeSkin::OnFreeSkinUnlocked)
        .Method("OnRewardedClicked", &PopupFreeSkin::OnRewardedClicked)
        .AddableComponent();
}

}  // namespace Zarvex::Popups
