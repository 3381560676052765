#pragma once
#include "meta/shop/UnlockRandomCoinItemButton.h"

namespace Zarvex::Shop {

// The game's coin button: its page candidates are the locked coin items.
class SubUnlockRandomCoinsItemButton : public UnlockRandomCoinItemButton {
public:
    using UnlockRandomCoinItemButton::GetUnlockableItems;
    Cells GetUnlockableItems() override { return GetPageUnlockableItems(Game::TownType::Coins); }

    static void RegisterType(Engine::TypeRegistry& registry);
};

}  // namespace Zarvex::Shop
