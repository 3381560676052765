#pragma once
#include <cstdint>

namespace Engine {
class TypeRegistry;
}

namespace Zarvex::Shop {

// The network whose page a Social item sends the player to.
enum class ShopItemSocialNetwork : std::int32_t {
    Zarvex = 0,
    Facebook = 1,
    Twitter = 2,
    Instagram = 3,
    Youtube = 4
};

void RegisterShopItemSocialNetworkType(Engine::TypeRegistry& registry);

}  // namespace Zarvex::Shop
