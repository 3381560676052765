/*
 * Registers the page-level coin button as an addable component, putting its base class in the
 * registry first; a repeated call returns at once and changes nothing.
 */
#include "meta/shop/SubUnlockRandomCoinsItemButton.h"

#include "engine/reflection/TypeBuilder.h"

namespace Zarvex::Shop {

void SubUnlockRandomCoinsItemButton::RegisterType(Engine::TypeRegistry& registry) {
    if (registry.Of<SubUnlockRandomCoinsItemButton>()) return;
    UnlockRandomCoinItemButton::RegisterType(registry);
    auto type = registry.Class<SubUnlockRandomCoinsItemButton>("SubUnlockRandomCoinsItemButton")
                    .Base<UnlockRandomCoinItemButton>()
                    .Component();
    type.AddableComponent();
}

}  // namespace Zarvex::Shop
