#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {
class Transform;
class TypeRegistry;
}  // namespace Engine

namespace Zarvex::Shop {

// At the root of a page template: where the shop places the page's cells.
class ShopPageUIRefs : public Engine::Component {
public:
    Engine::Ref<Engine::Transform> cellsHolder;

    static void RegisterType(Engine::TypeRegistry& registry);
};

}  // namespace Zarvex::Shop
