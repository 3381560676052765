#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/TextAnchor.h"

namespace Engine {

class TypeRegistry;
class RectTransform;

// Base of the layout groups: places the active children of its rectangle. It rebuilds at the
// late frame step when marked dirty or when its rectangle or its set of children changed;
// LayoutRebuilder::ForceRebuildLayoutImmediate rebuilds a subtree at once.
class LayoutGroup : public Component {
public:
    static void RegisterType(TypeRegistry& registry);

    struct Padding {
        int left = 0, right = 0, top = 0, bottom = 0;
        int horizontal() const { return left + right; }
        int vertical() const { return top + bottom; }
    };

    Padding padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    // Places the children now (sizes first, then positions).
    virtual void SetLayout() = 0;
    // What the group asks of its own parent, from its children and padding.
    virtual float GetTotalMinSize(int axis) const = 0;
    virtual float GetTotalPreferredSize(int axis) const = 0;
    virtual float GetTotalFlexibleSize(int axis) const = 0;
    struct TotalSizes {
        float min = 0.0f, preferred = 0.0f, flexible = 0.0f;
    };
    // The three totals in one sweep over the children.
    virtual TotalSizes GetTotalSizes(int axis) const {
        return {GetTotalMinSize(axis), GetTotalPreferredSize(axis), GetTotalFlexibleSize(axis)};
    }

    void SetDirty() { _dirty = true; }
    bool isDirty() const { return _dirty; }

    void OnEnable() override;
    void LateUpdate() override;

protected:
    friend class LayoutRebuilder;
    RectTransform* rectTransform() const;
    std::vector<RectTransform*> rectChildren() const;
    // Places a child along one axis from the top-left of this rectangle: pos from the left (or top), size.
    static void SetChildAlongAxis(RectTransform* child, int axis, float pos, float size);
    static void SetChildAlongAxisKeepingSize(RectTransform* child, int axis, float pos);
    // The offset of content of `requiredSpace` inside the padded rectangle on `axis`, by the alignment.
    float GetStartOffset(int axis, float requiredSpace) const;
    void MarkBuilt();

private:
    unsigned Signature() const;
    bool _dirty = true;
    unsigned _builtSignature = 0;
};

}  // namespace Engine
