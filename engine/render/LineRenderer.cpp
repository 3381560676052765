/*
 * Stores the points of a polyline and turns them into a world-space LineStrip on request. The
 * setters change only the stored points; ToStrip works on a copy, so it can be called again after
 * the object moves. OnEnable and OnDisable keep the shared list that Enabled returns by reference,
 * so enabling or disabling a line while walking that list invalidates the walk.
 */
#include "engine/render/LineRenderer.h"

#include <algorithm>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/reflection/TypeBuilder.h"

namespace Engine {

namespace {
std::vector<LineRenderer*>& List() {
    static std::vector<LineRenderer*> list;
    return list;
}
}  // namespace

void LineRenderer::SetPositionCount(int count) {
    // A negative count is taken as 0 before the cast, which would otherwise turn it into a huge
    // size.
    _positions.resize(static_cast<size_t>(std::max(0, count)));
}

void LineRenderer::SetPosition(int index, const glm::vec3& position) {
    if (index < 0 || index >= positionCount()) {
        Debug::LogError("LineRenderer.SetPosition: index " + std::to_string(index) + " is outside 0.." +
                        std::to_string(positionCount() - 1));
        return;
    }
    _positions[static_cast<size_t>(index)] = position;
}

glm::vec3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount()) return glm::vec3(0.0f);
    return _positions[static_cast<size_t>(index)];
}

LineStrip LineRenderer::ToStrip() const {
    LineStrip strip;
    strip.StartWidth = startWidth * widthMultiplier;
    strip.EndWidth = endWidth * widthMultiplier;
    strip.StartColor = startColor;
    strip.EndColor = endColor;
    strip.Layer = gameObject() ? gameObject()->layer() : 0;
    strip.Points = _positions;
    // World points pass through unchanged; local ones need the object's transform.
    if (!useWorldSpace && transform()) {
        const glm::mat4 toWorld = transform()->localToWorldMatrix();
        // The w of 1 makes the matrix's translation count: with the object at (0, 2, 0), unrotated
        // and unscaled, the point (1, 0, 0) becomes (1, 2, 0).
        for (auto& p : strip.Points) p = glm::vec3(toWorld * glm::vec4(p, 1.0f));
    }
    return strip;
}

const std::vector<LineRenderer*>& LineRenderer::Enabled() {
    return List();
}

void LineRenderer::OnEnable() {
    List().push_back(this);
}

void LineRenderer::OnDisable() {
    auto& list = List();
    // Remove closes the gap without reordering the other lines; an absent pointer changes nothing.
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

void LineRenderer::RegisterType(TypeRegistry& registry) {
    auto type = registry.Class<LineRenderer>("Engine.LineRenderer")
                    .Component()
                    .Field("startWidth", &LineRenderer::startWidth)
                    .Field("endWidth", &LineRenderer::endWidth)
                    .Field("widthMultiplier", &LineRenderer::widthMultiplier)
                    .Field("startColor", &LineRenderer::startColor)
                    .Field("endColor", &LineRenderer::endColor)
                    .Field("useWorldSpace", &LineRenderer::useWorldSpace)
                    .Field("positions", &LineRenderer::_positions);
    type.AddableComponent();
}

}  // namespace Engine
