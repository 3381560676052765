/*
 * Resizes the component's own rectangle, on each axis that is not unconstrained, to the minimum or
 * preferred size LayoutUtility reports. LateUpdate runs it, and code may call Fit directly for an
 * immediate result.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/reflection/TypeBuilder.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

void ContentSizeFitter::Fit() {
    auto* rt = dynamic_cast<RectTransform*>(transform());
    if (!rt) return;
    FitMode modes[2] = {horizontalFit, verticalFit};
    // Width is set before height is asked for, so a height that depends on the width is measured
    // against the new one.
    for (int axis = 0; axis < 2; ++axis) {
        if (modes[axis] == FitMode::Unconstrained) continue;
        float size = modes[axis] == FitMode::MinSize ? LayoutUtility::GetMinSize(rt, axis)
                                                     : LayoutUtility::GetPreferredSize(rt, axis);
        rt->SetSizeWithCurrentAnchors(
            axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical, size);
    }
}

void ContentSizeFitter::RegisterType(TypeRegistry& registry) {
    registry.Enum<FitMode>("Engine.ContentSizeFitter+FitMode",
                           {{"Unconstrained", 0}, {"MinSize", 1}, {"PreferredSize", 2}});
    registry.Class<ContentSizeFitter>("Engine.ContentSizeFitter")
        .AddableComponent()
        .Field("horizontalFit", &ContentSizeFitter::horizontalFit)
        .Field("verticalFit", &ContentSizeFitter::verticalFit);
}

}  // namespace Engine
