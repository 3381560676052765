#pragma once
#include <cstdint>

namespace Engine {
class TypeRegistry;
}

namespace Zarvex::Shop {

// How a locked item is obtained.
enum class ShopItemType : std::int32_t { Normal = 0, Rewarded = 1, MultiRewarded = 2, Social = 3 };

void RegisterShopItemTypeType(Engine::TypeRegistry& registry);

}  // namespace Zarvex::Shop
