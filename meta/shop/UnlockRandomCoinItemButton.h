#pragma once
#include <cstdint>
#include <vector>

#include "meta/shop/SubUnlockRandomItemButton.h"

namespace Engine {
class Text;
}

namespace Zarvex::Shop {

// The coin-paid random unlock: the price of the next unlock is Costs[number of coin items the
// active category already owns].
class UnlockRandomCoinItemButton : public SubUnlockRandomItemButton {
public:
    std::vector<std::int32_t> Costs;
    Engine::Ref<Engine::Text> priceText;

    void OnEnable() override;
    void Start() override;
    // Interactable, price of the next unlock shown (kept once Costs is exhausted), parent
    // shown while the category holds a locked coin item.
    void UpdateButtonState() override;
    // Spends the price only when there is a locked coin item to unlock.
    void Onclick() override;

    int currentIndex() const { return _currentIndex; }

    static void RegisterType(Engine::TypeRegistry& registry);

private:
    int _currentIndex = 0;
};

}  // namespace Zarvex::Shop
