#pragma once
#include <glm/vec3.hpp>

#include "engine/core/Component.h"

namespace Engine {
class Transform;
class TypeRegistry;
}  // namespace Engine

namespace Zarvex::Ads {

// Turns its object at a constant speed in unscaled time, so it keeps turning while the game is
// paused.
class UIRotator : public Engine::Component {
public:
    static void RegisterType(Engine::TypeRegistry& registry);

    void Awake() override;
    void Update() override;

    // Degrees per second about each axis.
    glm::vec3 rotationSpeed{0.0f, 0.0f, 180.0f};

private:
    Engine::Transform* t = nullptr;
};

}  // namespace Zarvex::Ads
