#pragma once
#include <memory>

#include "game/daily/TownType.h"
#include "meta/shop/ShopItem.h"

namespace Zarvex::Shop {

// The game's shop item: the trail a trail item puts on the runner's hands, and how it is handed out.
class SubShopItem : public ShopItem {
public:
    std::shared_ptr<const Engine::Template> trail;
    Game::TownType TownType = Game::TownType::Default;

    static void RegisterType(Engine::TypeRegistry& registry);
};

}  // namespace Zarvex::Shop
