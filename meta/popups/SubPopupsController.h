#pragma once
#include "meta/popups/PopupsController.h"

namespace Engine {
class TypeRegistry;
}

namespace Zarvex::Popups {

// The game's popup manager: the package's, as the game scene holds it.
class SubPopupsController : public PopupsController {
public:
    // The scene's popup manager seen as the game's class; null when there is none or it is not one.
    static SubPopupsController* Instance();

    static void RegisterType(Engine::TypeRegistry& registry);
};

}  // namespace Zarvex::Popups
