#pragma once
#include <memory>

#include <glm/vec4.hpp>

#include "engine/ui/Graphic.h"

namespace Engine {

class TypeRegistry;
class Texture;

// A texture drawn as it is (render textures of 3D previews land here).
class RawImage : public Graphic {
public:
    static void RegisterType(TypeRegistry& registry);

    std::shared_ptr<Engine::Texture> texture;
    glm::vec4 uvRect{0.0f, 0.0f, 1.0f, 1.0f};  // u, v, width, height
};

}  // namespace Engine
