#pragma once
#include "meta/popups/PopupNewSkin.h"

namespace Engine {
class TypeRegistry;
}

namespace Zarvex::Popups {

// The game's new item popup: the package's, as the game's popup templates carry it.
class SubPopupNewSkin : public PopupNewSkin {
public:
    static void RegisterType(Engine::TypeRegistry& registry);
};

}  // namespace Zarvex::Popups
