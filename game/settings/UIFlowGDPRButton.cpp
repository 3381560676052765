/*
 * Adds a click listener to the button on the same object and, on a click, asks the consent manager
 * for its pop-up. The manager is looked up at the click, so it need not exist yet when the
 * component wakes.
 */
#include "game/settings/UIFlowGDPRButton.h"

#include "engine/core/Debug.h"
#include "engine/core/Ref.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/ui/Button.h"
#include "foundation/services/ServicesManager.h"
#include "playerdata/consent/GDPRManager.h"

namespace Game {

void UIFlowGDPRButton::Awake() {
    auto* button = GetComponent<Engine::Button>();
    if (!button) return;
    // The listener holds a Ref, not a bare `this`, and tests it at each click, because the button
    // may outlive this component.
    Engine::Ref<UIFlowGDPRButton> self(this);
    button->onClick.AddListener([self] {
        if (self) self->ShowPopUp();
    });
}

void UIFlowGDPRButton::ShowPopUp() {
    auto* registry = Zarvex::Services::ServicesManager::Instance();
    auto* consent = registry ? registry->GetService<Zarvex::GDPR::GDPRManager>() : nullptr;
    if (!consent) {
        Engine::Debug::LogError(NoConsentManagerLine);
        return;
    }
    // The pop-up answers on its own; nothing here waits for it.
    (void)consent->ShowPopUp(Location);
}

void UIFlowGDPRButton::RegisterType(Engine::TypeRegistry& registry) {
    if (registry.Of<UIFlowGDPRButton>()) return;
    registry.Class<UIFlowGDPRButton>("UIFlowGDPRButton").Component().AddableComponent();
}

}  // namespace Game
