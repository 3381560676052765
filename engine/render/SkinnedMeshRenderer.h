#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Material.h"

namespace Engine {

class TypeRegistry;

// A character's renderer: no skinning, a material array over the material slots of its
// object's MeshFilter (each part draws with its slot's material). sharedMaterials are the
// materials other renderers hold too; materials() are this renderer's own copies, named
// "<name> (Instance)", made at the first call; SetMaterials puts an array of its own in place
// (the array is taken as it is, not copied again).
class SkinnedMeshRenderer : public Component {
public:
    bool castShadows = true;
    bool receiveShadows = true;

    const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return _shared; }
    // Drops this renderer's copies.
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);
    // A copy of this renderer's own array (copies of the shared materials, made once).
    std::vector<std::shared_ptr<Material>> materials();
    void SetMaterials(std::vector<std::shared_ptr<Material>> materials);
    // Slot 0: the shared material and this renderer's copy of it.
    std::shared_ptr<Material> sharedMaterial() const { return _shared.empty() ? nullptr : _shared.front(); }
    std::shared_ptr<Material> material();
    // What draws now: the own array when there is one, else the shared one.
    const std::vector<std::shared_ptr<Material>>& currentMaterials() const {
        return _hasOwn ? _own : _shared;
    }
    // The material a part on `slot` draws with (the last one past the end); null when none.
    std::shared_ptr<Material> MaterialForSlot(int slot) const;

    // Renderers that may draw (enabled, on active objects), in the order they were enabled.
    static const std::vector<SkinnedMeshRenderer*>& Enabled();
    void OnEnable() override;
    void OnDisable() override;

    static void RegisterType(TypeRegistry& registry);

private:
    std::vector<std::shared_ptr<Material>> _shared;
    std::vector<std::shared_ptr<Material>> _own;
    bool _hasOwn = false;
};

}  // namespace Engine
