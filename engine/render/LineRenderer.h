#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/LineStrip.h"

namespace Engine {

class TypeRegistry;

// A polyline through its points, drawn as a camera-facing ribbon on the object's layer.
// Points are world positions, or positions in the object's space when useWorldSpace is off.
class LineRenderer : public Component {
public:
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    float widthMultiplier = 1.0f;
    glm::vec4 startColor{1.0f};
    glm::vec4 endColor{1.0f};
    bool useWorldSpace = true;

    int positionCount() const { return static_cast<int>(_positions.size()); }
    // New points start at the origin; fewer drops the last ones.
    void SetPositionCount(int count);
    // An index outside 0..positionCount-1 is refused with an error line.
    void SetPosition(int index, const glm::vec3& position);
    glm::vec3 GetPosition(int index) const;  // zero outside the range
    void SetPositions(std::vector<glm::vec3> positions) { _positions = std::move(positions); }
    const std::vector<glm::vec3>& positions() const { return _positions; }

    // The strip the device draws: world points, widths times the multiplier.
    LineStrip ToStrip() const;

    static const std::vector<LineRenderer*>& Enabled();
    static void RegisterType(TypeRegistry& registry);
    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<glm::vec3> _positions;
};

}  // namespace Engine
