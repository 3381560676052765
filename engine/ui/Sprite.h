#pragma once
#include <memory>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace Engine {

class Texture;
class TypeRegistry;

// A picture for an image: a resource name, the part of a texture it covers and its size in
// pixels. The texture is filled in by whoever draws (headless runs keep only the name).
struct Sprite {
    std::string name;
    glm::vec2 size{0.0f};
    glm::vec4 uvRect{0.0f, 0.0f, 1.0f, 1.0f};  // u, v, width, height
    // Borders for sliced drawing: left, bottom, right, top, in pixels.
    glm::vec4 border{0.0f};
    std::shared_ptr<Engine::Texture> texture;

    // Its data form: the name, size, rectangle and borders (the texture is never stored).
    static void RegisterType(TypeRegistry& registry);
};

}  // namespace Engine
