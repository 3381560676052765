#include "playerdata/backend/BackendSeams.h"

#include "engine/PreferenceStore.h"
#include "engine/SystemInfo.h"
#include "playerdata/backend/PreferenceLoginStore.h"

namespace Zarvex::Api {
namespace {

struct Sources {
    BackendSeams::IdentitySource identity;
    BackendSeams::StoreSource store;
    BackendSeams::DeviceIdSource deviceId;
};

Sources& Current() {
    static Sources sources;
    return sources;
}

}  // namespace

void BackendSeams::SetApplicationIdentitySource(IdentitySource source) { Current().identity = std::move(source); }
void BackendSeams::SetLoginStoreSource(StoreSource source) { Current().store = std::move(source); }
void BackendSeams::SetDeviceIdSource(DeviceIdSource source) { Current().deviceId = std::move(source); }
void BackendSeams::Reset() { Current() = Sources{}; }

std::optional<ApplicationIdentity> BackendSeams::Identity() {
    if (Current().identity) return Current().identity();
    return std::nullopt;
}

std::shared_ptr<ILoginStore> BackendSeams::LoginStore() {
    if (Current().store) return Current().store();
    if (!Engine::PreferenceStore::Instance()) return nullptr;
    static const auto fallback = std::make_shared<PreferenceLoginStore>();
    return fallback;
}

std::optional<std::string> BackendSeams::DeviceIdentifier() {
    if (Current().deviceId) return Current().deviceId();
    std::string id = Engine::SystemInfo::DeviceUniqueIdentifier();
    if (id.empty()) return std::nullopt;
    return id;
}

}  // namespace Zarvex::Api
