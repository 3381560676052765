/*
 * Draws the controller's sound flag as one of two sprites and reports it to analytics when enabled
 * and on each click. Only the stored flag and the sprite change here; unlike the haptic switch,
 * UpdateUI applies the flag to nothing else.
 */
#include "game/settings/UIFlowSoundToggle.h"

#include "engine/reflection/TypeBuilder.h"
#include "engine/ui/Image.h"
#include "game/settings/SettingsAnalytics.h"
#include "game/settings/SettingsController.h"

namespace Game {

UIFlowSoundToggle::UIFlowSoundToggle() {
    on.name = "SwitchOn";
    off.name = "SwitchOff";
}

bool UIFlowSoundToggle::Enabled() const {
    // Without a controller the switch shows on, and a click reports on again since nothing was
    // toggled.
    return settingsController ? settingsController->IsSoundEnabled() : true;
}

void UIFlowSoundToggle::OnEnable() {
    UpdateUI();
    SetUserProperty();
}

void UIFlowSoundToggle::UpdateUI() {
    if (image) image->sprite = Enabled() ? on : off;
}

void UIFlowSoundToggle::SetUserProperty() {
    SettingsAnalytics::SetEnabledProperty("sound enabled", Enabled());
}

void UIFlowSoundToggle::OnClick() {
    // Must come before the report: an enabled sound is then sent as 0 and its sprite changes to
    // `off`.
    if (settingsController) settingsController->ToggleSound();
    SettingsAnalytics::SendToggled("sound toggled", Enabled());
    SetUserProperty();
    UpdateUI();
}

void UIFlowSoundToggle::RegisterType(Engine::TypeRegistry& registry) {
    if (registry.Of<UIFlowSoundToggle>()) return;
    using T = UIFlowSoundToggle;
    registry.Class<T>("UIFlowSoundToggle")
        .Component()
        .Field("settingsController", &T::settingsController)
        .Field("image", &T::image)
        .Method("OnClick", &T::OnClick)
        .AddableComponent();
}

}  // namespace Game
