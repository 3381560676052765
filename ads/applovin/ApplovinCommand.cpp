/*
 * Passes the debugger call straight to the mediation SDK and describes the component to the type
 * registry, which exposes the method in the group Applovin. Registering again changes nothing.
 */
#include "ads/applovin/ApplovinCommand.h"

#include "engine/reflection/TypeBuilder.h"
#include "platform/mediation/MediationSdk.h"

namespace Zarvex::Ads {

void ApplovinCommand::ShowMediationDebugger() {
    Platform::MediationSdk::ShowMediationDebugger();
}

void ApplovinCommand::RegisterType(Engine::TypeRegistry& registry) {
    if (registry.Of<ApplovinCommand>()) return;
    registry.Class<ApplovinCommand>("Zarvex.Ads.ApplovinCommand")
        .AddableComponent()
        .Method("ShowMediationDebugger", &ApplovinCommand::ShowMediationDebugger)
        .Marker("ExposeMethod", {{"GroupName", "Applovin"}});
}

}  // namespace Zarvex::Ads
