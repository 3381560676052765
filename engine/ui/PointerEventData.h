#pragma once
#include <glm/vec2.hpp>

#include "engine/core/Ref.h"
#include "engine/ui/RaycastResult.h"

namespace Engine {

class GameObject;

// What the event system knows of the pointer, handed to every pointer handler.
struct PointerEventData {
    int pointerId = 0;
    int button = 0;
    glm::vec2 position{0.0f};
    glm::vec2 delta{0.0f};
    glm::vec2 pressPosition{0.0f};
    glm::vec2 scrollDelta{0.0f};
    Ref<GameObject> pointerEnter;
    Ref<GameObject> pointerPress;     // the object that took the press (receives up and click)
    Ref<GameObject> rawPointerPress;  // the object hit by the press, handler or not
    Ref<GameObject> pointerDrag;      // the object that receives drag events
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    bool dragging = false;
    bool eligibleForClick = false;
    bool useDragThreshold = true;
    int clickCount = 0;
    bool used = false;  // a handler marks the event consumed
    void Use() { used = true; }
    bool IsPointerMoving() const { return delta.x != 0.0f || delta.y != 0.0f; }
};

}  // namespace Engine
