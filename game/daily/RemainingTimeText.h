#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/UiEvent.h"

namespace Engine {
class Text;
class TypeRegistry;
}  // namespace Engine

namespace Game {

class Clock;

// A countdown text to the next local midnight on the trusted clock; raises onDayChange when the
// live day changes between two ticks. Main thread only.
class RemainingTimeText : public Engine::Component {
public:
    // Listeners are set in scene data.
    Engine::UiEvent<> onDayChange;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    static void RegisterType(Engine::TypeRegistry& registry);

private:
    Engine::Routine Count();

    Engine::Ref<Engine::Text> _text;
    Engine::RoutineHandle _routine;
    Clock* _clock = nullptr;
};

}  // namespace Game
