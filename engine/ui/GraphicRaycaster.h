#pragma once
#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/ui/RaycastResult.h"

namespace Engine {

class TypeRegistry;
class Graphic;

// Finds the graphics of its canvas under a screen point, topmost first.
class GraphicRaycaster : public Component {
public:
    static void RegisterType(TypeRegistry& registry);

    // Graphics that are active, enabled, ray-cast targets and hit (see Graphic::Raycast).
    void Raycast(glm::vec2 screenPoint, std::vector<RaycastResult>& results) const;

private:
    // The canvas's graphics in draw order, gathered again only when some object tree changed.
    const std::vector<Graphic*>& Graphics() const;

    mutable std::vector<Graphic*> _graphics;
    mutable std::uint64_t _graphicsVersion = 0;
    mutable bool _graphicsKnown = false;
};

}  // namespace Engine
