#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {
class TypeRegistry;
}

namespace Zarvex::Popups {

class PopupNewSkin;

// The close button of the new item popup: it finds the popup on its own object at first use.
class PopupNewSkinButtonBridge : public Engine::Component {
public:
    void OnClickHide();

    static void RegisterType(Engine::TypeRegistry& registry);

private:
    Engine::Ref<PopupNewSkin> _popupNewSkin;
};

}  // namespace Zarvex::Popups
