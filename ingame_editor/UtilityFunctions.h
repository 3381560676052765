#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {
class TypeRegistry;
}

namespace Zarvex::IngameEditor {

// Staff switches for the editor itself, listed in the panel's group "Utility".
class UtilityFunctions : public Engine::Component {
public:
    Engine::Ref<Engine::GameObject> console;     // the open button
    Engine::Ref<Engine::GameObject> fpsCounter;  // the frames-per-second display
    bool savedShowConsole = false;
    // Every method invoked from the panel closes the editor.
    static inline bool closeAfterInvokingMethod = false;
    bool showConsole = false;
    bool showFPS = false;

    void Awake() override;
    void Apply();

    static void RegisterType(Engine::TypeRegistry& registry);
};

}  // namespace Zarvex::IngameEditor
