/*
 * Loads the backend's settings asset from a fixed resource path and registers its salt field for
 * reflection. Get keeps no copy of its own: each call asks the resource loader again, and each
 * failed load writes its own error line.
 */
#include "playerdata/backend/ZarApiSettings.h"

#include "engine/reflection/Resources.h"
#include "engine/reflection/TypeBuilder.h"
#include "foundation/logging/ZarLog.h"

namespace Zarvex::Api {

std::shared_ptr<ZarApiSettings> ZarApiSettings::Get() {
    auto settings = Engine::Resources::Load<ZarApiSettings>(PATH_IN_RESOURCES);
    if (!settings) {
        Logging::ZarLog::Error("ZarApiClient", std::string("Could not load the settings asset ") +
                                                   PATH_IN_RESOURCES + "; signed requests cannot be signed");
        return nullptr;
    }
    return settings;
}

void ZarApiSettings::RegisterType(Engine::TypeRegistry& registry) {
    registry.Class<ZarApiSettings>("Zarvex.Api.ZarApiSettings").Field("_salt", &ZarApiSettings::_salt);
}

}  // namespace Zarvex::Api
