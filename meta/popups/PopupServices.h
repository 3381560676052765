#pragma once

namespace Zarvex::Time {
class GameTimer;
}
namespace Zarvex::Ports {
class IAnalyticsHub;
}
namespace Game::Ports {
class IAdsService;
}

namespace Zarvex::Popups {

// The services the popups use, taken from the scene's service registry with the initialised
// check. A missing registry or service answers null. Main thread only.
class PopupServices {
public:
    static Game::Ports::IAdsService* Ads();
    static Ports::IAnalyticsHub* Analytics();
    static Time::GameTimer* Timer();
};

}  // namespace Zarvex::Popups
