/*
 * Shows the controller's haptic flag as one of two sprites and passes it to the haptic switch and
 * to analytics. The flag isn't stored here: every step asks the controller again, so the order of
 * steps in a click decides which value they see.
 */
#include "game/settings/UIFlowHapticToggle.h"

#include "engine/reflection/TypeBuilder.h"
#include "engine/ui/Image.h"
#include "game/ports/IHapticSwitch.h"
#include "game/settings/SettingsAnalytics.h"
#include "game/settings/SettingsController.h"

namespace Game {

UIFlowHapticToggle::UIFlowHapticToggle() {
    on.name = "SwitchOn";
    off.name = "SwitchOff";
}

bool UIFlowHapticToggle::Enabled() const {
    // With no controller the switch reads on, the same answer the controller gives without a
    // store.
    return settingsController ? settingsController->IsHapticEnabled() : true;
}

void UIFlowHapticToggle::OnEnable() {
    UpdateUI();
    SetUserProperty();
}

// The haptic switch is set even when there is no image to update.
void UIFlowHapticToggle::UpdateUI() {
    const bool enabled = Enabled();
    if (image) image->sprite = enabled ? on : off;
    // The flag takes effect here, so whenever the switch shows it.
    if (auto* haptics = Ports::IHapticSwitch::Instance()) haptics->SetCanHaptic(enabled);
}

void UIFlowHapticToggle::SetUserProperty() {
    SettingsAnalytics::SetEnabledProperty("haptic enabled", Enabled());
}

void UIFlowHapticToggle::OnClick() {
    // Toggled first, so that the lines below see the new value: a flag that was on is reported and
    // drawn as off.
    if (settingsController) settingsController->ToggleHaptic();
    SettingsAnalytics::SendToggled("haptic toggled", Enabled());
    SetUserProperty();
    UpdateUI();
}

void UIFlowHapticToggle::RegisterType(Engine::TypeRegistry& registry) {
    if (registry.Of<UIFlowHapticToggle>()) return;
    using T = UIFlowHapticToggle;
    registry.Class<T>("UIFlowHapticToggle")
        .Component()
        .Field("settingsController", &T::settingsController)
        .Field("image", &T::image)
        .Method("OnClick", &T::OnClick)
        .AddableComponent();
}

}  // namespace Game
