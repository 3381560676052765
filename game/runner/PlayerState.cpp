/*
 * Names the runner states for text and for reflection; the names and numbers are written out in
 * both functions, so a change to the enum must be made in each.
 */
#include "game/runner/PlayerState.h"

#include "engine/reflection/TypeBuilder.h"

namespace Game {

std::string_view ToString(PlayerState state) {
    switch (state) {
        case PlayerState::STANBY:
            return "STANBY";
        case PlayerState::RUNNING:
            return "RUNNING";
        case PlayerState::JUMPING:
            return "JUMPING";
        case PlayerState::WALL_RUNNING:
            return "WALL_RUNNING";
        case PlayerState::CLIMBING:
            return "CLIMBING";
    }
    // Reached by a value outside the enum, such as 7 cast to PlayerState.
    return "UNKNOWN";
}

void RegisterPlayerStateType(Engine::TypeRegistry& registry) {
    if (registry.Of<PlayerState>()) return;
    registry.Enum<PlayerState>(
        "PlayerState", {{"STANBY", 0}, {"RUNNING", 1}, {"JUMPING", 2}, {"WALL_RUNNING", 3}, {"CLIMBING", 4}});
}

}  // namespace Game
