#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/IOperationTarget.h"
#include "engine/ui/UiEvent.h"
#include "game/ports/IEndRacePopup.h"

namespace Engine {
class Animator;
class TypeRegistry;
}  // namespace Engine

namespace Zarvex::Popups {

// The end-of-race popup that offers the daily race and animates its top reward. Its close
// returns to the menu, into the daily race when the player chose to race. Main thread only.
class SubPopupDailyRace : public Engine::Component,
                          public Game::Ports::IEndRacePopup,
                          public Engine::IOperationTarget {
public:
    // The daily race's reward whose model the popup animates.
    static constexpr int PreviewedRewardIndex = 2;

    void Show() override;
    void Hide(bool openDaily);
    Engine::Routine WaitAndTriggerAnim();

    // Buttons: "Hide" with "true" (race) or "false".
    bool InvokeOperation(const std::string& operation, const std::string& argument) override;

    Engine::UiEvent<> OnPopupShow;
    Engine::UiEvent<> OnPopupHide;

    static void RegisterType(Engine::TypeRegistry& registry);

private:
    Engine::Ref<Engine::Animator> animator;
};

}  // namespace Zarvex::Popups
