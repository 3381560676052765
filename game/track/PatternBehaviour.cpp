/*
 * Reads the pattern's positions from its transforms at each call, so the answers follow a pattern
 * that has been moved.
 */
#include "game/track/PatternBehaviour.h"

#include "engine/core/Transform.h"
#include "engine/reflection/TypeBuilder.h"

namespace Game {

glm::vec3 PatternBehaviour::GetEndPointPosition() const {
    // Without an end point the pattern's own position is given, and a pattern chained to it would
    // start at the same place.
    return _endPoint ? _endPoint->position() : transform()->position();
}

glm::vec3 PatternBehaviour::GetPlayerSpawnByIndex(int index) const {
    // With four spawn points, indices 0 to 3 are valid; an empty slot is treated like an index out
    // of range.
    if (index < 0 || index >= static_cast<int>(_playersSpawnPosition.size()) || !_playersSpawnPosition[index])
        return glm::vec3(0.0f);
    return _playersSpawnPosition[index]->position();
}

void PatternBehaviour::RegisterType(Engine::TypeRegistry& registry) {
    if (registry.Of<PatternBehaviour>()) return;
    constexpr auto Private = Engine::MemberFlags::NonPublic | Engine::MemberFlags::Serialized;
    auto type = registry.Class<PatternBehaviour>("PatternBehaviour")
                    .Component()
                    .Field("_playersSpawnPosition", &PatternBehaviour::_playersSpawnPosition, Private)
                    .Field("_endPoint", &PatternBehaviour::_endPoint, Private);
    type.AddableComponent();
}

}  // namespace Game
