#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {
class TypeRegistry;
}

namespace Game {

class DailyRace;

// The daily city race of the game scene. Only what the game flow calls so far; the daily race
// grows it with the race of the day, its track, panels, scoring and rewards. Main thread only.
class DailyRaceController : public Engine::Component {
public:
    static DailyRaceController* Instance() { return _instance.Get(); }

    void Init();
    // The end of a daily race, any place.
    void FinishRace();
    void ClickOnDailyRaces();
    void Play();

    void SetCanRace(bool canRace);
    bool CanRace() const { return _canRace; }
    DailyRace* GetCurrentDailyRace() const { return _currentDailyRace.get(); }
    std::int32_t GetCurrentDailyRaceIndex() const { return _currentDailyRaceIndex; }
    float GetStartTimer() const { return _startTimer; }

    void OnDestroy() override;

    static void RegisterType(Engine::TypeRegistry& registry);

private:
    static inline Engine::Ref<DailyRaceController> _instance;

    std::shared_ptr<DailyRace> _currentDailyRace;
    std::int32_t _currentDailyRaceIndex = 0;
    float _startTimer = 0.0f;
    bool _canRace = true;
};

}  // namespace Game
