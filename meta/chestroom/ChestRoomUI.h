#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace Engine {
class Animator;
class GameObject;
class Template;
class Text;
class Transform;
class TypeRegistry;
}  // namespace Engine

namespace Zarvex::ChestRoom {

class ChestRoomController;
class ChestRoomItem;
class ChestRoomItemUI;

// The chest room's screen: the chests (shuffled), the best reward shown apart, the key icons, the
// coin balance and the rewarded, close and no-thanks buttons. Main thread only.
class ChestRoomUI : public Engine::Component {
public:
    using TemplatePtr = std::shared_ptr<const Engine::Template>;

    static constexpr float ChestAnimationStep = 0.3f;

    Engine::Ref<ChestRoomController> controller;
    Engine::Ref<Engine::Animator> animator;
    Engine::Ref<Engine::GameObject> MoneyDisplayHolder;
    Engine::Ref<Engine::Text> moneyText;
    Engine::Ref<Engine::Transform> ChestsHolder;
    Engine::Ref<Engine::Text> openXChestsText;
    Engine::Ref<ChestRoomItemUI> bestRewardUI;
    Engine::Ref<Engine::Transform> KeysHolder;
    Engine::Ref<Engine::GameObject> rewardedButton;
    Engine::Ref<Engine::GameObject> closeButton;
    Engine::Ref<Engine::GameObject> noThanksButton;
    Engine::Ref<Engine::Component> adjustGrid;
    TemplatePtr chestUITemplate;
    TemplatePtr keyUITemplate;
    std::int32_t nbChestsOpened = 0;
    std::vector<Engine::Ref<ChestRoomItemUI>> chests;
    bool bestRewardDiscovered = false;

    virtual void UpdateUI();
    virtual void UpdateKeysCountUI();
    virtual void Open();
    virtual void Close();
    virtual void AnimateNoMoreKeysUI(bool showRewardedButton);
    virtual void AnimateEarnedKeysUI();
    virtual void WatchRewarded();
    virtual void BestRewardDiscovered();

    void CreateKeys(std::int32_t nbKeys);
    void DestroyKeys();
    void CreateAllChests(std::vector<std::shared_ptr<ChestRoomItem>>& items);
    void DestroyAllChests();
    void CreateChestForItem(const std::shared_ptr<ChestRoomItem>& item);
    Engine::Routine StartDelayedChestAnimations();
    void SendCloseMenuAnalytics();
    // The end of the close animation: chests and keys gone, the screen hidden.
    void DeactivateSceneObject();
    void SetChestRoomController();

    static void RegisterType(Engine::TypeRegistry& registry);

protected:
    // The controller this screen belongs to (the scene's when none is set).
    ChestRoomController* Controller();
};

}  // namespace Zarvex::ChestRoom
