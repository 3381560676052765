/*
 * Decides at the start of a drag whether it belongs to this object or to a drag receiver further
 * up, and moves sideways drags there. The drag is first ended here and then begun on the outer
 * receiver, so the two do not both follow it.
 */
#include "meta/shop/ShopPageSwipeForwarder.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/PointerEventData.h"

namespace Zarvex::Shop {

void ShopPageSwipeForwarder::OnBeginDrag(Engine::PointerEventData& data) {
    const glm::vec2 travelled = data.position - data.pressPosition;
    // Travel of (30, 10) is handed on; (10, 30) stays here, and so does a tie such as (10, 10).
    if (std::abs(travelled.x) <= std::abs(travelled.y)) return;
    // The search starts at the parent, as this object's own receivers would otherwise be found
    // first.
    Engine::GameObject* parent = gameObject()->ParentObject();
    Engine::GameObject* outer =
        parent ? Engine::ExecuteEvents::GetEventHandler<Engine::IDragHandler>(parent) : nullptr;
    if (!outer) return;
    // This object's own receivers let go of the drag they have just begun.
    Engine::ExecuteEvents::Execute<Engine::IEndDragHandler>(
        gameObject(), [&](Engine::IEndDragHandler& h) { h.OnEndDrag(data); });
    data.pointerDrag = outer;
    Engine::ExecuteEvents::Execute<Engine::IInitializePotentialDragHandler>(
        outer, [&](Engine::IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(data); });
    Engine::ExecuteEvents::Execute<Engine::IBeginDragHandler>(
        outer, [&](Engine::IBeginDragHandler& h) { h.OnBeginDrag(data); });
}

void ShopPageSwipeForwarder::RegisterType(Engine::TypeRegistry& registry) {
    if (registry.Of<ShopPageSwipeForwarder>()) return;
    auto type = registry.Class<ShopPageSwipeForwarder>("ShopPageSwipeForwarder").Component();
    type.AddableComponent();
}

}  // namespace Zarvex::Shop
