#pragma once
#include "engine/core/Component.h"
#include "engine/ui/Rect.h"

namespace Engine {

class TypeRegistry;
// Clips the subtree to this object's rectangle: graphics outside it are not drawn and the
// pointer does not reach them (a scroll view's viewport carries one).
class RectMask2D : public Component {
public:
    static void RegisterType(TypeRegistry& registry);

    // The screen rectangle this mask lets through.
    Rect ClipRect() const;
    // The intersection of every enabled mask on `go` and its ancestors; false when there is none.
    static bool ClipRectFor(const GameObject* go, Rect& out);
};

}  // namespace Engine
