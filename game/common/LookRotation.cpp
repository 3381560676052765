/*
 * Builds a left-handed look rotation from a direction of any length, trying world forward and then
 * world right when the up vector is zero or parallel to it.
 */
#include "game/common/LookRotation.h"

#include <glm/geometric.hpp>

namespace Game {

glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up) {
    const float length = glm::length(forward);
    // The negated test also catches a NaN length, which `length <= 1e-6f` would let through to the
    // division.
    if (!(length > 1e-6f)) return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    const glm::vec3 f = forward / length;
    glm::vec3 u = up;
    if (glm::length(glm::cross(u, f)) < 1e-6f) u = glm::vec3(0.0f, 0.0f, 1.0f);
    if (glm::length(glm::cross(u, f)) < 1e-6f) u = glm::vec3(1.0f, 0.0f, 0.0f);
    return glm::quatLookAtLH(f, glm::normalize(u));
}

}  // namespace Game
