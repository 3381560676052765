#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace Engine {
class TypeRegistry;
}
namespace Game {
class Clock;
}

namespace Zarvex::Notifications {

class LocalNotificationHandler;

// The game's daily-race reminders: once the notification handler beside it and the trusted
// clock are ready, every send adds the new-race notices (09:00 today when the race is open,
// tomorrow and the day after) and the race-ends-soon warnings (18:00). Reports the permission
// answer and a launch from a notification to analytics. Main thread only.
class NotificationsController : public Engine::Component {
public:
    static constexpr const char* newRaceId = "new_race";
    static constexpr const char* raceEndsSoonId = "race_expires_soon";
    static constexpr float PollSeconds = 0.1f;

    std::int32_t newRaceNotifTime = 9;
    std::int32_t timeRaceEndsSoonDelay = 6;
    std::string newRaceText = "New city event! Get to the 1st place to unlock awesome content.";
    std::string raceEndsSoonText =
        "Only %%h left to show your Travor skills in a new city to unlock exclusive content!";

    void Start() override;
    // Waits for the handler and the clock, then registers the two actions; nobody waits for it.
    void Init();
    bool IsRegistered() const { return _registered; }

    void AddNewRaceNotif();
    void AddNRaceEndsNotif();
    void OnNotificationsSettingsChanged(bool enabled);
    void OnAppLaunchedFromNotif(std::string notifName);

    static void RegisterType(Engine::TypeRegistry& registry);

private:
    Engine::Routine WaitAndRegister();
    Game::Clock* GetClock();

    Engine::Ref<LocalNotificationHandler> _handler;
    Game::Clock* _clock = nullptr;
    bool _registered = false;
};

}  // namespace Zarvex::Notifications
