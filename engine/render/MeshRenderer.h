#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/RendererMaterial.h"

namespace Engine {

class MeshFilter;
class TypeRegistry;

// Draws its object's MeshFilter mesh with one material, on the object's layer.
// sharedMaterial is the material other renderers may hold too; material() is this renderer's
// own copy, made at the first call, so changes through it stay on this object.
class MeshRenderer : public Component {
public:
    bool castShadows = true;
    bool receiveShadows = true;

    const std::shared_ptr<Material>& sharedMaterial() const { return _material.Shared(); }
    // Drops this renderer's copy, if it had one.
    void SetSharedMaterial(std::shared_ptr<Material> material) { _material.SetShared(std::move(material)); }
    // This renderer's copy ("<name> (Instance)"), a default lit material when it had none.
    std::shared_ptr<Material> material();
    void SetMaterial(std::shared_ptr<Material> material) { _material.SetInstance(std::move(material)); }
    // What draws now: the copy when there is one, else the shared material.
    const std::shared_ptr<Material>& currentMaterial() const { return _material.Current(); }

    // Renderers that may draw (enabled, on active objects), in the order they were enabled.
    static const std::vector<MeshRenderer*>& Enabled();

    void OnEnable() override;
    void OnDisable() override;

    // A material named in content (a settings asset) becomes the shared one.
    void OnAfterDeserialize();
    static void RegisterType(TypeRegistry& registry);

private:
    RendererMaterial _material;
    std::shared_ptr<Material> _authored;
};

}  // namespace Engine
