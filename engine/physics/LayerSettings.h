#pragma once
#include <memory>
#include <string>
#include <vector>

namespace Engine {

class TypeRegistry;

// The project's layer configuration, a settings asset ("Engine/LayerSettings"): the names of
// the layers beyond the engine's built-in ones and the layer pairs that do not collide.
class LayerSettings {
public:
    struct Layer {
        int index = 0;
        std::string name;
    };
    struct LayerPair {
        std::string first;
        std::string second;
    };

    static constexpr const char* ResourcePath = "Engine/LayerSettings";

    std::vector<Layer> layers;
    std::vector<LayerPair> ignoredCollisions;

    // Names the layers and sets the collision matrix (every pair not listed collides).
    // Unknown layer names in a pair are an error line each; the rest still applies.
    void Apply() const;
    // Reads the asset and applies it; a missing or broken asset leaves the built-in layers
    // and an error line. False then.
    static bool ApplyFromResources();

    static void RegisterType(TypeRegistry& registry);
};

}  // namespace Engine
