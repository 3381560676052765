#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "playerdata/backend/ApplicationIdentity.h"
#include "playerdata/backend/ILoginStore.h"

namespace Zarvex::Api {

// Where the backend clients and the login find the application identity, the local store and
// the device id. By default the started services of the running registry: ApplicationIdService,
// DataCacheLocal and IdentityManager; each reads as unavailable while its service is not
// started. Tests may replace a source. Main thread only.
class BackendSeams {
public:
    using IdentitySource = std::function<std::optional<ApplicationIdentity>()>;
    using StoreSource = std::function<std::shared_ptr<ILoginStore>()>;
    using DeviceIdSource = std::function<std::optional<std::string>()>;

    static void SetApplicationIdentitySource(IdentitySource source);
    static void SetLoginStoreSource(StoreSource source);
    static void SetDeviceIdSource(DeviceIdSource source);
    // Back to the defaults.
    static void Reset();

    // None while the identity service is unavailable.
    static std::optional<ApplicationIdentity> Identity();
    // Null while the store is unavailable.
    static std::shared_ptr<ILoginStore> LoginStore();
    // None while the identity manager is unavailable.
    static std::optional<std::string> DeviceIdentifier();
};

}  // namespace Zarvex::Api
