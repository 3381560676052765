/*
 * Answers three lookups, each from a replaced source if one is set and otherwise from the running
 * services. A replaced source has the last word: when it returns nothing, the default is not
 * tried. The defaults ask again on each call, so an answer can appear once its service is there.
 */
#include "playerdata/backend/BackendSeams.h"

#include "foundation/appid/ApplicationIdService.h"
#include "foundation/services/ServicesManager.h"
#include "playerdata/backend/DataCacheLoginStore.h"
#include "playerdata/store/IdentityManager.h"

namespace Zarvex::Api {
namespace {

struct Sources {
    BackendSeams::IdentitySource identity;
    BackendSeams::StoreSource store;
    BackendSeams::DeviceIdSource deviceId;
};

// Built on first use, so a source can be set even during static initialisation. An empty function
// in a slot means the default.
Sources& Current() {
    static Sources sources;
    return sources;
}

}  // namespace

void BackendSeams::SetApplicationIdentitySource(IdentitySource source) {
    Current().identity = std::move(source);
}
void BackendSeams::SetLoginStoreSource(StoreSource source) {
    Current().store = std::move(source);
}
void BackendSeams::SetDeviceIdSource(DeviceIdSource source) {
    Current().deviceId = std::move(source);
}
void BackendSeams::Reset() {
    Current() = Sources{};
}

std::optional<ApplicationIdentity> BackendSeams::Identity() {
    if (Current().identity) return Current().identity();
    auto* registry = Services::ServicesManager::Instance();
    auto* service = registry ? registry->GetService<ApplicationId::ApplicationIdService>() : nullptr;
    if (!service) return std::nullopt;
    return ApplicationIdentity{service->EntityId(), service->Version(), service->BuildNumber()};
}

std::shared_ptr<ILoginStore> BackendSeams::LoginStore() {
    if (Current().store) return Current().store();
    if (!DataCacheLoginStore::IsAvailable()) return nullptr;
    // Made once, on the first call that finds the store available, and shared by later calls; the
    // check above still runs each time.
    static const auto shared = std::make_shared<DataCacheLoginStore>();
    return shared;
}

std::optional<std::string> BackendSeams::DeviceIdentifier() {
    if (Current().deviceId) return Current().deviceId();
    auto* registry = Services::ServicesManager::Instance();
    auto* identity = registry ? registry->GetService<Identity::IdentityManager>() : nullptr;
    // An empty id counts as none, so the default never hands out an empty string.
    if (!identity || identity->DeviceIdentifier().empty()) return std::nullopt;
    return identity->DeviceIdentifier();
}

}  // namespace Zarvex::Api
