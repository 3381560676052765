/*
 * Ties the user id to the local store and the device id to the platform. Init needs a running
 * store, repairs the stored user id through DataCacheConverter and then reads the device id into
 * memory. The user id is not copied here: UserId and SetUserId go to the store at each call.
 */
#include "playerdata/store/IdentityManager.h"

#include "engine/core/Debug.h"
#include "engine/core/SystemInfo.h"
#include "engine/reflection/TypeBuilder.h"
#include "foundation/logging/ZarLogger.h"
#include "foundation/services/ServicesManager.h"
#include "foundation/shareddata/SharedData.h"
#include "playerdata/store/DataCacheLocal.h"
#include "playerdata/store/IdentityDataCacheConverter.h"

namespace Zarvex::Identity {

using Services::ServiceStatus;
using Services::ServiceType;

std::vector<ServiceType> IdentityManager::GetDependencyClasses() {
    return {ServiceType::Of<DataCacheNS::DataCacheLocal>(), ServiceType::Of<Logging::ZarLogger>(),
            ServiceType::Of<Sharing::SharedData>()};
}

DataCacheNS::DataCacheLocal* IdentityManager::DataCacheLocal() {
    // A failed lookup is not remembered, so a later call tries the registry again.
    if (!_dataCacheLocal)
        if (auto* manager = Services::ServicesManager::Instance())
            _dataCacheLocal = manager->GetService<DataCacheNS::DataCacheLocal>();
    return _dataCacheLocal;
}

ServiceStatus IdentityManager::Init() {
    DataCacheNS::DataCacheLocal* store = DataCacheLocal();
    // Finding the service is not enough: it must also report itself locally initialised, or the
    // repairs below would work on a store that is not running.
    if (!store || !store->IsLocallyInitialized()) {
        Engine::Debug::LogError(
            "[IdentityManager] Failed to find DataCacheLocal service, stopping initialization since data "
            "can't be "
            "read or written.");
        return ServiceStatus::FAILURE;
    }
    // Recovery comes before cleaning, so that a recovered id passes through the same clean-up.
    DataCacheConverter::RetrieveUserIdFromZarlytics(*store);
    DataCacheConverter::ReformatUserId(*store);
    _zarvexDeviceId = Engine::SystemInfo::DeviceUniqueIdentifier();
    return ServiceStatus::SUCCESS;
}

void IdentityManager::ResetService() {
    _zarvexDeviceId.clear();
    // Forgetting the pointer makes the next use ask the registry again; a store given through
    // SetDataCacheLocal is dropped too.
    _dataCacheLocal = nullptr;
}

std::optional<std::string> IdentityManager::UserId() {
    DataCacheNS::DataCacheLocal* store = DataCacheLocal();
    return store ? store->GetString(ZARVEX_USER_ID, std::nullopt) : std::nullopt;
}

void IdentityManager::SetUserId(const std::string& value) {
    // Without a store the value is dropped silently. Save is not called here, unlike in the
    // converter.
    if (DataCacheNS::DataCacheLocal* store = DataCacheLocal()) store->SetString(ZARVEX_USER_ID, value);
}

bool IdentityManager::CanUseSharedData() {
    return Sharing::SharedData::CanShareData();
}

void IdentityManager::RegisterType(Engine::TypeRegistry& registry) {
    registry.Class<IdentityManager>("Zarvex.Identity.IdentityManager")
        .Implements<Services::IService>()
        .Implements<Services::IServiceWithDependencies>();
}

}  // namespace Zarvex::Identity
