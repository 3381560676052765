#pragma once
#include "game/daily/TownType.h"
#include "meta/shop/UnlockRandomItemButton.h"

namespace Zarvex::Shop {

// The game's random-unlock button: its candidates by town type, and the interface's input off
// while the roulette runs.
class SubUnlockRandomItemButton : public UnlockRandomItemButton {
public:
    using UnlockRandomItemButton::GetUnlockableItems;

    // Input off and the active category shown again; input back on however the roulette ends
    // (finished, stopped, the button disabled or destroyed), then onFinished.
    Engine::Routine UnlockRandomAnimation(Cells items, std::function<void()> onFinished) override;
    // Locked cells of the active category with that town type, on every page.
    Cells GetUnlockableItems(Game::TownType type);

    static void RegisterType(Engine::TypeRegistry& registry);

protected:
    // Locked cells of the active category's current page with that town type.
    Cells GetPageUnlockableItems(Game::TownType type);
};

}  // namespace Zarvex::Shop
