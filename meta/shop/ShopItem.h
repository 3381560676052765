#pragma once
#include <memory>

#include "meta/shop/GenericShopItem.h"

namespace Engine {
class Template;
class TypeRegistry;
}  // namespace Engine

namespace Zarvex::Shop {

// A shop item with its 3D object (for a skin, the model that carries SkinReferences).
class ShopItem : public GenericShopItem {
public:
    std::shared_ptr<const Engine::Template> template_;

    // Makes it the selected item of its category.
    virtual bool Select();

    static void RegisterType(Engine::TypeRegistry& registry);
};

}  // namespace Zarvex::Shop
