#pragma once
#include "engine/core/Component.h"
#include "engine/ui/EventInterfaces.h"

namespace Engine {
class TypeRegistry;
}  // namespace Engine

namespace Zarvex::Shop {

// On a page's own (upright) scroll view, after its scroll component: a drag that starts mostly
// sideways is handed to the nearest drag receiver above the page, the pages' scroll view, so
// pages still turn by swiping over their cells.
class ShopPageSwipeForwarder : public Engine::Component, public Engine::IBeginDragHandler {
public:
    void OnBeginDrag(Engine::PointerEventData& data) override;

    static void RegisterType(Engine::TypeRegistry& registry);
};

}  // namespace Zarvex::Shop
