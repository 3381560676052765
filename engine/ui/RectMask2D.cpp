/*
 * Works out the area that clipping masks leave visible. ClipRectFor climbs from an object through
 * its parents and narrows one rectangle by the world bounds of each enabled mask.
 */
#include "engine/ui/RectMask2D.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

Rect RectMask2D::ClipRect() const {
    auto* rt = dynamic_cast<RectTransform*>(transform());
    return rt ? rt->WorldRect() : Rect{};
}

bool RectMask2D::ClipRectFor(const GameObject* go, Rect& out) {
    bool any = false;
    for (const GameObject* g = go; g; g = g->ParentObject()) {
        auto* mask = g->GetComponent<RectMask2D>();
        if (!mask || !mask->enabled()) continue;
        Rect r = mask->ClipRect();
        if (!any) {
            // The first mask sets the result, so the caller's initial value does not matter;
            // without a mask it stays untouched.
            out = r;
            any = true;
            continue;
        }
        float x0 = std::max(out.xMin(), r.xMin()), y0 = std::max(out.yMin(), r.yMin());
        float x1 = std::min(out.xMax(), r.xMax()), y1 = std::min(out.yMax(), r.yMax());
        // Masks covering 0 to 50 and 80 to 100 do not meet: 50 - 80 is held at 0, giving zero
        // width.
        out = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    }
    return any;
}

void RectMask2D::RegisterType(TypeRegistry& registry) {
    registry.Class<RectMask2D>("Engine.RectMask2D").AddableComponent();
}

}  // namespace Engine
