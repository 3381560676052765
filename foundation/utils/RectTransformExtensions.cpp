/*
 * Reads a rectangle's world edges from single corners and moves its left offset. The pointer is
 * used unchecked, so it must not be null.
 */
#include "foundation/utils/RectTransformExtensions.h"

#include "engine/ui/RectTransform.h"

namespace Zarvex::Utils {

std::array<glm::vec3, 4> RectTransformExtensions::GetCorners(const Engine::RectTransform* rt) {
    return rt->GetWorldCorners();
}
// Corner 0 holds both minimums, corner 1 the top and corner 2 the right; these are the extremes
// only while the rectangle is unrotated.
float RectTransformExtensions::MinX(const Engine::RectTransform* rt) {
    return GetCorners(rt)[0].x;
}
float RectTransformExtensions::MinY(const Engine::RectTransform* rt) {
    return GetCorners(rt)[0].y;
}
float RectTransformExtensions::MaxY(const Engine::RectTransform* rt) {
    return GetCorners(rt)[1].y;
}
float RectTransformExtensions::MaxX(const Engine::RectTransform* rt) {
    return GetCorners(rt)[2].x;
}

void RectTransformExtensions::SetLeft(Engine::RectTransform* rt, float left) {
    glm::vec2 o = rt->offsetMin();
    rt->SetOffsetMin({left, o.y});
}

}  // namespace Zarvex::Utils
