#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {
class TypeRegistry;
}

namespace Zarvex::Popups {

class SubPopupFreeSkin;

// The buttons of the game's free item popup: it finds the popup on its own object at first use.
class PopupFreeSkinButtonBridge : public Engine::Component {
public:
    void OnRewardedClicked();
    void OnClickHide();

    static void RegisterType(Engine::TypeRegistry& registry);

private:
    SubPopupFreeSkin* Target();

    Engine::Ref<SubPopupFreeSkin> _popupFreeSkin;
};

}  // namespace Zarvex::Popups
