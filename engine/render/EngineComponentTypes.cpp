/*
 * Registers the physics, rendering and animation types by calling each type's own RegisterType on
 * the given registry.
 */
#include "engine/render/EngineComponentTypes.h"

#include "engine/anim/Animator.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerSettings.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflection/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace Engine {

void RegisterEngineComponentTypes(TypeRegistry& registry) {
    // Rigidbody serves as the marker for the whole set: once the registry knows it, nothing below
    // runs. Registering Rigidbody separately beforehand would therefore skip all the other types.
    if (registry.Of<Rigidbody>()) return;
    // A new engine type needs its own line in this list to be registered by this call.
    Collider::RegisterType(registry);
    BoxCollider::RegisterType(registry);
    CapsuleCollider::RegisterType(registry);
    Rigidbody::RegisterType(registry);
    LayerSettings::RegisterType(registry);
    Material::RegisterType(registry);
    MeshFilter::RegisterType(registry);
    MeshRenderer::RegisterType(registry);
    SkinnedMeshRenderer::RegisterType(registry);
    Camera::RegisterType(registry);
    Light::RegisterType(registry);
    RenderSettings::RegisterType(registry);
    LineRenderer::RegisterType(registry);
    ParticleEffect::RegisterType(registry);
    Animator::RegisterType(registry);
}

}  // namespace Engine
