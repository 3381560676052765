/*
 * Builds the player-data requests and picks the host they go to. Each request fills at most a
 * small body and hands back the base client's task, so judging the reply is left to whoever awaits
 * it.
 */
#include "playerdata/store/DataCacheAPIClient.h"

#include "foundation/zarvexer/ZarvexerChecker.h"

namespace Zarvex::DataCacheNS {

std::string DataCacheAPIClient::ChooseBaseUrl(const DataCacheOnlineConfig* config) {
    if (!config) return {};
    // Trailing slashes are cut so a path can be joined with one slash: a base ending in "//" loses
    // both. The empty check comes first because back() needs a character.
    std::string url =
        IsZarvexer::ZarvexerChecker::IsZarvexer("") ? config->UrlDataStorageDev : config->UrlDataStorage;
    while (!url.empty() && url.back() == '/') url.pop_back();
    return url;
}

DataCacheAPIClient::Reply<DataResponse> DataCacheAPIClient::FetchData() {
    auto body = GetRequestBody();
    if (_dataCacheOnlineConfig && _dataCacheOnlineConfig->stringifyDataContent)
        body->Set("stringifyDataContent", "true");
    return SendRequest<DataResponse>(Api::AuthType::PLAYER, "data/get/all", std::move(body));
}

DataCacheAPIClient::Reply<StandardResponse> DataCacheAPIClient::SendDirtyKeys(const std::string& data) {
    auto body = GetRequestBody();
    body->Set("data", data);
    return SendRequest<StandardResponse>(Api::AuthType::PLAYER, "data/save/multiple", std::move(body));
}

DataCacheAPIClient::Reply<StandardResponse> DataCacheAPIClient::DeleteAccount() {
    return SendRequest<StandardResponse>(Api::AuthType::PLAYER, "data/remove/user");
}

}  // namespace Zarvex::DataCacheNS
