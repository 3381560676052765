#pragma once
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace Engine {
class Button;
class TypeRegistry;
}  // namespace Engine

namespace Zarvex::Shop {

class ShopItemUI;

// A button that unlocks a random locked item: a highlight hops between the candidate cells,
// speeding up, then one of them is unlocked. Main thread only.
class UnlockRandomItemButton : public Engine::Component {
public:
    using Cells = std::vector<Engine::Ref<ShopItemUI>>;

    // When none is set, the button on this object is taken at enable.
    Engine::Ref<Engine::Button> _button;
    float delayChange = 0.03f;
    float startDelay = 0.4f;
    int nbRepeat = 17;
    bool autoSelectItem = true;

    void OnEnable() override;
    void OnDisable() override {}

    virtual void UpdateButtonState();
    virtual void Onclick();
    // The roulette; a wait of zero or less lasts one frame.
    virtual Engine::Routine UnlockRandomAnimation(Cells items, std::function<void()> onFinished);
    // Locked cells on the current page of the shop's current scroll view, any category.
    virtual Cells GetUnlockableItems();
    // A uniform choice among the cells other than `last`; the only cell of a one-cell list.
    virtual Engine::Ref<ShopItemUI> GetNextRandom(const Cells& list, const Engine::Ref<ShopItemUI>& last);

    Engine::Button* button() const { return _button.Get(); }
    void SetInteractable(bool value);

    static void RegisterType(Engine::TypeRegistry& registry);
};

}  // namespace Zarvex::Shop
