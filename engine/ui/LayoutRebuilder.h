#pragma once

namespace Engine {

class RectTransform;

// Layout passes over a subtree of the interface.
class LayoutRebuilder {
public:
    // Fits content-size fitters and places the children of every enabled layout group in the
    // subtree, parents before children, so each group sees its final rectangle.
    static void ForceRebuildLayoutImmediate(RectTransform* root);
    // Marks the layout groups on `rt` and above for the next late frame step.
    static void MarkLayoutForRebuild(RectTransform* rt);
};

}  // namespace Engine
