#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {
class Transform;
class TypeRegistry;
}  // namespace Engine

namespace Zarvex::Shop {

// On a page: sorts the page's cells, all built into the first container, into one container per
// town type (index = the item's town type, clamped to the containers).
class ShopPageOrganizer : public Engine::Component {
public:
    std::vector<Engine::Ref<Engine::Transform>> contents;

    void SetupUI();

    static void RegisterType(Engine::TypeRegistry& registry);
};

}  // namespace Zarvex::Shop
