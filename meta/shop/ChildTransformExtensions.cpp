/*
 * Hands out a transform's direct children by value, treating a null transform as having none.
 */
#include "meta/shop/ChildTransformExtensions.h"

#include "engine/core/Transform.h"

namespace Zarvex::Shop {

std::vector<Engine::Transform*> ChildTransformExtensions::GetChildren(const Engine::Transform* transform) {
    if (!transform) return {};
    return transform->children();
}

}  // namespace Zarvex::Shop
