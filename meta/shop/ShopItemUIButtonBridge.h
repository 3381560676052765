#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {
class TypeRegistry;
}

namespace Zarvex::Shop {

class ShopItemUI;

// On a cell's button: the button's click is bound to this bridge, which forwards it to the cell
// on its own object.
class ShopItemUIButtonBridge : public Engine::Component {
public:
    void OnClick();

    static void RegisterType(Engine::TypeRegistry& registry);

private:
    Engine::Ref<ShopItemUI> _shopItemUi;
};

}  // namespace Zarvex::Shop
