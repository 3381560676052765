#pragma once
#include "engine/core/Component.h"

namespace Engine {
class TypeRegistry;
}

namespace Game {

// The consent button of the settings panel: a click opens the consent pop-up again
// (location "settings").
class UIFlowGDPRButton : public Engine::Component {
public:
    static constexpr const char* Location = "settings";
    static constexpr const char* NoConsentManagerLine =
        "[UIFlowGDPRButton] The consent manager is not available: the consent pop-up cannot be shown.";

    void Awake() override;
    // What a click does.
    void ShowPopUp();

    static void RegisterType(Engine::TypeRegistry& registry);
};

}  // namespace Game
