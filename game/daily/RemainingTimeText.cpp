/*
 * While the component is enabled, a routine rewrites the text about once a second and compares the
 * live day before and after each wait. Disabling stops the routine and enabling starts a new one,
 * so a day change while disabled raises no event.
 */
#include "game/daily/RemainingTimeText.h"

#include "engine/core/GameObject.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/ui/Text.h"
#include "foundation/services/ServicesManager.h"
#include "game/clock/Clock.h"
#include "game/daily/DailyRaceController.h"

namespace Game {

void RemainingTimeText::Awake() {
    _text = GetComponent<Engine::Text>();
}

void RemainingTimeText::OnEnable() {
    _routine = StartRoutine(Count());
}

void RemainingTimeText::OnDisable() {
    StopRoutine(_routine);
    _routine = {};
}

Engine::Routine RemainingTimeText::Count() {
    for (;;) {
        if (!gameObject()->activeInHierarchy()) co_return;
        // Looked up again on each pass until found, so a clock service that appears late is still
        // picked up.
        if (!_clock)
            if (auto* registry = Zarvex::Services::ServicesManager::Instance())
                _clock = registry->GetService<Clock>(true);
        if (!Clock::isInit || !_clock) {
            if (_text) _text->SetText(DailyRaceController::NotReadyText);
            co_await Engine::WaitForSeconds{1.0f};
            continue;
        }
        const auto day = _clock->GetLiveDay();
        if (_text) _text->SetText(DailyRaceController::RemainingText(_clock->GetRemainingDayTime()));
        // Real time, so the countdown keeps running when the time scale is zero.
        co_await Engine::WaitForSecondsRealtime{1.0f};
        if (_clock->GetLiveDay() != day) onDayChange.Invoke();
    }
}

void RemainingTimeText::RegisterType(Engine::TypeRegistry& registry) {
    if (registry.Of<RemainingTimeText>()) return;
    registry.Class<RemainingTimeText>("RemainingTimeText")
        .Component()
        .Field("onDayChange", &RemainingTimeText::onDayChange)
        .AddableComponent();
}

}  // namespace Game
