#pragma once
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/ui/RaycastResult.h"

namespace Engine {

class TypeRegistry;
// Finds the graphics of its canvas under a screen point, topmost first.
class GraphicRaycaster : public Component {
public:
    static void RegisterType(TypeRegistry& registry);

    // Graphics that are active, enabled, ray-cast targets and hit (see Graphic::Raycast).
    void Raycast(glm::vec2 screenPoint, std::vector<RaycastResult>& results) const;
};

}  // namespace Engine
