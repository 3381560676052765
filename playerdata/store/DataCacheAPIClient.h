#pragma once
#include <memory>
#include <string>

#include "playerdata/backend/ZarApiClient.h"
#include "playerdata/store/DataCacheOnlineConfig.h"
#include "playerdata/store/DataResponse.h"
#include "playerdata/store/StandardResponse.h"

namespace Zarvex::DataCacheNS {

// The player-data backend's client: fetch everything, save several values, remove the player.
// Every outcome is a response status; the client adds no handling of its own.
class DataCacheAPIClient : public Api::ZarApiClient {
public:
    template <class T>
    using Reply = Engine::Task<std::shared_ptr<const Api::ZarApiResponse<T>>>;

    DataCacheAPIClient(std::string url, std::shared_ptr<DataCacheOnlineConfig> dataCacheOnlineConfig)
        : _dataCacheOnlineConfig(std::move(dataCacheOnlineConfig)), _url(std::move(url)) {}

    std::string BaseUrl() const override { return _url; }

    // PLAYER "data/get/all"; with "stringifyDataContent" = "true" when the settings ask for it.
    Reply<DataResponse> FetchData();
    // PLAYER "data/save/multiple" with "data" = the compact JSON object of the batch.
    Reply<StandardResponse> SendDirtyKeys(const std::string& data);
    // PLAYER "data/remove/user".
    Reply<StandardResponse> DeleteAccount();

    // The base URL for these settings: none without settings, the development host on a staff
    // device, else the production host.
    static std::string ChooseBaseUrl(const DataCacheOnlineConfig* config);

private:
    std::shared_ptr<DataCacheOnlineConfig> _dataCacheOnlineConfig;
    std::string _url;
};

}  // namespace Zarvex::DataCacheNS
