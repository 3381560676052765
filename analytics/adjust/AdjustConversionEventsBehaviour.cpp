#include "analytics/adjust/AdjustConversionEventsBehaviour.h"

#include "engine/reflection/TypeBuilder.h"
#include "foundation/services/ServicesManager.h"
#include "playerdata/store/DataCacheLocal.h"

namespace Zarvex::Analytics {

Services::ServiceStatus AdjustConversionEventsBehaviour::Init() {
    if (auto* registry = Services::ServicesManager::Instance())
        _dataCacheLocal = registry->GetService<DataCacheNS::DataCacheLocal>();
    _levelReached = _dataCacheLocal ? _dataCacheLocal->GetInt(LEVEL_REACHED_KEY, 0) : 0;
    return Services::ServiceStatus::SUCCESS;
}

void AdjustConversionEventsBehaviour::ResetService() {
    _dataCacheLocal = nullptr;
    _levelReached = 0;
}

void AdjustConversionEventsBehaviour::TriggerLevelReached(int level) {
    if (LevelsReached.empty() || _levelReached >= level) return;
    _levelReached = level;
    if (_dataCacheLocal) _dataCacheLocal->SetInt(LEVEL_REACHED_KEY, level);
    for (const auto& entry : LevelsReached) {
        if (entry.Threshold != level) continue;
        entry.Trigger(false, LEVEL_REACHED_CONTEXT);
        return;
    }
}

void AdjustConversionEventsBehaviour::RegisterType(Engine::TypeRegistry& registry) {
    registry.Class<AdjustConversionEventsBehaviour>(Game::Ports::ILevelConversionEvents::ServiceTypeName)
        .Implements<Services::IService>();
}

}  // namespace Zarvex::Analytics
