#pragma once
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Sprite.h"

namespace Engine {
class Image;
class TypeRegistry;
}  // namespace Engine

namespace Game {

class SettingsController;

// The sound switch of the settings panel: shows the stored flag, flips it on click and
// reports it to analytics ("sound toggled", user property "sound enabled").
class UIFlowSoundToggle : public Engine::Component {
public:
    UIFlowSoundToggle();

    void OnEnable() override;
    void UpdateUI();
    void SetUserProperty();
    // The switch's button.
    void OnClick();

    Engine::Sprite on;
    Engine::Sprite off;

    static void RegisterType(Engine::TypeRegistry& registry);

private:
    bool Enabled() const;

    Engine::Ref<SettingsController> settingsController;
    Engine::Ref<Engine::Image> image;
};

}  // namespace Game
