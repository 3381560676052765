#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/IOperationTarget.h"
#include "game/ports/IEndRacePopup.h"

namespace Engine {
class Animator;
class TypeRegistry;
}  // namespace Engine

namespace Zarvex::Popups {

// The end-of-race popup that offers the daily race. Its close returns to the menu, into the
// daily race when the player chose to race. Main thread only.
class SubPopupDailyRace : public Engine::Component,
                          public Game::Ports::IEndRacePopup,
                          public Engine::IOperationTarget {
public:
    void Show() override;
    void Hide(bool openDaily);

    // Buttons: "Hide" with "true" (race) or "false".
    bool InvokeOperation(const std::string& operation, const std::string& argument) override;

    static void RegisterType(Engine::TypeRegistry& registry);

private:
    Engine::Ref<Engine::Animator> _animator;
};

}  // namespace Zarvex::Popups
