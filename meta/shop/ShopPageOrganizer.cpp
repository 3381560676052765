/*
 * Spreads the cells of a shop page over its containers by the town type of their items. SetupUI
 * expects the cells to be in the first container already and their items to be resolvable, so it
 * has to run after the cells are built and bound.
 */
#include "meta/shop/ShopPageOrganizer.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/reflection/TypeBuilder.h"
#include "meta/shop/ChildTransformExtensions.h"
#include "meta/shop/ShopItemUI.h"
#include "meta/shop/SubShopItem.h"

namespace Zarvex::Shop {

void ShopPageOrganizer::SetupUI() {
    if (contents.empty() || !contents.front()) return;
    // Taken all at once: the cells move while we walk them.
    std::vector<Engine::Ref<Engine::Transform>> children;
    for (Engine::Transform* child : ChildTransformExtensions::GetChildren(contents.front().Get()))
        children.emplace_back(child);
    const int last = static_cast<int>(contents.size()) - 1;
    for (const auto& child : children) {
        Engine::Transform* transform = child.Get();
        auto* cell = transform ? transform->gameObject()->GetComponent<ShopItemUI>() : nullptr;
        auto* item = cell ? dynamic_cast<SubShopItem*>(cell->item()) : nullptr;
        // A child without a cell, or whose item is not a SubShopItem, stays in the first
        // container.
        if (!item) continue;
        // With three containers last is 2: town type 1 goes to container 1, 5 to container 2 and
        // -1 to container 0.
        const int index = std::clamp(static_cast<int>(item->TownType), 0, last);
        if (Engine::Transform* target = contents[static_cast<std::size_t>(index)].Get())
            transform->SetParent(target, false);
    }
}

void ShopPageOrganizer::RegisterType(Engine::TypeRegistry& registry) {
    if (registry.Of<ShopPageOrganizer>()) return;
    auto type = registry.Class<ShopPageOrganizer>("ShopPageOrganizer")
                    .Component()
                    .Field("contents", &ShopPageOrganizer::contents);
    type.AddableComponent();
}

}  // namespace Zarvex::Shop
