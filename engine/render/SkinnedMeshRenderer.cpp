/*
 * Holds a renderer's shared and own material arrays, plus the process-wide list of enabled
 * renderers that OnEnable and OnDisable keep up. Own copies are made late: the first materials()
 * or material() call clones the shared array, and drawing uses the clones until SetSharedMaterials
 * drops them.
 */
#include "engine/render/SkinnedMeshRenderer.h"

#include <algorithm>

#include "engine/reflection/TypeBuilder.h"

namespace Engine {

namespace {
std::vector<SkinnedMeshRenderer*>& List() {
    static std::vector<SkinnedMeshRenderer*> list;
    return list;
}
}  // namespace

void SkinnedMeshRenderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
    _shared = std::move(materials);
    _own.clear();
    _hasOwn = false;
}

std::vector<std::shared_ptr<Material>> SkinnedMeshRenderer::materials() {
    if (!_hasOwn) {
        _own.clear();
        // Null entries stay null, so each index still means the same slot.
        for (const auto& shared : _shared) _own.push_back(shared ? shared->Clone() : nullptr);
        // A flag, not a non-empty _own, records the cloning, so an empty array also counts as the
        // renderer's own.
        _hasOwn = true;
    }
    return _own;
}

void SkinnedMeshRenderer::SetMaterials(std::vector<std::shared_ptr<Material>> materials) {
    _own = std::move(materials);
    _hasOwn = true;
}

std::shared_ptr<Material> SkinnedMeshRenderer::material() {
    auto own = materials();
    return own.empty() ? nullptr : own.front();
}

std::shared_ptr<Material> SkinnedMeshRenderer::MaterialForSlot(int slot) const {
    const auto& current = currentMaterials();
    if (current.empty()) return nullptr;
    // With three materials, slot 5 gives index 2 and slot -1 gives index 0. The empty check above
    // keeps the upper bound from being -1.
    return current[static_cast<std::size_t>(std::clamp(slot, 0, static_cast<int>(current.size()) - 1))];
}

const std::vector<SkinnedMeshRenderer*>& SkinnedMeshRenderer::Enabled() {
    return List();
}

void SkinnedMeshRenderer::OnEnable() {
    List().push_back(this);
}

void SkinnedMeshRenderer::OnDisable() {
    auto& list = List();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

void SkinnedMeshRenderer::RegisterType(TypeRegistry& registry) {
    auto type = registry.Class<SkinnedMeshRenderer>("Engine.SkinnedMeshRenderer")
                    .Component()
                    .Field("castShadows", &SkinnedMeshRenderer::castShadows)
                    .Field("receiveShadows", &SkinnedMeshRenderer::receiveShadows)
                    .Field("materials", &SkinnedMeshRenderer::_shared);
    type.AddableComponent();
}

}  // namespace Engine
