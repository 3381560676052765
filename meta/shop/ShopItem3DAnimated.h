#pragma once
#include <string>

#include "meta/shop/ShopItem3D.h"

namespace Zarvex::Shop {

// A 3D item with animation controllers (resource paths) for both views and the triggers its
// cell plays on the views and on the 3D object itself.
class ShopItem3DAnimated : public ShopItem3D {
public:
    ShopItem3DAnimated() = default;
    ShopItem3DAnimated(std::string id, std::string itemName, std::optional<Engine::Sprite> preview,
                       TemplatePtr object, float x, float y, float z);

    std::string selectedAnimatorController;
    std::string cellAnimatorController;
    bool overrideGlobalnimatorTriggers = false;
    std::string selectedUnlockedTrigger = "Unlocked";
    std::string selectedLockedTrigger = "Locked";
    std::string cellUnlockedTrigger = "Unlocked";
    std::string cellUnlockingTrigger = "Unlocking";
    std::string cellLockedTrigger = "Locked";
    bool animate3DObject = true;
    std::string object3DUnlockedTrigger = "Unlocked";
    std::string object3DUnlockingTrigger = "Unlocking";
    std::string object3DLockedTrigger = "Locked";

    static void RegisterType(Engine::TypeRegistry& registry);
};

}  // namespace Zarvex::Shop
