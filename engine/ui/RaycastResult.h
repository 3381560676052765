#pragma once
#include <glm/vec2.hpp>

#include "engine/core/Ref.h"

namespace Engine {

class GameObject;
class Graphic;

// One interface object under the pointer.
struct RaycastResult {
    Ref<GameObject> gameObject;
    Graphic* graphic = nullptr;  // valid while gameObject is
    int sortingOrder = 0;        // of the canvas
    int depth = 0;               // draw order within the canvas: higher is on top
    glm::vec2 screenPosition{0.0f};
    bool isValid() const { return static_cast<bool>(gameObject); }
};

}  // namespace Engine
