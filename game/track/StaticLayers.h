#pragma once
#include <cstdint>

namespace Game {

// Layer masks shared by the track code, each computed once.
class StaticLayers {
public:
    // The "Ground" layer.
    static std::uint32_t GroundMask();
};

}  // namespace Game
