/*
 * Gives an item's three states fixed 32-bit numbers, which the registration repeats by name.
 */
#pragma once
#include <cstdint>

namespace Engine {
class TypeRegistry;
}

namespace Zarvex::Shop {

enum class ShopItemStatus : std::int32_t { Locked = 0, Unlocked = 1, Selected = 2 };

void RegisterShopItemStatusType(Engine::TypeRegistry& registry);

}  // namespace Zarvex::Shop
