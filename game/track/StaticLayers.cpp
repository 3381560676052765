/*
 * Looks up the "Ground" mask on the first call and keeps it.
 */
#include "game/track/StaticLayers.h"

#include "engine/core/LayerMask.h"

namespace Game {

std::uint32_t StaticLayers::GroundMask() {
    static const std::uint32_t mask = Engine::LayerMask::GetMask({"Ground"});
    return mask;
}

}  // namespace Game
