#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {
class Transform;
class TypeRegistry;
}  // namespace Engine

namespace Zarvex::Shop {

// The small stage of an item-container template; the item's 3D object goes under `holder`.
class Shop3DItemContainer : public Engine::Component {
public:
    Engine::Ref<Engine::Transform> holder;

    static void RegisterType(Engine::TypeRegistry& registry);
};

}  // namespace Zarvex::Shop
