/*
 * Tests the graphics below one canvas against a screen point and appends the hits, topmost first,
 * to the caller's list. The list of graphics is cached against GameObject's hierarchy version,
 * while their state is read on each cast.
 */
#include "engine/ui/GraphicRaycaster.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace Engine {

const std::vector<Graphic*>& GraphicRaycaster::Graphics() const {
    const std::uint64_t version = GameObject::hierarchyVersion();
    // The cache holds raw pointers, so it relies on the version changing whenever the tree does.
    // The flag forces the first gathering, whatever the version is.
    if (!_graphicsKnown || version != _graphicsVersion) {
        _graphics = gameObject()->GetComponentsInChildren<Graphic>();
        _graphicsVersion = version;
        _graphicsKnown = true;
    }
    return _graphics;
}

void GraphicRaycaster::Raycast(glm::vec2 p, std::vector<RaycastResult>& results) const {
    if (!isActiveAndEnabled()) return;
    Canvas* canvas = GetComponent<Canvas>();
    int order = canvas ? canvas->sortingOrder : 0;
    // Hierarchy order is draw order: later graphics lie on top.
    const std::vector<Graphic*>& graphics = Graphics();
    std::vector<RaycastResult> hits;
    for (size_t i = 0; i < graphics.size(); ++i) {
        Graphic* g = graphics[i];
        if (!g->enabled() || !g->raycastTarget || !g->Raycast(p)) continue;
        RaycastResult r;
        r.gameObject = g->gameObject();
        r.graphic = g;
        r.sortingOrder = order;
        r.depth = static_cast<int>(i);
        r.screenPosition = p;
        hits.push_back(r);
    }
    // Depths are distinct indices, so an unstable sort suffices. Sorting a local list leaves hits
    // from earlier canvases in place.
    std::sort(hits.begin(), hits.end(),
              [](const RaycastResult& a, const RaycastResult& b) { return a.depth > b.depth; });
    results.insert(results.end(), hits.begin(), hits.end());
}

void GraphicRaycaster::RegisterType(TypeRegistry& registry) {
    registry.Class<GraphicRaycaster>("Engine.GraphicRaycaster").AddableComponent();
}

}  // namespace Engine
