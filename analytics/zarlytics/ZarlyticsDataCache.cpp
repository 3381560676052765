/*
 * Keeps the install record as one object in the local data cache. GetDataCache is the way in: it
 * converts older data, looks the record up and makes one only when none is found. Date, version
 * and build are therefore written once, at creation, while the advertising id is replaced on each
 * call.
 */
#include "analytics/zarlytics/ZarlyticsDataCache.h"

#include <ctime>

#include "analytics/zarlytics/ZarlyticsDataCacheConverter.h"
#include "engine/core/Time.h"
#include "engine/reflection/TypeBuilder.h"
#include "foundation/appid/ApplicationIdService.h"
#include "playerdata/store/DataCacheLocal.h"

namespace Zarvex::Zarlytics {

std::string ZarlyticsDataCache::UtcNowText() {
    std::time_t seconds = static_cast<std::time_t>(Engine::Time::UtcNowUnixMilliseconds() / 1000);
    std::tm parts{};
    gmtime_r(&seconds, &parts);
    // A four-digit year gives 20 characters, as in 2021-03-04T05:06:07Z, plus the terminator.
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &parts);
    return text;
}

std::shared_ptr<ZarlyticsDataCache> ZarlyticsDataCache::GetDataCache(
    DataCacheNS::DataCacheLocal& dataCacheLocal, const ApplicationId::ApplicationIdService& appId,
    const std::string& idfa) {
    // Has to run before the lookup: a converted record is found by it, whereas without the
    // conversion an older install would be taken for a new one and given the current date and
    // version.
    ZarlyticsDataCacheConverter::ConvertDataToV3_0(dataCacheLocal);
    auto record = dataCacheLocal.GetObject<ZarlyticsDataCache>(DATA_STORE_KEY);
    if (!record) {
        record = std::make_shared<ZarlyticsDataCache>();
        record->installDate = UtcNowText();
        record->installVersion = appId.Version();
        record->installBuild = appId.BuildNumber();
        Store(dataCacheLocal, record);
    }
    record->idfa = idfa;
    return record;
}

void ZarlyticsDataCache::Store(DataCacheNS::DataCacheLocal& dataCacheLocal,
                               const std::shared_ptr<ZarlyticsDataCache>& record) {
    // The store keeps the object it is given: hand it a copy, so later changes wait for the next Store.
    dataCacheLocal.SetObject(DATA_STORE_KEY, std::make_shared<ZarlyticsDataCache>(*record));
}

void ZarlyticsDataCache::RegisterType(Engine::TypeRegistry& registry) {
    registry.Class<ZarlyticsDataCache>("Zarvex.Zarlytics.ZarlyticsDataCache")
        .Field("idfa", &ZarlyticsDataCache::idfa)
        .Field("installDate", &ZarlyticsDataCache::installDate)
        .Field("installVersion", &ZarlyticsDataCache::installVersion)
        .Field("installBuild", &ZarlyticsDataCache::installBuild);
}

}  // namespace Zarvex::Zarlytics
