#pragma once
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/RaycastResult.h"

namespace Engine {

class TypeRegistry;
class GameObject;

// The scene's interface event hub: ray casts every canvas under a point, keeps the selected
// object, and each frame lets the input module on its object turn the pointer into events.
// The most recently enabled one is `current`.
class EventSystem : public Component {
public:
    static void RegisterType(TypeRegistry& registry);

    // Pixels the pointer must travel from the press before a drag begins.
    int pixelDragThreshold = 10;

    static EventSystem* current();

    // Every hit, topmost first: canvases by sorting order (then the later-enabled first), then
    // draw order within each.
    void RaycastAll(glm::vec2 screenPoint, std::vector<RaycastResult>& results) const;
    // Whether the pointer is over any interface object that takes the pointer.
    bool IsPointerOverGameObject() const;

    GameObject* currentSelectedGameObject() const { return _selected.Get(); }
    // Deselects the previous object and selects the new one (null clears).
    void SetSelectedGameObject(GameObject* selected);

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    Ref<GameObject> _selected;
};

}  // namespace Engine
