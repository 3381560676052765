/*
 * Makes a renderer's own material on demand; with no shared one to clone, Instance() starts from a
 * default-constructed Material.
 */
#include "engine/render/RendererMaterial.h"

namespace Engine {

void RendererMaterial::SetShared(std::shared_ptr<Material> shared) {
    _shared = std::move(shared);
    _instance.reset();
}

const std::shared_ptr<Material>& RendererMaterial::Instance() {
    if (!_instance) _instance = _shared ? _shared->Clone() : std::make_shared<Material>();
    return _instance;
}

}  // namespace Engine
