/*
 * Combines the enabled groups on an object and its ancestors into one answer. A single upward walk
 * serves three queries: alpha is multiplied along the way, while interaction and raycasts end at
 * the first group that refuses. With no enabled group the answers are 1 and true.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"
#include "engine/reflection/TypeBuilder.h"

namespace Engine {

namespace {
// Visits the enabled groups from `go` upwards until one ignores its parents; visit returns false to stop.
template <class F>
void ForGroups(const GameObject* go, F&& visit) {
    for (const GameObject* g = go; g; g = g->ParentObject()) {
        bool stop = false;
        for (auto* group : g->GetComponents<CanvasGroup>()) {
            if (!group->enabled()) continue;
            if (!visit(*group)) return;
            // Takes effect only after this loop, so the other groups on the same object still
            // count.
            stop = stop || group->ignoreParentGroups;
        }
        if (stop) return;
    }
}
}  // namespace

float CanvasGroup::GroupAlpha(const GameObject* go) {
    float a = 1.0f;
    ForGroups(go, [&](const CanvasGroup& g) {
        // Two nested groups of 0.5 give 0.25.
        a *= g.alpha;
        return true;
    });
    return a;
}

bool CanvasGroup::AllowsInteraction(const GameObject* go) {
    bool ok = true;
    ForGroups(go, [&](const CanvasGroup& g) {
        // Overwriting loses nothing, because the walk goes on only while the value is true.
        ok = g.interactable;
        return ok;
    });
    return ok;
}

bool CanvasGroup::AllowsRaycasts(const GameObject* go) {
    bool ok = true;
    ForGroups(go, [&](const CanvasGroup& g) {
        ok = g.blocksRaycasts;
        return ok;
    });
    return ok;
}

void CanvasGroup::RegisterType(TypeRegistry& registry) {
    registry.Class<CanvasGroup>("Engine.CanvasGroup")
        .AddableComponent()
        .Field("alpha", &CanvasGroup::alpha)
        .Field("interactable", &CanvasGroup::interactable)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
        .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
}

}  // namespace Engine
