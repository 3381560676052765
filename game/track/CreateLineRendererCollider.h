#pragma once
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace Engine {
class CapsuleCollider;
class LineRenderer;
class Transform;
class TypeRegistry;
}  // namespace Engine

namespace Game {

// Draws a zipline's cable between two points and lays a capsule collider along it, which the
// runners' zipline rays hit. The collider is built one frame after the component is enabled,
// once the points have their places.
class CreateLineRendererCollider : public Engine::Component {
public:
    glm::vec3 _offset{0.0f};
    float _width = 1.0f;
    float _colliderRadius = 1.0f;
    Engine::Ref<Engine::Transform> start;
    Engine::Ref<Engine::Transform> target;
    Engine::Ref<Engine::LineRenderer> line;
    Engine::Ref<Engine::CapsuleCollider> capsule;

    void CreateCollider();

    void OnEnable() override;
    void Update() override;

    static void RegisterType(Engine::TypeRegistry& registry);

private:
    Engine::Routine CreateNextFrame();
};

}  // namespace Game
