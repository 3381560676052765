/*
 * Tracks the enabled mesh renderers in a shared list of unowned pointers, and hands the material
 * read from content over to the one in use.
 */
#include "engine/render/MeshRenderer.h"

#include <algorithm>

#include "engine/reflection/TypeBuilder.h"

namespace Engine {

namespace {
std::vector<MeshRenderer*>& List() {
    static std::vector<MeshRenderer*> list;
    return list;
}
}  // namespace

std::shared_ptr<Material> MeshRenderer::material() {
    return _material.Instance();
}

// This is the live list, so enabling or disabling a renderer while walking it invalidates the
// walk.
const std::vector<MeshRenderer*>& MeshRenderer::Enabled() {
    return List();
}

void MeshRenderer::OnEnable() {
    List().push_back(this);
}

void MeshRenderer::OnDisable() {
    auto& list = List();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

void MeshRenderer::OnAfterDeserialize() {
    // The "material" field loads into _authored, so it takes effect only through this call;
    // without one, the current material stays.
    if (_authored) SetSharedMaterial(_authored);
}

void MeshRenderer::RegisterType(TypeRegistry& registry) {
    auto type = registry.Class<MeshRenderer>("Engine.MeshRenderer")
                    .Component()
                    .Field("castShadows", &MeshRenderer::castShadows)
                    .Field("receiveShadows", &MeshRenderer::receiveShadows)
                    .Field("material", &MeshRenderer::_authored);
    type.AddableComponent();
}

}  // namespace Engine
