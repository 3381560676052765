/*
 * Merges the hits of the root canvases into one topmost-first list, tracks the selected object and
 * drives the input module once per frame. Enabled systems sit in a shared list in the order they
 * were enabled, and just the last one processes input. Pointer queries cast afresh on each call,
 * so nothing is cached here between frames.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Input.h"
#include "engine/ui/StandaloneInputModule.h"

namespace Engine {

namespace {
std::vector<EventSystem*>& Systems() {
    static std::vector<EventSystem*> all;
    return all;
}
}  // namespace

EventSystem* EventSystem::current() {
    return Systems().empty() ? nullptr : Systems().back();
}

void EventSystem::OnEnable() {
    Systems().push_back(this);
}

// Erases from wherever the system stands in the list, so disabling the current one hands over to
// the system enabled before it.
void EventSystem::OnDisable() {
    auto& all = Systems();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

void EventSystem::RaycastAll(glm::vec2 p, std::vector<RaycastResult>& results) const {
    results.clear();
    std::vector<const Canvas*> canvases;
    for (Canvas* c : Canvas::AllCanvases())
        if (c->isRootCanvas() && c->GetComponent<GraphicRaycaster>()) canvases.push_back(c);
    // Later-enabled canvases of the same order lie on top.
    std::reverse(canvases.begin(), canvases.end());
    // The sort has to be stable: it keeps the reversed order among canvases with equal
    // sortingOrder.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder > b->sortingOrder; });
    for (const Canvas* c : canvases) c->GetComponent<GraphicRaycaster>()->Raycast(p, results);
}

bool EventSystem::IsPointerOverGameObject() const {
    std::vector<RaycastResult> hits;
    RaycastAll(Input::mousePosition(), hits);
    return !hits.empty();
}

void EventSystem::SetSelectedGameObject(GameObject* selected) {
    GameObject* previous = _selected.Get();
    if (previous == selected) return;
    // Stored before either callback runs, so handlers that ask for the selection see the new
    // object, and selecting it again from a handler returns early.
    _selected = selected;
    if (previous)
        ExecuteEvents::Execute<IDeselectHandler>(previous, [](IDeselectHandler& h) { h.OnDeselect(); });
    if (selected) ExecuteEvents::Execute<ISelectHandler>(selected, [](ISelectHandler& h) { h.OnSelect(); });
}

void EventSystem::Update() {
    // With several systems enabled, this keeps the same input from being processed more than once
    // a frame.
    if (current() != this) return;
    if (auto* module = GetComponent<StandaloneInputModule>(); module && module->isActiveAndEnabled())
        module->Process(*this);
}

void EventSystem::RegisterType(TypeRegistry& registry) {
    registry.Class<EventSystem>("Engine.EventSystem")
        .AddableComponent()
        .Field("pixelDragThreshold", &EventSystem::pixelDragThreshold);
}

}  // namespace Engine
