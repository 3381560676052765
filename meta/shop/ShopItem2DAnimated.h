#pragma once
#include <string>

#include "meta/shop/ShopItem2D.h"

namespace Zarvex::Shop {

// A picture item with animation controllers (resource paths) for the large view and the cell.
class ShopItem2DAnimated : public ShopItem2D {
public:
    using ShopItem2D::ShopItem2D;

    std::string selectedAnimatorController;
    std::string cellAnimatorController;
    bool overrideGlobalnimatorTriggers = false;
    std::string selectedUnlockedTrigger = "Unlocked";
    std::string selectedLockedTrigger = "Locked";
    std::string cellUnlockedTrigger = "Unlocked";
    std::string cellUnlockingTrigger = "Unlocking";
    std::string cellLockedTrigger = "Locked";

    static void RegisterType(Engine::TypeRegistry& registry);
};

}  // namespace Zarvex::Shop
