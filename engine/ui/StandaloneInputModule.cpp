/*
 * Samples the mouse on each Process call, ray casts for the object under it and turns changes of
 * button, position and wheel into handler calls. One PointerEventData is kept between frames and
 * passed to the handlers, so a press remembers its target until the release and a drag its start.
 * Press, release, hover, drag and wheel are handled in that order.
 */
#include "engine/ui/StandaloneInputModule.h"

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/Input.h"

namespace Engine {

void StandaloneInputModule::Process(EventSystem& system) {
    glm::vec2 pos = Input::mousePosition();
    // The first frame has no earlier position, so it counts as moved but reports a zero delta.
    const bool moved = !_initialised || pos != _data.position;
    _data.delta = _initialised ? pos - _data.position : glm::vec2(0.0f);
    _data.position = pos;
    _initialised = true;
    _data.scrollDelta = Input::mouseScrollDelta();

    // Without a pointer nothing is under it; a pointer that stays still over trees that did not
    // change, with no button or wheel in use, is over what it was over last frame.
    const std::uint64_t version = GameObject::hierarchyVersion();
    if (!Input::mousePresent()) {
        _data.pointerCurrentRaycast = RaycastResult{};
    } else if (moved || version != _raycastVersion || Input::GetMouseButton(0) ||
               Input::GetMouseButtonDown(0) || Input::GetMouseButtonUp(0) ||
               _data.scrollDelta != glm::vec2(0.0f)) {
        _hits.clear();
        system.RaycastAll(pos, _hits);
        _data.pointerCurrentRaycast = _hits.empty() ? RaycastResult{} : _hits.front();
        _raycastVersion = version;
    }
    GameObject* hit = _data.pointerCurrentRaycast.gameObject.Get();

    // Press comes before release, so a button that went down and up within one frame still gives a
    // full click.
    if (Input::GetMouseButtonDown(0)) ProcessPress(system, hit);
    if (Input::GetMouseButtonUp(0)) ProcessRelease(hit);
    ProcessEnterExit(hit);
    if (Input::GetMouseButton(0)) ProcessDrag(system);
    if (_data.scrollDelta != glm::vec2(0.0f))
        ExecuteEvents::ExecuteHierarchy<IScrollHandler>(hit, [&](IScrollHandler& h) { h.OnScroll(_data); });
}

// Starts a new gesture: the flags of the last one are reset before any handler runs, and the drag
// target is chosen now, although the drag itself begins later in ProcessDrag.
void StandaloneInputModule::ProcessPress(EventSystem& system, GameObject* hit) {
    _data.eligibleForClick = true;
    _data.delta = glm::vec2(0.0f);
    _data.dragging = false;
    _data.useDragThreshold = true;
    _data.used = false;
    _data.pressPosition = _data.position;
    _data.pointerPressRaycast = _data.pointerCurrentRaycast;

    system.SetSelectedGameObject(ExecuteEvents::GetEventHandler<ISelectHandler>(hit));

    GameObject* pressed = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(
        hit, [&](IPointerDownHandler& h) { h.OnPointerDown(_data); });
    // An object that handles clicks but not presses is still remembered, so ProcessRelease can
    // match it.
    if (!pressed) pressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit);
    _data.pointerPress = pressed;
    _data.rawPointerPress = hit;
    _data.clickCount = 1;

    GameObject* drag = ExecuteEvents::GetEventHandler<IDragHandler>(hit);
    _data.pointerDrag = drag;
    // This runs after useDragThreshold was set to true above, so a handler that clears it, as
    // Slider does, has the last word for this press.
    if (drag)
        ExecuteEvents::Execute<IInitializePotentialDragHandler>(
            drag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(_data); });
}

// A click needs the release to resolve to the same object as the press: down on A and up over B
// sends A its up event and no click. A drop is offered only when a drag was under way.
void StandaloneInputModule::ProcessRelease(GameObject* hit) {
    GameObject* pressed = _data.pointerPress.Get();
    if (pressed)
        ExecuteEvents::Execute<IPointerUpHandler>(pressed,
                                                  [&](IPointerUpHandler& h) { h.OnPointerUp(_data); });
    GameObject* clickTarget = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit);
    if (pressed && pressed == clickTarget && _data.eligibleForClick) {
        ExecuteEvents::Execute<IPointerClickHandler>(
            pressed, [&](IPointerClickHandler& h) { h.OnPointerClick(_data); });
    } else if (_data.pointerDrag && _data.dragging) {
        ExecuteEvents::ExecuteHierarchy<IDropHandler>(hit, [&](IDropHandler& h) { h.OnDrop(_data); });
    }
    _data.eligibleForClick = false;
    _data.pointerPress = nullptr;
    _data.rawPointerPress = nullptr;
    // The drag is ended after the drop and before its state is cleared, so OnEndDrag still sees
    // dragging as true.
    if (GameObject* drag = _data.pointerDrag.Get(); drag && _data.dragging)
        ExecuteEvents::Execute<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(_data); });
    _data.dragging = false;
    _data.pointerDrag = nullptr;
}

// Moving from Panel/A to Panel/B exits A and enters B, while Panel, the common ancestor, hears
// nothing. With no previous object the whole new chain is entered, and with no hit the whole old
// chain is exited.
void StandaloneInputModule::ProcessEnterExit(GameObject* hit) {
    GameObject* previous = _data.pointerEnter.Get();
    if (previous == hit) return;
    // Exit the old chain up to the common ancestor, enter the new one below it.
    auto isAncestorOrSelf = [](GameObject* a, GameObject* of) {
        for (GameObject* g = of; g; g = g->ParentObject())
            if (g == a) return true;
        return false;
    };
    GameObject* common = nullptr;
    for (GameObject* g = hit; g; g = g->ParentObject())
        if (previous && isAncestorOrSelf(g, previous)) {
            common = g;
            break;
        }
    for (GameObject* g = previous; g && g != common; g = g->ParentObject())
        ExecuteEvents::Execute<IPointerExitHandler>(g,
                                                    [&](IPointerExitHandler& h) { h.OnPointerExit(_data); });
    // Changed between the two loops, so exit handlers see the old object and enter handlers the
    // new one.
    _data.pointerEnter = hit;
    for (GameObject* g = hit; g && g != common; g = g->ParentObject())
        ExecuteEvents::Execute<IPointerEnterHandler>(
            g, [&](IPointerEnterHandler& h) { h.OnPointerEnter(_data); });
}

void StandaloneInputModule::ProcessDrag(EventSystem& system) {
    GameObject* drag = _data.pointerDrag.Get();
    if (!drag) return;
    if (!_data.dragging) {
        float travelled = glm::length(_data.position - _data.pressPosition);
        // With a threshold of 10 pixels, a travel of 9 keeps waiting and 10 begins the drag.
        if (_data.useDragThreshold && travelled < static_cast<float>(system.pixelDragThreshold)) return;
        ExecuteEvents::Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(_data); });
        _data.dragging = true;
    }
    // Another object owns the drag, so the pressed one gets its up event now and is forgotten,
    // which leaves ProcessRelease nothing to click.
    if (GameObject* pressed = _data.pointerPress.Get(); pressed && pressed != drag) {
        ExecuteEvents::Execute<IPointerUpHandler>(pressed,
                                                  [&](IPointerUpHandler& h) { h.OnPointerUp(_data); });
        _data.eligibleForClick = false;
        _data.pointerPress = nullptr;
        _data.rawPointerPress = nullptr;
    }
    // Handlers have run since the first read, so the target is read again before use.
    if ((drag = _data.pointerDrag.Get()))
        ExecuteEvents::Execute<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(_data); });
}

// Forgets the gesture and the last position, so the next Process starts as on a first frame.
void StandaloneInputModule::OnDisable() {
    _data = PointerEventData{};
    _initialised = false;
}

void StandaloneInputModule::RegisterType(TypeRegistry& registry) {
    registry.Class<StandaloneInputModule>("Engine.StandaloneInputModule").AddableComponent();
}

}  // namespace Engine
