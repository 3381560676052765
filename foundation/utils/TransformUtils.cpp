/*
 * Runs an action over a transform's direct children and sets single scale axes. A null transform
 * is accepted only by ForAllChildren.
 */
#include "foundation/utils/TransformUtils.h"

#include <vector>

#include "engine/core/Transform.h"

namespace Zarvex::Utils {

void TransformUtils::ForAllChildren(Engine::Transform* t,
                                    const std::function<void(Engine::Transform*)>& action) {
    if (!t) return;
    std::vector<Engine::Transform*> children = t->children();
    for (Engine::Transform* c : children) action(c);
}

void TransformUtils::SetScaleX(Engine::Transform* t, float x) {
    // The scale is written as a whole vector, so the current y and z must be read first.
    glm::vec3 s = t->localScale();
    t->SetLocalScale({x, s.y, s.z});
}

void TransformUtils::SetScaleY(Engine::Transform* t, float y) {
    glm::vec3 s = t->localScale();
    t->SetLocalScale({s.x, y, s.z});
}

}  // namespace Zarvex::Utils
