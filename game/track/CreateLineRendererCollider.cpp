/*
 * Keeps a line drawn between two points and fits a capsule along it. Update redraws the line from
 * the points' current places, while the capsule is set only by CreateCollider, which a routine
 * calls one frame after each enable. If the points move later, the line follows but the capsule
 * stays until CreateCollider runs again.
 */
#include "game/track/CreateLineRendererCollider.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Transform.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/render/LineRenderer.h"
#include "game/common/LookRotation.h"

namespace Game {

void CreateLineRendererCollider::OnEnable() {
    StartRoutine(CreateNextFrame());
}

Engine::Routine CreateLineRendererCollider::CreateNextFrame() {
    co_await Engine::WaitForNextFrame{};
    CreateCollider();
}

void CreateLineRendererCollider::Update() {
    if (!line || !start || !target) return;
    line->SetPositionCount(2);
    line->SetPosition(0, start->position() + _offset);
    line->SetPosition(1, target->position() + _offset);
    line->widthMultiplier = _width;
}

// Needs both ends but neither the line nor the capsule: whichever of these is present gets
// updated.
void CreateLineRendererCollider::CreateCollider() {
    if (!start || !target) return;
    const glm::vec3 a = start->position() + _offset;
    const glm::vec3 b = target->position() + _offset;
    if (line) {
        line->SetPositionCount(2);
        line->SetPosition(0, a);
        line->SetPosition(1, b);
        line->widthMultiplier = _width;
    }
    if (!capsule) return;
    Engine::Transform* placed = capsule->transform();
    // With no offset, ends at (0, 4, 0) and (0, 2, 10) give the middle (0, 3, 5), a `toStart` of
    // (0, 1, -5) and a height of about 10.2.
    const glm::vec3 middle = a + (b - a) * 0.5f;
    placed->SetPosition(middle);
    // Half the cable, seen from the middle. Pointing at the other end would do as well, since a
    // capsule looks the same from both ends.
    const glm::vec3 toStart = a - middle;
    // Ends that coincide leave the capsule unturned: a sphere at that point.
    if (glm::dot(toStart, toStart) > 0.0f) {
        const glm::quat look = LookRotation(toStart);
        // Pitched back a quarter turn, the capsule's own (y) axis runs along the cable.
        placed->SetRotation(look * glm::angleAxis(glm::radians(-90.0f), glm::vec3(1.0f, 0.0f, 0.0f)));
    }
    capsule->SetHeight(glm::length(b - a));
    capsule->SetRadius(_colliderRadius);
}

void CreateLineRendererCollider::RegisterType(Engine::TypeRegistry& registry) {
    if (registry.Of<CreateLineRendererCollider>()) return;
    using C = CreateLineRendererCollider;
    auto type = registry.Class<C>("CreateLineRendererCollider")
                    .Component()
                    .Field("_offset", &C::_offset)
                    .Field("_width", &C::_width)
                    .Field("_colliderRadius", &C::_colliderRadius)
                    .Field("start", &C::start)
                    .Field("target", &C::target)
                    .Field("line", &C::line)
                    .Field("capsule", &C::capsule);
    type.AddableComponent();
}

}  // namespace Game
