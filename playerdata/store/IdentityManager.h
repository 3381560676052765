#pragma once
#include <optional>
#include <string>
#include <vector>

#include "foundation/services/IService.h"
#include "foundation/services/IServiceWithDependencies.h"

namespace Engine {
class TypeRegistry;
}  // namespace Engine

namespace Zarvex::DataCacheNS {
class DataCacheLocal;
}

namespace Zarvex::Identity {

// The device id (the platform's, read at each start) and the stored user id.
class IdentityManager : public Services::IService, public Services::IServiceWithDependencies {
public:
    static void RegisterType(Engine::TypeRegistry& registry);

    static constexpr const char* ZARVEX_USER_ID = "ZarvexUserId";

    std::vector<Services::ServiceType> GetDependencyClasses() override;
    // Recovers a user id left by an older analytics record, cleans the stored one of double
    // quotes and reads the device id. FAILURE when the local store is not running.
    Services::ServiceStatus Init() override;
    void ResetService() override;

    // Empty before Init.
    const std::string& DeviceIdentifier() const { return _zarvexDeviceId; }
    // The stored user id, none when absent.
    std::optional<std::string> UserId();
    void SetUserId(const std::string& value);
    bool CanUseSharedData();
    bool CanUseDeviceIdentifier() const { return false; }

    // The local store from the registry, kept once found; a test may set it.
    DataCacheNS::DataCacheLocal* DataCacheLocal();
    void SetDataCacheLocal(DataCacheNS::DataCacheLocal* store) { _dataCacheLocal = store; }

private:
    std::string _zarvexDeviceId;
    DataCacheNS::DataCacheLocal* _dataCacheLocal = nullptr;
};

}  // namespace Zarvex::Identity
