#include "game/daily/DailyRaceController.h"

#include "engine/core/Time.h"
#include "engine/reflection/TypeBuilder.h"
#include "game/daily/DailyRace.h"

namespace Game {

void DailyRaceController::Init() {
    _instance = this;
    if (!_currentDailyRace) _currentDailyRace = std::make_shared<DailyRace>();
}

void DailyRaceController::FinishRace() {}

void DailyRaceController::ClickOnDailyRaces() {}

void DailyRaceController::Play() {
    _startTimer = Engine::Time::time();
}

void DailyRaceController::SetCanRace(bool canRace) {
    _canRace = canRace;
    if (_currentDailyRace) _currentDailyRace->SetCanPlay(canRace);
}

void DailyRaceController::OnDestroy() {
    if (_instance == this) _instance = nullptr;
}

void DailyRaceController::RegisterType(Engine::TypeRegistry& registry) {
    if (registry.Of<DailyRaceController>()) return;
    registry.Class<DailyRaceController>("DailyRaceController")
        .Component()
        .Method("Init", &DailyRaceController::Init)
        .Method("FinishRace", &DailyRaceController::FinishRace)
        .Method("ClickOnDailyRaces", &DailyRaceController::ClickOnDailyRaces)
        .AddableComponent();
}

}  // namespace Game
