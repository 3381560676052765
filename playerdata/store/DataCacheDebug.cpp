/*
 * Ties a debug component to the online store's start-up. Awake starts a routine that polls the
 * store's status once a frame, then either keeps the store's pointer and survives scene changes or
 * destroys its own object. The account deletion therefore works only after that routine has
 * succeeded.
 */
#include "playerdata/store/DataCacheDebug.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/reflection/TypeBuilder.h"
#include "foundation/services/ServicesManager.h"
#include "foundation/tasks/TasksExtensions.h"
#include "playerdata/store/DataCache.h"

namespace Zarvex::DataCacheNS {

void DataCacheDebug::Awake() {
    StartRoutine(WaitForDataCache());
}

Engine::Routine DataCacheDebug::WaitForDataCache() {
    using Services::ServiceStatus;
    // A missing services manager counts as FAILURE, which ends the wait. Only IN_PROGRESS is
    // waited for, so a store that has not begun starting also leads to the destruction below.
    auto status = [] {
        Services::ServicesManager* services = Services::ServicesManager::Instance();
        return services ? services->GetServiceStatus<DataCache>() : ServiceStatus::FAILURE;
    };
    while (status() == ServiceStatus::IN_PROGRESS) co_await Engine::WaitForNextFrame{};
    if (status() == ServiceStatus::SUCCESS) {
        _dataCache = Services::ServicesManager::Instance()->GetService<DataCache>();
        Engine::GameObject::DontDestroyOnLoad(gameObject());
        co_return;
    }
    Engine::Debug::LogWarning("Destroying DataCacheDebug, DataCache failed to init!");
    Engine::Object::Destroy(gameObject());
}

void DataCacheDebug::DeleteCurrentAccount() {
    if (!_dataCache) {
        Engine::Debug::LogWarning("DataCacheDebug - DataCache is not started yet");
        return;
    }
    Tasks::TasksExtensions::HandleBackgroundException(_dataCache->DeleteCurrentAccount(false));
}

void DataCacheDebug::RegisterType(Engine::TypeRegistry& registry) {
    registry.Class<DataCacheDebug>("Zarvex.DataCacheNS.DataCacheDebug")
        .AddableComponent()
        .ClassMarker("ExposeClass")
        .Method("DeleteCurrentAccount", &DataCacheDebug::DeleteCurrentAccount)
        .Marker("ExposeMethod");
}

}  // namespace Zarvex::DataCacheNS
