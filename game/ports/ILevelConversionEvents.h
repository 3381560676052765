#pragma once

namespace Game::Ports {

// What the game flow needs of the attribution conversion events (analytics/, above this layer):
// the level the player reached. The behaviour is a registry service registered under
// ServiceTypeName; the flow takes it with the initialised check. Main thread only.
class ILevelConversionEvents {
public:
    static constexpr const char* ServiceTypeName = "Zarvex.Analytics.AdjustConversionEventsBehaviour";

    virtual ~ILevelConversionEvents() = default;
    virtual void TriggerLevelReached(int level) = 0;
};

}  // namespace Game::Ports
