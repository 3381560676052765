#pragma once
#include <memory>
#include <vector>

#include "engine/core/Task.h"
#include "foundation/services/IServiceAsync.h"
#include "foundation/services/IServiceAwaited.h"
#include "foundation/services/IServiceWithDependencies.h"
#include "foundation/services/ServiceInitializedEvent.h"
#include "playerdata/segmentation/DataOrigin.h"
#include "playerdata/segmentation/GeoLocationData.h"
#include "playerdata/store/TIME_UNIT.h"

namespace Engine {
class TypeRegistry;
}  // namespace Engine

namespace Zarvex::Api {
class BasicApiClient;
}
namespace Zarvex::Ports {
class IAnalyticsHub;
}
namespace Zarvex::DataCacheNS {
class DataCacheLocal;
}

namespace Zarvex::GeoLocation {

class GeoLocationSettings;

// Finds the player's rough location from the device's public IP address through two outside
// services, and keeps the record in the local store for a day. Ready after at most 2 s of
// waiting for the network; a download still running then goes on and may replace the record
// later in the run. Main thread only.
class GeoLocationService : public Services::IServiceAsync,
                           public Services::IServiceAwaited,
                           public Services::IServiceWithDependencies {
public:
    static void RegisterType(Engine::TypeRegistry& registry);

    using Record = GeoLocation::GeoLocationData;

    static constexpr const char* LOG_EMITTER_ID = "GeoLocationService";
    static constexpr const char* CACHED_GEO_DATA_KEY = "cached_geo_location_data";
    static constexpr std::int32_t CACHE_DURATION = 1;
    static constexpr DataCacheNS::TIME_UNIT CACHE_TIME_UNIT = DataCacheNS::TIME_UNIT::Days;
    static constexpr int DOWNLOAD_WAIT_MS = 2000;
    static constexpr const char* EVENT_NAME = "fetched location data";

    GeoLocationService();
    ~GeoLocationService() override;
    GeoLocationService(const GeoLocationService&) = delete;
    GeoLocationService& operator=(const GeoLocationService&) = delete;

    std::vector<Services::ServiceType> GetDependencyClasses() override;
    Engine::Task<Services::ServiceStatus> AsyncInit() override;
    // The plain start: the retrieval runs in the background and reports through OnInitialized.
    Services::ServiceStatus Init() override;
    void ResetService() override;
    int SubscribeOnInitialized(InitializedHandler handler) override;
    void UnsubscribeOnInitialized(int id) override;

    // The current record, or the defaults while there is none; never null.
    std::shared_ptr<const Record> GeoLocationData() const;
    DataOrigin Origin() const { return _dataOrigin; }
    // The geolocation query up to the address value, and the public-IP service, from the settings.
    std::string GET_LOCATION_URL() const;
    std::string GET_IP_ADDRESS_URL() const;
    bool DataFetchedFromInternet() const { return _dataFetchedFromInternet; }

private:
    bool CacheAndCheckDependencies();
    Engine::Task<Services::ServiceStatus> RetrieveIpAndLocationData();
    Engine::Task<> DownloadOnlineData();
    // A record, or none when a request failed or the IP answer is not an address. Throws for a
    // geolocation body that does not read.
    Engine::Task<std::shared_ptr<Record>> GetGeoDataFromInternet();
    void SendAnalyticsEvent();
    void RaiseOnInitialized(Services::ServiceStatus status);
    std::shared_ptr<GeoLocationSettings> Settings() const;

    std::unique_ptr<Api::BasicApiClient> _basicApiClient;
    std::shared_ptr<GeoLocationSettings> _settings;
    Services::ServiceInitializedEvent _onInitialized;
    std::shared_ptr<const Record> _tempData;
    std::shared_ptr<const Record> _geoLocationData;
    bool _dataFetchedFromInternet = false;
    DataOrigin _dataOrigin = DataOrigin::NONE;
    DataCacheNS::DataCacheLocal* _dataCacheLocal = nullptr;
    Ports::IAnalyticsHub* _analyticsCenter = nullptr;
    // Expires with the service: the background download checks it after every wait.
    std::shared_ptr<int> _life = std::make_shared<int>(0);
};

}  // namespace Zarvex::GeoLocation
