/*
 * Finds the player's location record in stages: a valid cached record ends the start at once,
 * otherwise an expired one or the defaults stand in while a download runs. Both start methods
 * check the dependencies, then share one retrieval coroutine that waits a limited time for the
 * download. The download asks one service for the public address and a second for its location.
 * Each coroutine here that waits holds a weak copy of the life token and touches no member once it
 * has expired.
 */
#include "playerdata/segmentation/GeoLocationService.h"

#include <stdexcept>

#include "engine/core/Tasks.h"
#include "engine/net/UrlEncoding.h"
#include "engine/reflection/RecordSerializer.h"
#include "engine/reflection/TypeBuilder.h"
#include "foundation/logging/ZarLog.h"
#include "foundation/logging/ZarLogger.h"
#include "foundation/services/IServiceAsync.h"
#include "foundation/services/IServiceAwaited.h"
#include "foundation/services/IServiceWithDependencies.h"
#include "foundation/services/ServicesManager.h"
#include "foundation/tasks/TasksExtensions.h"
#include "playerdata/backend/BasicApiClient.h"
#include "playerdata/ports/IAnalyticsHub.h"
#include "playerdata/ports/ServicePort.h"
#include "playerdata/segmentation/GeoLocationSettings.h"
#include "playerdata/segmentation/PublicIpAddress.h"
#include "playerdata/store/DataCacheLocal.h"

namespace Zarvex::GeoLocation {
namespace {

using Logging::ZarLog;
using Services::ServiceStatus;
using WebRequest = Api::AbstractApiClient::WebRequest;

}  // namespace

GeoLocationService::GeoLocationService()
    : _basicApiClient(std::make_unique<Api::BasicApiClient>()), _tempData(std::make_shared<const Record>()) {}

GeoLocationService::~GeoLocationService() {
    // The download sees its life token expire before the client aborts what is pending.
    _life.reset();
    _basicApiClient.reset();
}

std::vector<Services::ServiceType> GeoLocationService::GetDependencyClasses() {
    return {Services::ServiceType::Of<DataCacheNS::DataCacheLocal>(),
            Services::ServiceType::Of<Logging::ZarLogger>()};
}

int GeoLocationService::SubscribeOnInitialized(InitializedHandler handler) {
    return _onInitialized.Subscribe(std::move(handler));
}

void GeoLocationService::UnsubscribeOnInitialized(int id) {
    _onInitialized.Unsubscribe(id);
}

void GeoLocationService::RaiseOnInitialized(ServiceStatus status) {
    _onInitialized.Raise(*this, status);
}

// The shared pointer keeps a record alive for a caller who still holds it when a download swaps in
// another.
std::shared_ptr<const GeoLocationService::Record> GeoLocationService::GeoLocationData() const {
    return _geoLocationData ? _geoLocationData : _tempData;
}

void GeoLocationService::ResetService() {
    _geoLocationData = nullptr;
    _dataFetchedFromInternet = false;
    _dataOrigin = DataOrigin::NONE;
}

// Without the registry or the local store the retrieval cannot run; a missing analytics hub is
// logged and tolerated.
bool GeoLocationService::CacheAndCheckDependencies() {
    auto* registry = Services::ServicesManager::Instance();
    if (!registry) {
        ZarLog::Error(LOG_EMITTER_ID, "Init failed. ServicesManager is null!");
        return false;
    }
    _analyticsCenter =
        Ports::ServicePort::Get<Ports::IAnalyticsHub>(*registry, /*skipInitializedCheck=*/true);
    if (!_analyticsCenter) {
        ZarLog::Error(LOG_EMITTER_ID,
                      "AnalyticsCenter is null! No analytics events will be sent for this session.");
    }
    if (!_dataCacheLocal) _dataCacheLocal = registry->GetService<DataCacheNS::DataCacheLocal>();
    if (!_dataCacheLocal) {
        ZarLog::Error(LOG_EMITTER_ID, "DataCacheLocal is null! Nothing can be read or written in the cache.");
        return false;
    }
    return true;
}

Engine::Task<ServiceStatus> GeoLocationService::AsyncInit() {
    if (!CacheAndCheckDependencies()) return Engine::Tasks::FromResult(ServiceStatus::FAILURE);
    return RetrieveIpAndLocationData();
}

ServiceStatus GeoLocationService::Init() {
    if (!CacheAndCheckDependencies()) return ServiceStatus::FAILURE;
    Tasks::TasksExtensions::HandleBackgroundException(RetrieveIpAndLocationData());
    return ServiceStatus::IN_PROGRESS;
}

// Tries the sources from best to worst: valid cache, expired cache, defaults. In the last two
// cases a download is started as well. The status is SUCCESS in each case while the service lives,
// because some record is there to hand out.
Engine::Task<ServiceStatus> GeoLocationService::RetrieveIpAndLocationData() {
    _dataFetchedFromInternet = false;
    _dataOrigin = DataOrigin::NONE;
    _settings = GeoLocationSettings::Load();

    std::shared_ptr<const Record> fresh = _dataCacheLocal->GetTemporaryObject<Record>(CACHED_GEO_DATA_KEY);
    if (fresh) {
        _geoLocationData = fresh;
        _dataOrigin = DataOrigin::TEMPORARY_CACHE;
    }
    // A cached record that lacks critical properties does not end the start: the code below
    // replaces the record and origin set above and downloads anew.
    if (fresh && fresh->AreCriticalPropertiesSet()) {
        SendAnalyticsEvent();
        RaiseOnInitialized(ServiceStatus::SUCCESS);
        co_return ServiceStatus::SUCCESS;
    }

    if (std::shared_ptr<const Record> stored = _dataCacheLocal->GetObject<Record>(CACHED_GEO_DATA_KEY)) {
        _geoLocationData = stored;
        _dataOrigin = DataOrigin::EXPIRED_CACHE;
    } else {
        _geoLocationData = _tempData;
        _dataOrigin = DataOrigin::DEFAULT_VALUES;
    }

    std::weak_ptr<int> life = _life;
    Engine::Task<> download = DownloadOnlineData();
    Tasks::TasksExtensions::HandleBackgroundException(download);
    // Whichever ends first resumes the start. A download of 500 ms gives a start of about 500 ms;
    // one of 5 s lets the start finish after 2 s and may still replace the record about 3 s later.
    co_await Engine::Tasks::WhenAny(download, Engine::Tasks::Delay(DOWNLOAD_WAIT_MS));
    // The service may have been destroyed during the wait; raising the event would then touch
    // freed members.
    if (life.expired()) co_return ServiceStatus::FAILURE;
    RaiseOnInitialized(ServiceStatus::SUCCESS);
    co_return ServiceStatus::SUCCESS;
}

// Adopts a downloaded record when the current one agrees to change for it. A second lookup follows
// if the current record, new or old, still lacks critical properties. An exception is logged, and
// the analytics event goes out either way as long as the service lives.
Engine::Task<> GeoLocationService::DownloadOnlineData() {
    std::weak_ptr<int> life = _life;
    try {
        std::shared_ptr<Record> downloaded = co_await GetGeoDataFromInternet();
        if (life.expired()) co_return;
        if (GeoLocationData()->ShouldChangeFor(downloaded.get())) {
            _geoLocationData = downloaded;
            _dataFetchedFromInternet = true;
            _dataOrigin = DataOrigin::INTERNET;
        }
        if (!GeoLocationData()->AreCriticalPropertiesSet()) {
            std::shared_ptr<Record> retried = co_await GetGeoDataFromInternet();
            if (life.expired()) co_return;
            if (GeoLocationData()->ShouldChangeFor(retried.get())) {
                _geoLocationData = retried;
                // A record adopted on the retry is as much this run's download as the first.
                _dataFetchedFromInternet = true;
                _dataOrigin = DataOrigin::INTERNET_RETRY;
            }
        }
        // A record that came from the cache is not written back, as that would give old data a new
        // term.
        if (_dataFetchedFromInternet) {
            auto copy = std::make_shared<Record>(*GeoLocationData());
            _dataCacheLocal->SetObject(CACHED_GEO_DATA_KEY, copy, CACHE_DURATION, CACHE_TIME_UNIT);
        }
    } catch (const std::exception& error) {
        if (life.expired()) co_return;
        ZarLog::Error(LOG_EMITTER_ID, std::string("Failed to fetch location data : ") + error.what());
    }
    if (life.expired()) co_return;
    SendAnalyticsEvent();
}

// Loads the settings when no retrieval has run yet, so the URL getters work before the start; that
// copy is not kept.
std::shared_ptr<GeoLocationSettings> GeoLocationService::Settings() const {
    return _settings ? _settings : GeoLocationSettings::Load();
}

std::string GeoLocationService::GET_LOCATION_URL() const {
    return Settings()->LocationUrlPrefix();
}

std::string GeoLocationService::GET_IP_ADDRESS_URL() const {
    return Settings()->ipAddressUrl;
}

// One full lookup: the public address first, then its location. While the service lives, each
// request received is disposed of on every path, after what is needed from its body has been taken
// out.
Engine::Task<std::shared_ptr<GeoLocationService::Record>> GeoLocationService::GetGeoDataFromInternet() {
    std::weak_ptr<int> life = _life;
    std::shared_ptr<GeoLocationSettings> settings = Settings();
    // Both addresses are checked before the first request, so an unusable location address does
    // not cost a call to the IP service.
    for (const std::string* url : {&settings->ipAddressUrl, &settings->locationServiceUrl}) {
        std::string problem = GeoLocationSettings::AddressProblem(*url);
        if (!problem.empty()) {
            ZarLog::Error(LOG_EMITTER_ID, "Location lookup is off: a service address of " +
                                              std::string(GeoLocationSettings::PATH_IN_RESOURCES) +
                                              " cannot be used (" + problem + ")");
            co_return nullptr;
        }
    }

    WebRequest ipRequest = co_await _basicApiClient->SendGetRequest(GET_IP_ADDRESS_URL());
    // No disposal here: the client that would do it is gone with the service.
    if (life.expired()) co_return nullptr;
    if (!ipRequest || ipRequest->Result() != Engine::HttpResult::Success) {
        if (ipRequest) _basicApiClient->DisposeRequest(ipRequest);
        co_return nullptr;
    }
    std::optional<std::string> address = PublicIpAddress::Parse(ipRequest->Response().Body());
    std::size_t answerSize = ipRequest->Response().Body().size();
    _basicApiClient->DisposeRequest(ipRequest);
    if (!address) {
        ZarLog::Error(LOG_EMITTER_ID, "The public IP service answered no IP address (" +
                                          std::to_string(answerSize) +
                                          " bytes); the location is not looked up.");
        co_return nullptr;
    }

    // The address becomes a query value, so it is escaped; an IPv6 literal contains colons.
    WebRequest geoRequest = co_await _basicApiClient->SendGetRequest(
        GET_LOCATION_URL() + Engine::UrlEncoding::EscapeDataString(*address));
    if (life.expired()) co_return nullptr;
    if (!geoRequest || geoRequest->Result() != Engine::HttpResult::Success) {
        if (geoRequest) _basicApiClient->DisposeRequest(geoRequest);
        co_return nullptr;
    }
    // Copied out, because the response must not be read once its request is disposed of.
    std::string body = geoRequest->Response().Body();
    _basicApiClient->DisposeRequest(geoRequest);
    auto record = std::make_shared<Record>();
    Engine::RecordSerializer::ReadResult read = Engine::RecordSerializer::FromJsonOverwrite(body, *record);
    if (!read) throw std::runtime_error(read.Error);
    co_return record;
}

// Reports the origin of the current record. The dictionary is borrowed from the pool and must not
// be used here after ReturnOne.
void GeoLocationService::SendAnalyticsEvent() {
    if (!_analyticsCenter) return;
    auto& pool = Ports::IAnalyticsHub::ParamDictPool();
    auto parameters = pool.GetOne();
    (*parameters)["reason"] = std::string(ToString(_dataOrigin));
    _analyticsCenter->SendEvent(EVENT_NAME, 1.0f, parameters.get());
    pool.ReturnOne(std::move(parameters));
}

void GeoLocationService::RegisterType(Engine::TypeRegistry& registry) {
    registry.Class<GeoLocationService>("Zarvex.GeoLocation.GeoLocationService")
        .Implements<Services::IService>()
        .Implements<Services::IServiceAsync>()
        .Implements<Services::IServiceAwaited>()
        .Implements<Services::IServiceWithDependencies>();
}

}  // namespace Zarvex::GeoLocation
