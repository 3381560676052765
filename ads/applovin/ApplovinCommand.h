#pragma once
#include "engine/core/Component.h"

namespace Engine {
class TypeRegistry;
}  // namespace Engine

namespace Zarvex::Ads {

// Lets staff open the mediation SDK's debugger from the in-game editor; lives on a persistent
// object from the SDK's initialisation on.
class ApplovinCommand : public Engine::Component {
public:
    static void RegisterType(Engine::TypeRegistry& registry);
    void ShowMediationDebugger();
};

}  // namespace Zarvex::Ads
