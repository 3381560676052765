#pragma once
#include <optional>

#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace Engine {

class TypeRegistry;
// A sprite (or a plain colour without one) over the rectangle.
class Image : public Graphic {
public:
    static void RegisterType(TypeRegistry& registry);

    enum class Type { Simple, Sliced, Tiled, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };

    std::optional<Sprite> sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    float fillAmount = 1.0f;  // 0..1, Filled only
    int fillOrigin = 0;       // 0: from the left (or bottom), 1: from the right (or top)
    bool preserveAspect = false;

    void SetFillAmount(float amount);
    // The sprite's size; no opinion without a sprite.
    glm::vec2 PreferredSize() const override;
};

}  // namespace Engine
