#pragma once
#include <cstdint>
#include <string_view>

namespace Engine {
class TypeRegistry;
}

namespace Game {

// What a runner is doing; the physics step branches on it.
enum class PlayerState : std::int32_t {
    STANBY = 0,
    RUNNING = 1,
    JUMPING = 2,
    WALL_RUNNING = 3,
    CLIMBING = 4,
};

std::string_view ToString(PlayerState state);
void RegisterPlayerStateType(Engine::TypeRegistry& registry);

}  // namespace Game
