#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/render/Mesh.h"

namespace Engine {

// The mesh a MeshRenderer on the same object draws. Meshes are shared: the primitives and a
// content mesh may sit under many filters.
class MeshFilter : public Component {
public:
    std::shared_ptr<Mesh> mesh;
};

}  // namespace Engine
