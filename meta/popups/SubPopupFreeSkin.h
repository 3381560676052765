#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/UiEvent.h"
#include "foundation/extensions/ExtensionsRandom.h"
#include "game/ports/IEndRacePopup.h"
#include "meta/popups/PopupFreeSkin.h"

namespace Engine {
class Animator;
class GameObject;
class Image;
class RawImage;
class TypeRegistry;
}  // namespace Engine
namespace Zarvex::Shop {
class SubShopItem;
}

namespace Zarvex::Popups {

// The end-of-race popup that offers a locked rewarded-ad item of the shop (a skin on the first
// show of a run when one is left) for watching a rewarded ad. Its close returns to the menu.
// Main thread only.
class SubPopupFreeSkin : public Engine::Component, public Game::Ports::IEndRacePopup {
public:
    static constexpr const char* CATEGORY_SKIN = "Skins";
    static constexpr const char* CATEGORY_TAG = "Tags";
    static constexpr const char* CATEGORY_TRAIL = "Trails";
    static constexpr float SkinScale = 1.5f;
    static constexpr float SpriteScale = 0.75f;

    void Show() override;
    void Hide();
    // The rewarded ad "FreeSkin"; its reward unlocks the offered item with its new-item badge.
    void OnRewardedClicked();
    // A random locked rewarded item of that category, or null.
    Shop::SubShopItem* GetItemByCategory(const std::string& category);
    // A random locked rewarded item of any category, or null.
    Shop::SubShopItem* GetRandomRewardedItem();
    Engine::Routine WaitAndTriggerAnim(std::string itemId);

    // The item offered by the last Show, or null.
    Shop::SubShopItem* RewardedItem() const;
    bool RewardedWatched() const { return _rewardedWatched; }
    std::int32_t OpenTimes() const { return _nbOpenTime; }

    Engine::UiEvent<std::string> OnFreeSkinUnlocked;
    Engine::UiEvent<> OnPopupShow;
    Engine::UiEvent<> OnPopupHide;  // never raised

    static void RegisterType(Engine::TypeRegistry& registry);

private:
    void Rewarded();

    Engine::Ref<Engine::GameObject> _skintextGo;
    Engine::Ref<Engine::GameObject> _trailtextGo;
    Engine::Ref<Engine::GameObject> _tagtextGo;
    Engine::Ref<Engine::Animator> animator;
    Engine::Ref<Engine::Image> image2D;
    Engine::Ref<Engine::RawImage> image3D;
    PopupFreeSkin::UnlockedAction skinUnlockedAction = PopupFreeSkin::UnlockedAction::None;

    std::string _rewardedItem;
    bool _rewardedWatched = false;
    std::int32_t _nbOpenTime = 0;
    Extensions::Random _random;
};

}  // namespace Zarvex::Popups
