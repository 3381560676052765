#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {
class TypeRegistry;
}

namespace Zarvex::Shop {

class UnlockRandomItemButton;

// The screen's button is bound to this bridge, which forwards the click to its random-unlock button.
class UnlockRandomItemButtonBridge : public Engine::Component {
public:
    Engine::Ref<UnlockRandomItemButton> script;

    void OnClick();

    static void RegisterType(Engine::TypeRegistry& registry);
};

}  // namespace Zarvex::Shop
