#pragma once
#include <functional>
#include <string_view>

#include "game/ports/COMPLETION_STATUS.h"
#include "playerdata/ports/IAnalyticsHub.h"

namespace Game::Ports {

// What the game flow needs of the arcade event builder (analytics/ArcadeGameEvents, above this
// layer): the start and the end of a race. The builder installs itself; without it nothing is
// sent. Main thread only.
class IArcadeGameEvents {
public:
    using ParamDict = Zarvex::Ports::IAnalyticsHub::ParamDict;

    virtual ~IArcadeGameEvents() = default;
    virtual void StartGame(std::string_view modeName, int level, std::string_view skinName,
                           const ParamDict* customParameters = nullptr) = 0;
    virtual void EndGame(COMPLETION_STATUS status, float score, std::string_view deathItem,
                         int completionRate, const ParamDict* customParameters = nullptr) = 0;

    // The installed builder, null when none.
    static IArcadeGameEvents* Instance();
    static void SetProvider(std::function<IArcadeGameEvents*()> provider);
};

}  // namespace Game::Ports
