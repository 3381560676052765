#pragma once
#include "meta/shop/UnlockRandomRewardedItemButton.h"

namespace Zarvex::Shop {

// The game's rewarded button: its page candidates are the locked rewarded items.
class SubUnlockRandomRewardedItemButton : public UnlockRandomRewardedItemButton {
public:
    using UnlockRandomRewardedItemButton::GetUnlockableItems;
    Cells GetUnlockableItems() override { return GetPageUnlockableItems(Game::TownType::Rewarded); }

    static void RegisterType(Engine::TypeRegistry& registry);
};

}  // namespace Zarvex::Shop
