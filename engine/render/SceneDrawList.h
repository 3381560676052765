#pragma once
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "engine/render/CameraView.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/FogSettings.h"
#include "engine/render/LineStrip.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/ParticleSystem.h"

namespace Engine {

// One camera's 3D frame: everything the camera may see, filled by the scene's renderers.
// Objects on layers outside the camera's culling mask are skipped.
struct SceneDrawList {
    struct Instance {
        std::shared_ptr<Engine::Mesh> Mesh;
        std::shared_ptr<Engine::Material> Material;
        glm::mat4 LocalToWorld{1.0f};
        int Layer = 0;
        bool CastShadows = true;
        bool ReceiveShadows = true;
    };

    CameraView Camera;
    DirectionalLight Light;
    FogSettings Fog;
    std::shared_ptr<Engine::Material> Skybox;  // drawn first when the camera clears to Skybox
    std::vector<Instance> Instances;
    std::vector<LineStrip> Lines;
    std::vector<const ParticleSystem*> Particles;  // not owned; alive for the draw

    Instance& Add(std::shared_ptr<Engine::Mesh> mesh, std::shared_ptr<Engine::Material> material,
                  const glm::mat4& localToWorld, int layer = 0) {
        Instances.push_back({std::move(mesh), std::move(material), localToWorld, layer, true, true});
        return Instances.back();
    }
};

}  // namespace Engine
