#include "game/daily/DailyRace.h"

#include "engine/reflection/TypeBuilder.h"

namespace Game {

void DailyRace::RegisterType(Engine::TypeRegistry& registry) {
    if (registry.Of<DailyRace>()) return;
    registry.Class<DailyRace>("DailyRace")
        .Field("CanPlay", &DailyRace::CanPlay)
        .Field("NbCoinsReward", &DailyRace::NbCoinsReward)
        .Field("PlayerLastPourcent", &DailyRace::PlayerLastPourcent);
}

}  // namespace Game
