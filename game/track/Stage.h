#pragma once
#include <cstdint>
#include <vector>

namespace Engine {
class TypeRegistry;
}

namespace Game {

// One stage definition: three indices into the race patterns, or none for random patterns.
struct Stage {
    std::vector<std::int32_t> PatternIndex;

    static void RegisterType(Engine::TypeRegistry& registry);
};

}  // namespace Game
