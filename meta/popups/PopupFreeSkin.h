#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/UiEvent.h"
#include "foundation/extensions/ExtensionsRandom.h"
#include "meta/popups/Popup.h"

namespace Engine {
class Image;
class RawImage;
}  // namespace Engine
namespace Zarvex::Shop {
class SubShopItem;
}

namespace Zarvex::Popups {

// The manager's free item popup: a locked rewarded item of the shop, given for watching a
// rewarded ad. Main thread only.
class PopupFreeSkin : public Popup {
public:
    enum class UnlockedAction : std::int32_t { None = 0, ShowNewSkinPopup = 1, OpenShop = 2 };

    Engine::Ref<Engine::Image> image2D;
    Engine::Ref<Engine::Animator> animator2D;
    Engine::Ref<Engine::RawImage> image3D;
    UnlockedAction skinUnlockedAction = UnlockedAction::None;
    // Raised with the unlocked item's id.
    Engine::UiEvent<std::string> OnFreeSkinUnlocked;

    void Show() override;
    void Hide() override;
    // The base test, a rewarded ad ready, and an item left to offer.
    bool CanBeShown() override;
    // The rewarded ad "FreeSkin"; its reward unlocks the offered item with its new-item badge.
    virtual void OnRewardedClicked();
    // A random locked item of the shop handed out for rewarded ads, or null.
    virtual Shop::SubShopItem* GetRandomRewardedItem();

    // The item offered by the last Show, or null.
    Shop::SubShopItem* RewardedItem() const;
    bool RewardedWatched() const { return _rewardedWatched; }

    static void RegisterType(Engine::TypeRegistry& registry);

private:
    void Rewarded();

    std::string _rewardedItem;
    bool _rewardedWatched = false;
    Extensions::Random _random;
};

}  // namespace Zarvex::Popups
