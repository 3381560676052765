#pragma once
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

// Makes sure the user id exists and is saved online once per install (through DataCache,
// whose persisted queue delivers it).
class UserId : public Services::IService, public Services::IServiceWithDependencies {
public:
    static void RegisterType(Engine::TypeRegistry& registry);

    static constexpr const char* IS_USER_ID_ALREADY_SET_ONLINE = "IsUserIdAlreadySetOnline";

    std::vector<Services::ServiceType> GetDependencyClasses() override;
    Services::ServiceStatus Init() override;
    void ResetService() override {}

    bool IsUserIdAlreadySetOnline();
    void SetIsUserIdAlreadySetOnline(bool value);

private:
    DataCacheNS::DataCacheLocal* Local();
    DataCacheNS::DataCacheLocal* _dataCacheLocal = nullptr;
};

}  // namespace Zarvex::Identity
