/*
 * Names the boost kinds for text and for reflection. The two lists are written separately, so a
 * new kind has to be added to both as well as to the enum.
 */
#include "game/track/BoostType.h"

#include "engine/reflection/TypeBuilder.h"

namespace Game {

std::string_view ToString(BoostType type) {
    switch (type) {
        case BoostType::WALL_BOOST:
            return "WALL_BOOST";
        case BoostType::JUMP_BOOST:
            return "JUMP_BOOST";
        case BoostType::SLIDER_BOOST:
            return "SLIDER_BOOST";
        case BoostType::OBSTACLE_BOOST:
            return "OBSTACLE_BOOST";
        case BoostType::TYROLIENNE_BOOST:
            return "TYROLIENNE_BOOST";
    }
    // Numbers outside 0 to 4 end up here.
    return "UNKNOWN";
}

void RegisterBoostTypeType(Engine::TypeRegistry& registry) {
    // Lets BoostBehaviour's registration call this even when the enum is already known.
    if (registry.Of<BoostType>()) return;
    registry.Enum<BoostType>("BoostType", {{"WALL_BOOST", 0},
                                           {"JUMP_BOOST", 1},
                                           {"SLIDER_BOOST", 2},
                                           {"OBSTACLE_BOOST", 3},
                                           {"TYROLIENNE_BOOST", 4}});
}

}  // namespace Game
