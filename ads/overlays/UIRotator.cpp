/*
 * Each frame reads the transform's rotation as Euler degrees, adds the per-axis speed times the
 * unscaled frame time, and writes the sum back as a quaternion.
 */
#include "ads/overlays/UIRotator.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/reflection/TypeBuilder.h"

namespace Zarvex::Ads {

void UIRotator::Awake() {
    t = transform();
}

void UIRotator::Update() {
    if (!t) return;
    glm::vec3 euler = glm::degrees(glm::eulerAngles(t->rotation()));
    // At 60 frames per second, 180 degrees per second adds 3 degrees a frame.
    euler += rotationSpeed * Engine::Time::unscaledDeltaTime();
    t->SetRotation(glm::quat(glm::radians(euler)));
}

void UIRotator::RegisterType(Engine::TypeRegistry& registry) {
    registry.Class<UIRotator>("Zarvex.Ads.UIRotator")
        .AddableComponent()
        .Field("rotationSpeed", &UIRotator::rotationSpeed);
}

}  // namespace Zarvex::Ads
