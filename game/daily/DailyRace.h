#pragma once
#include <cstdint>

namespace Engine {
class TypeRegistry;
}

namespace Game {

// One city race of the daily rotation and the state of its day. Only what the game flow reads
// so far; the daily race grows it with its track, rewards, stored state and scoring.
class DailyRace {
public:
    bool CanPlay = true;               // a try is available
    std::int32_t NbCoinsReward = 0;    // leading reward slots paid as coins
    float PlayerLastPourcent = 50.0f;  // percentage of the last finish

    void SetCanPlay(bool canPlay) { CanPlay = canPlay; }

    static void RegisterType(Engine::TypeRegistry& registry);
};

}  // namespace Game
