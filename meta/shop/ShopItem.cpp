#include "meta/shop/ShopItem.h"

#include <memory>

#include "engine/core/TaskCompletionSource.h"
#include "engine/core/Tasks.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/Template.h"
#include "foundation/sequences/Sequence.h"
#include "foundation/services/ServicesManager.h"
#include "foundation/shell/ShellLog.h"
#include "game/ports/IAdsService.h"
#include "meta/shop/ShopController.h"
#include "meta/shop/ShopSocialSettings.h"
#include "platform/Browser.h"
#include "playerdata/ports/ServicePort.h"

namespace Zarvex::Shop {

namespace {
// The reward and the delayed unlock may come after a scene change: they find the item again
// through the scene's shop instead of holding it.
ShopItem* Find(const std::string& id) {
    ShopController* shop = ShopController::Instance();
    return shop ? shop->GetItem(id) : nullptr;
}
}  // namespace

bool ShopItem::Select() {
    ShopController* shop = ShopController::Instance();
    return shop && shop->SelectItem(this);
}

void ShopItem::ClickedLocked() {
    switch (type) {
        case ShopItemType::Normal:
            if (ShopController* shop = ShopController::Instance()) shop->ClickedLocked(this);
            break;
        case ShopItemType::Rewarded:
            WatchRewarded([id = id] {
                if (ShopItem* item = Find(id)) item->Unlock(false);
            });
            break;
        case ShopItemType::MultiRewarded:
            WatchRewarded([id = id] {
                ShopItem* item = Find(id);
                if (!item) return;
                const int remaining = item->GetRemainingRewardedToUnlock() - 1;
                item->SetRemainingRewardedToUnlock(remaining);
                if (remaining <= 0) item->Unlock(false);
            });
            break;
        case ShopItemType::Social: {
            OpenSocial();
            Sequences::Sequence::Run(
                [id = id] {
                    if (ShopItem* item = Find(id)) item->Unlock(true);
                },
                SocialUnlockDelay);
            break;
        }
    }
}

Engine::Task<bool> ShopItem::WatchRewarded(std::function<void()> onSuccess) {
    auto* registry = Services::ServicesManager::Instance();
    auto* ads = registry ? Ports::ServicePort::Get<Game::Ports::IAdsService>(*registry) : nullptr;
    if (!ads) {
        Shell::ShellLog::LogWarning(Shell::LogSource::Shop,
                                    "No ads service: the item " + id + " stays locked");
        return Engine::Tasks::FromResult(false);
    }
    Engine::Task<Game::Ports::AD_STATUS> shown = ads->ShowRewarded("shop_" + id, [onSuccess] {
        if (onSuccess) onSuccess();
    });
    auto done = std::make_shared<Engine::TaskCompletionSource<bool>>();
    shown.OnCompleted([shown, done] {
        const bool ok =
            shown.IsCompletedSuccessfully() && (shown.Result() == Game::Ports::AD_STATUS::SUCCESS ||
                                                shown.Result() == Game::Ports::AD_STATUS::SUCCESS_REWARD);
        done->TrySetResult(ok);
    });
    return done->GetTask();
}

void ShopItem::OpenSocial() {
    const std::string address = ShopSocialSettings::Instance()->AddressFor(socialNetwork);
    if (!Platform::Browser::OpenURL(address))
        Shell::ShellLog::LogWarning(Shell::LogSource::Shop, "Could not open " + address);
}

void ShopItem::RegisterType(Engine::TypeRegistry& registry) {
    if (registry.Of<ShopItem>()) return;
    GenericShopItem::RegisterType(registry);
    ShopSocialSettings::RegisterType(registry);
    registry.Class<ShopItem>("Zarvex.Shop.ShopItem")
        .Base<GenericShopItem>()
        .Field("template", &ShopItem::template_);
}

}  // namespace Zarvex::Shop
