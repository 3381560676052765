/*
 * Keeps one program-wide table of layer names and translates between a name, its index and a bit
 * mask. Lookups by name scan the table from index 0, and renaming uses the same scan to keep two
 * layers from sharing a non-empty name.
 */
#include "engine/core/LayerMask.h"

#include <array>

#include "engine/core/Debug.h"

namespace Engine {

namespace {

std::array<std::string, LayerMask::LayerCount> BuiltInNames() {
    std::array<std::string, LayerMask::LayerCount> names;
    names[0] = "Default";
    names[1] = "TransparentFX";
    names[2] = "Ignore Raycast";
    names[4] = "Water";
    names[5] = "UI";
    return names;
}

std::array<std::string, LayerMask::LayerCount>& Names() {
    static std::array<std::string, LayerMask::LayerCount> names = BuiltInNames();
    return names;
}

}  // namespace

int LayerMask::NameToLayer(const std::string& name) {
    // Unnamed slots hold empty strings, so without this test an empty name would match the first
    // of them, layer 3 in the built-in table.
    if (name.empty()) return -1;
    const auto& names = Names();
    for (int i = 0; i < LayerCount; ++i)
        if (names[static_cast<size_t>(i)] == name) return i;
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer >= LayerCount) return {};
    return Names()[static_cast<size_t>(layer)];
}

bool LayerMask::SetLayerName(int layer, const std::string& name) {
    if (layer < 0 || layer >= LayerCount) {
        Debug::LogError("LayerMask: no layer " + std::to_string(layer) + " (layers are 0 to 31)");
        return false;
    }
    // An empty name gives -1 here, so several layers can be unnamed at once; setting a layer's own
    // name again also passes.
    const int existing = NameToLayer(name);
    if (existing >= 0 && existing != layer) {
        Debug::LogError("LayerMask: the name \"" + name + "\" already belongs to layer " +
                        std::to_string(existing));
        return false;
    }
    Names()[static_cast<size_t>(layer)] = name;
    return true;
}

void LayerMask::ResetNames() {
    Names() = BuiltInNames();
}

uint32_t LayerMask::GetMask(std::initializer_list<std::string> names) {
    uint32_t mask = 0;
    for (const auto& name : names) {
        const int layer = NameToLayer(name);
        // "Water" and "UI" are bits 4 and 5, so together they give 16 | 32 = 48.
        if (layer >= 0) mask |= 1u << layer;
    }
    return mask;
}

}  // namespace Engine
