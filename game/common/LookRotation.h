#pragma once
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace Game {

// The rotation whose forward (+z) is `forward` and whose up is as near `up` as it can be; a
// forward along `up` takes the world forward as its up; a zero forward gives no turn.
glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up = glm::vec3(0.0f, 1.0f, 0.0f));

}  // namespace Game
