#pragma once
#include <cstdint>
#include <string_view>

namespace Engine {
class TypeRegistry;
}

namespace Game {

// The kind of a boost: all raise the speed; the jump boost throws the runner up, the obstacle
// and slider boosts play a vault or slide animation.
enum class BoostType : std::int32_t {
    WALL_BOOST = 0,
    JUMP_BOOST = 1,
    SLIDER_BOOST = 2,
    OBSTACLE_BOOST = 3,
    TYROLIENNE_BOOST = 4,
};

std::string_view ToString(BoostType type);
void RegisterBoostTypeType(Engine::TypeRegistry& registry);

}  // namespace Game
