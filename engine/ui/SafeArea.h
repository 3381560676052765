#pragma once
#include "engine/core/Component.h"
#include "engine/ui/Rect.h"

namespace Engine {

class TypeRegistry;
// Fits its rectangle to the screen's safe area (the part no notch or rounded corner covers):
// anchors on the safe area's edges within the parent, no offsets. It follows the safe area,
// the screen and the parent as they change, and does nothing in frames where none did.
class SafeArea : public Component {
public:
    static void RegisterType(TypeRegistry& registry);

    // Fits now.
    void Refresh();

    void OnEnable() override;
    void LateUpdate() override;

private:
    Rect _applied{-1.0f, -1.0f, -1.0f, -1.0f};
    Rect _parentApplied;
};

}  // namespace Engine
