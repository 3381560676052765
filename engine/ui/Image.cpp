#include "engine/ui/Image.h"

#include <algorithm>

namespace Engine {

void Image::SetFillAmount(float amount) {
    fillAmount = std::clamp(amount, 0.0f, 1.0f);
}

glm::vec2 Image::PreferredSize() const {
    return sprite ? sprite->size : glm::vec2(-1.0f);
}

}  // namespace Engine
