#pragma once
#include <memory>

#include "game/daily/TownType.h"
#include "meta/shop/ShopItem.h"

namespace Zarvex::Shop {

class SubShopItemUI;

// The game's shop item: the trail a trail item puts on the runner's hands, and how it is handed out.
class SubShopItem : public ShopItem {
public:
    std::shared_ptr<const Engine::Template> trail;
    Game::TownType TownType = Game::TownType::Default;

    // The item's cell as the game's cell class; null without one or when it is another class.
    SubShopItemUI* GetSubShopItemUI();

    static void RegisterType(Engine::TypeRegistry& registry);

private:
    Engine::Ref<SubShopItemUI> _subShopItemUI;
};

}  // namespace Zarvex::Shop
