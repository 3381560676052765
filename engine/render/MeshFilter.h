#pragma once
#include <glm/mat4x4.hpp>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshPart.h"
#include "engine/render/MeshPrimitive.h"

namespace Engine {

class TypeRegistry;

// The mesh a renderer on the same object draws. Meshes are shared: the primitives and a
// content mesh may sit under many filters. Content names a primitive, or a composite of
// primitive parts each on a material slot (a figure of boxes and capsules); parts draw instead
// of the mesh when there are any.
class MeshFilter : public Component {
public:
    std::shared_ptr<Mesh> mesh;
    MeshPrimitive primitive = MeshPrimitive::None;
    std::vector<MeshPart> parts;

    // The shared mesh of a primitive; null for None.
    static std::shared_ptr<Mesh> PrimitiveMesh(MeshPrimitive primitive);
    // A part's placement in the object's space.
    static glm::mat4 PartMatrix(const MeshPart& part);

    // The named primitive becomes the mesh when no mesh was set.
    void OnAfterDeserialize();
    void Awake() override { OnAfterDeserialize(); }

    static void RegisterType(TypeRegistry& registry);
};

}  // namespace Engine
