/*
 * Describes the settings class to the reflection registry, tying each registered field name to the
 * member that holds its value.
 */
#include "foundation/services/ServicesManagerSettings.h"

#include "engine/reflection/TypeBuilder.h"

namespace Zarvex::Services {

// The strings are independent of the member names: renaming a member changes only its pointer
// here, while changing a string changes the registered field.
void ServicesManagerSettings::RegisterType(Engine::TypeRegistry& registry) {
    registry.Class<ServicesManagerSettings>("Zarvex.Services.ServicesManagerSettings")
        .Field("enableLogs", &ServicesManagerSettings::enableLogs)
        .Field("instantiateServicesOnAwake", &ServicesManagerSettings::instantiateServicesOnAwake)
        .Field("initializeServicesOnAwake", &ServicesManagerSettings::initializeServicesOnAwake)
        .Field("serviceInitTimeout", &ServicesManagerSettings::serviceInitTimeout)
        .Field("registeredServices", &ServicesManagerSettings::registeredServices);
}

}  // namespace Zarvex::Services
