#pragma once
#include <memory>

#include "engine/render/Material.h"

namespace Engine {

// A renderer's hold on its material: the shared one, used by every renderer that has it,
// or, once Instance() is asked for, a copy of its own, so changes stay on this renderer.
class RendererMaterial {
public:
    RendererMaterial() = default;
    explicit RendererMaterial(std::shared_ptr<Material> shared) : _shared(std::move(shared)) {}

    const std::shared_ptr<Material>& Shared() const { return _shared; }
    // Setting the shared material drops this renderer's copy.
    void SetShared(std::shared_ptr<Material> shared);
    // This renderer's own copy, made from the shared material on first use.
    const std::shared_ptr<Material>& Instance();
    void SetInstance(std::shared_ptr<Material> instance) { _instance = std::move(instance); }
    bool HasInstance() const { return _instance != nullptr; }
    // What draws: the copy if there is one, else the shared material.
    const std::shared_ptr<Material>& Current() const { return _instance ? _instance : _shared; }

private:
    std::shared_ptr<Material> _shared;
    std::shared_ptr<Material> _instance;
};

}  // namespace Engine
