#pragma once

namespace Engine {

class RectTransform;

// The sizes a layout reads from a child: enabled LayoutElement overrides first, then the
// object's own layout group, then its graphic's content (a sprite's or a text's size).
// Axis 0 is horizontal, 1 vertical.
class LayoutUtility {
public:
    static float GetMinSize(const RectTransform* rt, int axis);
    // At least the minimum.
    static float GetPreferredSize(const RectTransform* rt, int axis);
    static float GetFlexibleSize(const RectTransform* rt, int axis);
    struct Sizes {
        float min = 0.0f, preferred = 0.0f, flexible = 0.0f;
    };
    // The three at once, looking each component up once (what layout groups ask per child).
    static Sizes GetSizes(const RectTransform* rt, int axis);
    // Whether a layout group places this child (active, not ignoring layout).
    static bool TakesPartInLayout(const RectTransform* rt);
};

}  // namespace Engine
