#pragma once
#include <vector>

namespace Engine {
class Transform;
}  // namespace Engine

namespace Zarvex::Shop {

class ChildTransformExtensions {
public:
    // The direct children in child order, copied: the caller may move or destroy them while it
    // walks the list. Empty for none or a missing transform.
    static std::vector<Engine::Transform*> GetChildren(const Engine::Transform* transform);
};

}  // namespace Zarvex::Shop
