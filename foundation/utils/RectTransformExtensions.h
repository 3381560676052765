#pragma once
#include <array>

#include <glm/vec3.hpp>

namespace Engine {
class RectTransform;
}

namespace Zarvex::Utils {

class RectTransformExtensions {
public:
    // World corners: bottom-left, top-left, top-right, bottom-right.
    static std::array<glm::vec3, 4> GetCorners(const Engine::RectTransform* rt);
    static float MinX(const Engine::RectTransform* rt);
    static float MinY(const Engine::RectTransform* rt);
    static float MaxX(const Engine::RectTransform* rt);
    static float MaxY(const Engine::RectTransform* rt);
    // The x of the lower-left offset, its y kept.
    static void SetLeft(Engine::RectTransform* rt, float left);
};

}  // namespace Zarvex::Utils
