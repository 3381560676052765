#pragma once
#include <functional>

namespace Engine {
class Transform;
}

namespace Zarvex::Utils {

class TransformUtils {
public:
    // Over a copy of the direct children, so the action may re-parent or destroy them.
    static void ForAllChildren(Engine::Transform* t, const std::function<void(Engine::Transform*)>& action);
    static void SetScaleX(Engine::Transform* t, float scaleX);
    static void SetScaleY(Engine::Transform* t, float scaleY);
};

}  // namespace Zarvex::Utils
