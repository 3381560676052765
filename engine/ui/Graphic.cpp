/*
 * Answers what drawing and hit testing need to know about a graphic, combining its own settings
 * with the canvas groups and masks that apply to it.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

RectTransform* Graphic::rectTransform() const {
    // Null when the object's transform is not a RectTransform; Raycast then reports no hit.
    return dynamic_cast<RectTransform*>(transform());
}

Canvas* Graphic::canvas() const {
    return gameObject()->GetComponentInParent<Canvas>();
}

float Graphic::EffectiveAlpha() const {
    // stateTint is not included here.
    return color.a * CanvasGroup::GroupAlpha(gameObject());
}

bool Graphic::Raycast(glm::vec2 p) const {
    RectTransform* rt = rectTransform();
    if (!rt || !rt->ContainsScreenPoint(p)) return false;
    Rect clip;
    // The clip rectangle counts only when ClipRectFor returns true; otherwise the graphic is
    // unclipped.
    if (RectMask2D::ClipRectFor(gameObject(), clip) && !clip.Contains(p)) return false;
    return CanvasGroup::AllowsRaycasts(gameObject());
}

void Graphic::RegisterType(TypeRegistry& registry) {
    registry.Class<Graphic>("Engine.Graphic")
        .AddableComponent()
        .Field("color", &Graphic::color)
        .Field("raycastTarget", &Graphic::raycastTarget);
}

}  // namespace Engine
