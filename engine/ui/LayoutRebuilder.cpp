/*
 * Rebuilds a subtree from the top down, or marks the groups above an object for a later rebuild.
 */
#include "engine/ui/LayoutRebuilder.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* root) {
    if (!root) return;
    std::vector<Transform*> stack{root};
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        GameObject* go = t->gameObject();
        if (!go->activeInHierarchy()) continue;
        // The fitter goes first, so the group places its children in the fitted rectangle.
        if (auto* fitter = go->GetComponent<ContentSizeFitter>(); fitter && fitter->enabled()) fitter->Fit();
        if (auto* group = go->GetComponent<LayoutGroup>(); group && group->enabled()) {
            group->SetLayout();
            group->MarkBuilt();
        }
        const auto& children = t->children();
        // Pushed in reverse so the first child is popped first. Parents come before children
        // because a group may resize the rectangles its children lay out in.
        for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back(*it);
    }
}

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform* rt) {
    // Starts at the object itself and goes up to the root; null marks nothing.
    for (GameObject* go = rt ? rt->gameObject() : nullptr; go; go = go->ParentObject())
        if (auto* group = go->GetComponent<LayoutGroup>()) group->SetDirty();
}

}  // namespace Engine
