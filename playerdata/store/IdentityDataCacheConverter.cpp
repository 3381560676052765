/*
 * Repairs the stored user id in two steps: recover it from an analytics record if it is missing or
 * empty, then strip double quotes from whatever is stored. ConvertData runs recovery first, so the
 * cleaning step also sees an id that was just recovered. Both steps write through StoreUserId,
 * which saves at once.
 */
#include "playerdata/store/IdentityDataCacheConverter.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <string>

#include "foundation/json/JSON.h"
#include "foundation/json/JSONObject.h"
#include "foundation/logging/ZarLog.h"
#include "playerdata/store/DataCacheLocal.h"
#include "playerdata/store/IdentityManager.h"

namespace Zarvex::Identity {

namespace {
constexpr const char* kEmitter = "IdentityManager";

std::string WithoutQuotes(std::string text) {
    std::erase(text, '"');
    return text;
}

void StoreUserId(DataCacheNS::DataCacheLocal& store, const std::string& id) {
    store.SetString(IdentityManager::ZARVEX_USER_ID, id);
    store.Save();
}
}  // namespace

void DataCacheConverter::ConvertData(DataCacheNS::DataCacheLocal& store) {
    RetrieveUserIdFromZarlytics(store);
    ReformatUserId(store);
}

void DataCacheConverter::RetrieveUserIdFromZarlytics(DataCacheNS::DataCacheLocal& store) {
    std::optional<std::string> userId = store.GetString(IdentityManager::ZARVEX_USER_ID, std::nullopt);
    if (!userId || userId->empty()) GetUserIdFromZarlytics(store);
}

void DataCacheConverter::GetUserIdFromZarlytics(DataCacheNS::DataCacheLocal& store) {
    // The older record wins over the newer one.
    std::optional<std::string> text = store.GetString("CommonZarlyticsData", std::nullopt);
    // The second record is tried when the first is absent, not when it is empty: an empty first
    // text ends the search on the next line.
    if (!text) text = store.GetString("ZarlyticsDataStore", std::nullopt);
    if (!text || text->empty()) return;
    Json::JSON::ParseResult parsed = Json::JSON::TryParse(*text);
    if (!parsed.Ok()) {
        Logging::ZarLog::Error(kEmitter,
                               "The stored analytics record cannot be read, no user id taken from it: " +
                                   parsed.Error.value_or(std::string()));
        return;
    }
    // A node that is not an object yields a null value instead of failing, so the two lookups can
    // be chained without a check between them.
    auto member = [](const Json::JSONValue& node, std::string_view name) {
        auto* object = node.As<Json::JSONObject>();
        return object ? object->TryGet(name) : Json::JSONValue();
    };
    // From {"value":{"userId":"abc"}} this takes abc. A missing "value" or "userId" is expected to
    // come out null-like and leaves the stored id untouched.
    Json::JSONValue userId = member(member(parsed.Root, "value"), "userId");
    if (userId.IsNullLike()) return;
    std::string id = WithoutQuotes(userId.AsString());
    if (!id.empty()) StoreUserId(store, id);
}

void DataCacheConverter::ReformatUserId(DataCacheNS::DataCacheLocal& store) {
    std::optional<std::string> userId = store.GetString(IdentityManager::ZARVEX_USER_ID, std::nullopt);
    if (!userId) return;
    std::string cleaned = WithoutQuotes(*userId);
    // An id without quotes is written back unchanged; one that is empty after cleaning is not
    // written.
    if (!cleaned.empty()) StoreUserId(store, cleaned);
}

}  // namespace Zarvex::Identity
