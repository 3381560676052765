#pragma once
#include <cstdint>
#include <memory>
#include <string>

namespace Engine {
class TypeRegistry;
}  // namespace Engine
namespace Zarvex::DataCacheNS {
class DataCacheLocal;
}
namespace Zarvex::ApplicationId {
class ApplicationIdService;
}

namespace Zarvex::Zarlytics {

// The install record: the advertising id reported with every message and the first start's
// date, version and build. Stored wrapped under "ZarlyticsDataStore".
class ZarlyticsDataCache {
public:
    static void RegisterType(Engine::TypeRegistry& registry);
    static constexpr const char* DATA_STORE_KEY = "ZarlyticsDataStore";

    std::string idfa;
    std::string installDate;
    std::string installVersion;
    std::int32_t installBuild = 0;

    // Runs the one-time conversions, loads the record or makes it now (stored at once), and
    // sets its advertising id (stored with the next Store).
    static std::shared_ptr<ZarlyticsDataCache> GetDataCache(DataCacheNS::DataCacheLocal& dataCacheLocal,
                                                            const ApplicationId::ApplicationIdService& appId,
                                                            const std::string& idfa);
    static void Store(DataCacheNS::DataCacheLocal& dataCacheLocal,
                      const std::shared_ptr<ZarlyticsDataCache>& record);
    // The device clock's UTC time as "yyyy-MM-ddTHH:mm:ssZ".
    static std::string UtcNowText();
};

}  // namespace Zarvex::Zarlytics
