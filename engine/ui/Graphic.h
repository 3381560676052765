#pragma once
#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/ui/Color.h"

namespace Engine {

class TypeRegistry;
class Canvas;
class RectTransform;

// Anything the interface draws: a colour, and whether the pointer can hit it.
class Graphic : public Component {
public:
    static void RegisterType(TypeRegistry& registry);

    Color color = Colors::White;
    // Set by a control for its state (pressed, disabled...); multiplies the colour when drawn.
    Color stateTint = Colors::White;
    bool raycastTarget = true;

    RectTransform* rectTransform() const;
    // The nearest canvas above (or on) this object.
    Canvas* canvas() const;
    // The colour's alpha times every canvas group above.
    float EffectiveAlpha() const;
    // Whether a screen point hits this graphic: inside its rectangle, inside every mask above,
    // and no canvas group above blocks the pointer. Activity is the caller's check.
    virtual bool Raycast(glm::vec2 screenPoint) const;
    // The size the content asks for (layouts read it); -1 where it has no opinion.
    virtual glm::vec2 PreferredSize() const { return {-1.0f, -1.0f}; }
    // Alpha for fades: same as setting color.a.
    void CrossFadeAlpha(float alpha) { color.a = alpha; }
};

}  // namespace Engine
