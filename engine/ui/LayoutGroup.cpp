/*
 * Shared base for layout groups: finds the children that take part, positions them from the
 * top-left corner and decides when to rebuild. LateUpdate compares a signature of the rectangle
 * and its children with the one MarkBuilt stored, and hands over to LayoutRebuilder when they
 * differ or the group is dirty.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/core/GameObject.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

RectTransform* LayoutGroup::rectTransform() const {
    return dynamic_cast<RectTransform*>(transform());
}

// Keeps sibling order and skips children without a RectTransform.
std::vector<RectTransform*> LayoutGroup::rectChildren() const {
    std::vector<RectTransform*> list;
    for (Transform* t : transform()->children())
        if (auto* rt = dynamic_cast<RectTransform*>(t); rt && LayoutUtility::TakesPartInLayout(rt))
            list.push_back(rt);
    return list;
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos, float size) {
    glm::vec2 sd = child->sizeDelta();
    sd[axis] = size;
    child->SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
    // The size must be set before the position, which is worked out from sizeDelta and the pivot.
    // With both anchors on one point, sizeDelta is the child's full size.
    child->SetSizeDelta(sd);
    SetChildAlongAxisKeepingSize(child, axis, pos);
}

void LayoutGroup::SetChildAlongAxisKeepingSize(RectTransform* child, int axis, float pos) {
    child->SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
    glm::vec2 ap = child->anchoredPosition();
    float size = child->sizeDelta()[axis];
    float pivot = child->pivot()[axis];
    // Positions run down from the top while y points up, hence the minus. With pos 10, size 40 and
    // pivot 0.5, x becomes 30 and y becomes -30.
    ap[axis] = axis == 0 ? pos + size * pivot : -pos - size * (1.0f - pivot);
    child->SetAnchoredPosition(ap);
}

float LayoutGroup::GetStartOffset(int axis, float requiredSpace) const {
    float inner = rectTransform()->rect().size()[axis] -
                  static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
    // With left padding 10, inner width 200 and content 120, a fraction of 0.5 starts at 10 + 40 =
    // 50. Content that is too large makes the surplus negative.
    float surplus = inner - requiredSpace;
    float fraction = axis == 0 ? AnchorFractionX(childAlignment) : AnchorFractionFromTop(childAlignment);
    return static_cast<float>(axis == 0 ? padding.left : padding.top) + surplus * fraction;
}

unsigned LayoutGroup::Signature() const {
    RectTransform* rt = rectTransform();
    if (!rt) return 0;
    unsigned s = rt->Revision() * 2654435761u;
    for (Transform* t : transform()->children()) {
        auto* child = dynamic_cast<RectTransform*>(t);
        // Multiplying at each step makes the order count, and a child that takes no part still
        // adds a fixed value. A child's own size isn't included, so such a change needs SetDirty.
        s = s * 31u + (child && LayoutUtility::TakesPartInLayout(child)
                           ? static_cast<unsigned>(child->GetInstanceID())
                           : 7u);
    }
    return s;
}

void LayoutGroup::MarkBuilt() {
    _dirty = false;
    _builtSignature = Signature();
}

void LayoutGroup::OnEnable() {
    _dirty = true;
}

void LayoutGroup::LateUpdate() {
    if (_dirty || Signature() != _builtSignature)
        LayoutRebuilder::ForceRebuildLayoutImmediate(rectTransform());
}

void LayoutGroup::RegisterType(TypeRegistry& registry) {
    registry.Class<Padding>("Engine.LayoutGroup+Padding")
        .Field("left", &Padding::left)
        .Field("right", &Padding::right)
        .Field("top", &Padding::top)
        .Field("bottom", &Padding::bottom);
    registry.Class<LayoutGroup>("Engine.LayoutGroup")
        .Component()
        .Abstract()
        .Field("padding", &LayoutGroup::padding)
        .Field("childAlignment", &LayoutGroup::childAlignment);
}

}  // namespace Engine
