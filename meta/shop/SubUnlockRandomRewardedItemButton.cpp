/*
 * Registers the page-level rewarded button as an addable component, putting its base class in the
 * registry first; a repeated call returns at once and changes nothing.
 */
#include "meta/shop/SubUnlockRandomRewardedItemButton.h"

#include "engine/reflection/TypeBuilder.h"

namespace Zarvex::Shop {

void SubUnlockRandomRewardedItemButton::RegisterType(Engine::TypeRegistry& registry) {
    if (registry.Of<SubUnlockRandomRewardedItemButton>()) return;
    UnlockRandomRewardedItemButton::RegisterType(registry);
    auto type = registry.Class<SubUnlockRandomRewardedItemButton>("SubUnlockRandomRewardedItemButton")
                    .Base<UnlockRandomRewardedItemButton>()
                    .Component();
    type.AddableComponent();
}

}  // namespace Zarvex::Shop
