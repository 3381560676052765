/*
 * Applies a layer configuration to two global tables, the layer names and the collision matrix of
 * the main physics world. Both are reset first, so applying a second configuration replaces the
 * first instead of adding to it. The asset is loaded by path, and a failed load leaves both tables
 * untouched.
 */
#include "engine/physics/LayerSettings.h"

#include "engine/core/Debug.h"
#include "engine/core/LayerMask.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/reflection/Resources.h"
#include "engine/reflection/TypeBuilder.h"

namespace Engine {

void LayerSettings::Apply() const {
    LayerMask::ResetNames();
    // The names must be in place before the pairs are read, since each pair refers to its layers
    // by name.
    for (const Layer& layer : layers) LayerMask::SetLayerName(layer.index, layer.name);
    PhysicsWorld& world = PhysicsWorld::Main();
    world.ResetLayerCollisions();
    for (const LayerPair& pair : ignoredCollisions) {
        const int first = LayerMask::NameToLayer(pair.first);
        const int second = LayerMask::NameToLayer(pair.second);
        if (first < 0 || second < 0) {
            // When both names are unknown, the message gives the first one.
            Debug::LogError("[LayerSettings] No layer named \"" + (first < 0 ? pair.first : pair.second) +
                            "\"; the pair collides.");
            continue;
        }
        // One call covers both orders of the pair.
        world.IgnoreLayerCollision(first, second, true);
    }
}

bool LayerSettings::ApplyFromResources() {
    auto settings = Resources::Load<LayerSettings>(ResourcePath);
    if (!settings) {
        Debug::LogError(std::string("[LayerSettings] No layer configuration at '") + ResourcePath +
                        "'; only the built-in layers are named and every layer collides.");
        return false;
    }
    settings->Apply();
    return true;
}

void LayerSettings::RegisterType(TypeRegistry& registry) {
    registry.Class<Layer>("Engine.LayerSettings.Layer")
        .Field("index", &Layer::index)
        .Field("name", &Layer::name);
    registry.Class<LayerPair>("Engine.LayerSettings.LayerPair")
        .Field("first", &LayerPair::first)
        .Field("second", &LayerPair::second);
    registry.Class<LayerSettings>("Engine.LayerSettings")
        .Field("layers", &LayerSettings::layers)
        .Field("ignoredCollisions", &LayerSettings::ignoredCollisions);
}

}  // namespace Engine
