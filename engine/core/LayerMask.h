#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>

namespace Engine {

// The 32 object layers and their names. Layers 0, 1, 2, 4 and 5 carry the engine's built-in
// names; the program names the rest (its layer configuration) at start-up.
class LayerMask {
public:
    static constexpr int LayerCount = 32;

    // -1 when no layer has that name.
    static int NameToLayer(const std::string& name);
    // Empty for an unnamed or out-of-range layer.
    static std::string LayerToName(int layer);
    // False (with an error line) for a layer outside 0..31 or a name another layer already has.
    static bool SetLayerName(int layer, const std::string& name);
    // Back to the built-in names only.
    static void ResetNames();
    // The bits of the named layers; unknown names add nothing.
    static uint32_t GetMask(std::initializer_list<std::string> names);
};

}  // namespace Engine
