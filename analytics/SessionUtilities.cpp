#include "analytics/SessionUtilities.h"

#include <limits>

#include "engine/reflection/TypeBuilder.h"
#include "foundation/logging/ZarLog.h"
#include "foundation/logging/ZarLogger.h"
#include "foundation/services/IServiceWithDependencies.h"
#include "foundation/services/ServicesManager.h"
#include "playerdata/store/DataCacheLocal.h"

namespace Zarvex::Analytics {

std::vector<Services::ServiceType> SessionUtilities::GetDependencyClasses() {
    return {Services::ServiceType::Of<Logging::ZarLogger>(),
            Services::ServiceType::Of<DataCacheNS::DataCacheLocal>()};
}

Services::ServiceStatus SessionUtilities::Init() {
    if (_wasAlreadyInitialized) return Services::ServiceStatus::SUCCESS;
    _wasAlreadyInitialized = true;
    auto* registry = Services::ServicesManager::Instance();
    auto* cache = registry ? registry->GetService<DataCacheNS::DataCacheLocal>() : nullptr;
    if (!cache) {
        Logging::ZarLog::Error(LOG_EMITTER_ID, "DataCacheLocal is null! The session number cannot be kept.");
        _sessionNumber = 1;
        return Services::ServiceStatus::SUCCESS;
    }
    std::int32_t stored = cache->GetInt(SESSION_NUMBER_KEY, 0);
    // A corrupt negative count starts again from the first session; the maximum stays put.
    if (stored < 0) stored = 0;
    _sessionNumber = stored == std::numeric_limits<std::int32_t>::max() ? stored : stored + 1;
    cache->SetInt(SESSION_NUMBER_KEY, _sessionNumber);
    cache->Save();
    return Services::ServiceStatus::SUCCESS;
}

void SessionUtilities::RegisterType(Engine::TypeRegistry& registry) {
    registry.Class<SessionUtilities>(Ports::ISessionCounter::ServiceTypeName)
        .Implements<Services::IService>()
        .Implements<Services::IServiceWithDependencies>();
}

}  // namespace Zarvex::Analytics
