/*
 * Gives the player a user id at start and hands it to the online store once per install. Init
 * reads the id from IdentityManager and the "already set" flag from DataCacheLocal, and touches
 * DataCache just when one of the two is missing.
 */
#include "playerdata/store/UserId.h"

#include "engine/core/Debug.h"
#include "engine/reflection/TypeBuilder.h"
#include "foundation/logging/ZarLogger.h"
#include "foundation/services/ServicesManager.h"
#include "playerdata/store/DataCache.h"
#include "playerdata/store/DataCacheLocal.h"
#include "playerdata/store/IdentityManager.h"

namespace Zarvex::Identity {

using Services::ServiceStatus;
using Services::ServiceType;

std::vector<ServiceType> UserId::GetDependencyClasses() {
    return {ServiceType::Of<IdentityManager>(), ServiceType::Of<DataCacheNS::DataCache>(),
            ServiceType::Of<DataCacheNS::DataCacheLocal>(), ServiceType::Of<Logging::ZarLogger>()};
}

// Looks the store up on first use and keeps the pointer. A failed lookup is not remembered, so the
// next call tries again.
DataCacheNS::DataCacheLocal* UserId::Local() {
    if (!_dataCacheLocal)
        if (auto* registry = Services::ServicesManager::Instance())
            _dataCacheLocal = registry->GetService<DataCacheNS::DataCacheLocal>();
    return _dataCacheLocal;
}

// Without a local store the answer is false, which sends Init down the first-install path.
bool UserId::IsUserIdAlreadySetOnline() {
    auto* store = Local();
    return store && store->GetBool(IS_USER_ID_ALREADY_SET_ONLINE, false);
}

void UserId::SetIsUserIdAlreadySetOnline(bool value) {
    if (auto* store = Local()) store->SetBool(IS_USER_ID_ALREADY_SET_ONLINE, value);
}

ServiceStatus UserId::Init() {
    auto* registry = Services::ServicesManager::Instance();
    auto* identity = registry ? registry->GetService<IdentityManager>() : nullptr;
    if (!identity) {
        Engine::Debug::LogError(
            "[UserId] Failed to find IdentityManager service, please check the order of your dependencies or "
            "look for "
            "issue during IdentityManager.Init!");
        return ServiceStatus::FAILURE;
    }
    std::string userId = identity->UserId().value_or("");
    // Both conditions are needed: a set flag with an empty id must still go on to create and save
    // one.
    if (IsUserIdAlreadySetOnline() && !userId.empty()) return ServiceStatus::SUCCESS;

    auto* online = registry->GetService<DataCacheNS::DataCache>();
    if (!online) {
        Engine::Debug::LogError(
            "[UserId] Failed to find DataCache service on first install, stopping initialization to avoid "
            "overriding "
            "a user_id that may be saved online");
        return ServiceStatus::FAILURE;
    }
    // An id that already exists is kept, so the device identifier fills in for an empty one and
    // never replaces it.
    if (userId.empty()) {
        userId = identity->DeviceIdentifier();
        identity->SetUserId(userId);
    }
    online->SetString(IdentityManager::ZARVEX_USER_ID, userId, true);
    // Set last, so an Init that failed earlier leaves the flag unset and the next one tries again.
    SetIsUserIdAlreadySetOnline(true);
    return ServiceStatus::SUCCESS;
}

void UserId::RegisterType(Engine::TypeRegistry& registry) {
    registry.Class<UserId>("Zarvex.Identity.UserId")
        .Implements<Services::IService>()
        .Implements<Services::IServiceWithDependencies>();
}

}  // namespace Zarvex::Identity
