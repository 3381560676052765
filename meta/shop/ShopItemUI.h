#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "meta/shop/ShopItemStatus.h"

namespace Engine {
class Animator;
class GameObject;
class Image;
class RawImage;
class RectTransform;
class Text;
class TypeRegistry;
}  // namespace Engine

namespace Zarvex::Shop {

class ShopItem;

// The view of one shop item on a page: name, description, 2D picture with its cell animation,
// the item's 3D render, one holder per lock situation, the new-item badge and the roulette
// indicator. The item asks it to refresh whenever its status changes. Main thread only.
class ShopItemUI : public Engine::Component {
public:
    static constexpr float UnlockAnimationDelay = 0.5f;
    static constexpr float VisibilityPollInterval = 0.1f;

    Engine::Ref<Engine::Text> nameText;
    Engine::Ref<Engine::Text> descriptionText;
    Engine::Ref<Engine::Image> previewImage;
    Engine::Ref<Engine::Animator> CellItemPreviewAnimator;
    Engine::Ref<Engine::RawImage> rawImageToDrawTexture;
    Engine::Ref<Engine::GameObject> LockedUIHolder;
    Engine::Ref<Engine::GameObject> UnlockedUIHolder;
    Engine::Ref<Engine::GameObject> SelectedUIHolder;
    Engine::Ref<Engine::GameObject> RewardedLockedUIHolder;
    Engine::Ref<Engine::GameObject> MultiRewardedLockedUIHolder;
    Engine::Ref<Engine::Text> multiRewardedCountText;
    Engine::Ref<Engine::GameObject> ZarvexLockedUIHolder;
    Engine::Ref<Engine::GameObject> FacebookLockedUIHolder;
    Engine::Ref<Engine::GameObject> TwitterLockedUIHolder;
    Engine::Ref<Engine::GameObject> InstagramLockedUIHolder;
    Engine::Ref<Engine::GameObject> YoutubeLockedUIHolder;
    Engine::Ref<Engine::GameObject> notificationUIImage;
    Engine::Ref<Engine::GameObject> randomUnlockAnimationIndicator;

    std::string linkedItemId;

    // The bound item while it is alive, else the shop's item with linkedItemId.
    ShopItem* item() const;
    void setItem(const std::shared_ptr<ShopItem>& value);
    // Binds the cell to the item (the item's cell becomes this one) and redraws it.
    virtual void SetItem(const std::shared_ptr<ShopItem>& value);

    // Redraws the cell from its item.
    virtual void UpdateUI();
    // SetUIForState with the cell's own views, as a cell view.
    void AutoSetUIForState(ShopItemStatus itemStatus, bool forceCreate);
    // Draws the item in a status into any set of views (the large preview goes through it too).
    void SetUIForState(ShopItemStatus itemStatus, Engine::Image* image, Engine::RawImage* renderingImg,
                       bool newlyUnlocked, bool isCellView, Engine::Animator* animator2D,
                       Engine::Text* newNameText, Engine::Text* newDescriptionText, bool forceCreate);

    // False without item or when the item refuses; else the badge is switched off.
    bool SelectItem();
    bool UnlockItem(bool displayNotif = false);
    virtual void OnClick();
    // Stores the badge flag and shows or hides the badge.
    virtual void EnableNewItemNotificationUI(bool enable);
    void EnableRandomAnimationIndicator(bool enable);
    // The count text of a several-ads item.
    void SetMultiRewardedCount(int value);

    // The animator to drive for a rendered object, remembered per object.
    Engine::Animator* Get3DObjectAnimator(Engine::GameObject* obj);
    // The first animator remembered by Get3DObjectAnimator; null before any search.
    Engine::Animator* GetFirstAnimator() const;
    // Active in the hierarchy with at least one corner on screen.
    bool isVisibleonUI() const;

    // Plays the unlock on the 2D and 3D animators (either may be missing) and deletes the badge key.
    void AnimateUnlock(Engine::Animator* animator, Engine::Animator* animator3D);
    virtual void Animate3DObjectIfNeeded(ShopItemStatus itemStatus, Engine::Animator* animator3D,
                                         bool newlyUnlocked);

    Engine::RectTransform* rectTransform() const;
    bool enabledTreated() const { return _enabledTreated; }

    void OnEnable() override;
    void OnDisable() override;

    static void RegisterType(Engine::TypeRegistry& registry);

protected:
    void SetPreviewImageState(ShopItemStatus itemStatus, Engine::Image* image, bool newlyUnlocked,
                              bool isCellView, Engine::Animator* animator2D);
    // The triggers of a usable 3D animator for a status (the game's cell adds "Selected").
    virtual void Set3DTriggers(ShopItemStatus itemStatus, Engine::Animator& animator3D, bool newlyUnlocked);
    // Badge flag stored and the item can animate.
    bool IsNewlyUnlockedForAnimation() const;

private:
    Engine::Routine WaitForItemThenTreat();
    Engine::Routine WaitFullyVisibleThenAnimate();
    Engine::Routine WaitFullyVisible(Engine::Ref<Engine::Animator> animator,
                                     Engine::Ref<Engine::Animator> animator3D);

    std::weak_ptr<ShopItem> _item;
    // Each rendered object searched, with the animator found (possibly none).
    std::vector<std::pair<Engine::Ref<Engine::GameObject>, Engine::Ref<Engine::Animator>>> _3DObjectAnimator;
    bool _enabledTreated = false;
};

}  // namespace Zarvex::Shop
