/*
 * Moves data stored by an older client into the current forms, with flags in the local data cache
 * deciding what is still to be done. The first run turns the legacy install record into a
 * ZarlyticsDataCache, and the legacy queue of failed publish calls into batches in the batch
 * store. It then rewrites the install date, which has to come last because it works on the record
 * the first step stored. Later runs go straight to the date step, until that has a flag of its
 * own.
 */
#include <nlohmann/json.hpp>

#include "analytics/zarlytics/ZarlyticsDataCacheConverter.h"

#include <string_view>
#include <vector>

#include "analytics/zarlytics/ZarlyticsDataCache.h"
#include "analytics/zarlytics/ZarlyticsMessage.h"
#include "engine/reflection/OrderedJson.h"
#include "engine/reflection/WrappedValueText.h"
#include "foundation/batching/Batch.h"
#include "foundation/batching/BatchDataStoreLocator.h"
#include "foundation/logging/ZarLog.h"
#include "foundation/reflection/SerializableJSONNodeValueTraits.h"
#include "playerdata/store/DataCacheLocal.h"

namespace Zarvex::Zarlytics {
namespace {

constexpr const char* LOG_EMITTER_ID = "ZarlyticsClient";
// Completes the key of the batches written below: "FailedBatchesZarlyticsClientEventsBatches".
constexpr const char* EVENTS_SUFFIX = "ZarlyticsClientEventsBatches";

// Gives a field as text whatever its JSON type: the number 5 becomes "5", absent or null becomes
// empty. Every double quote is removed, including any that were stored as part of the string
// itself.
std::string Unquoted(const Engine::OrderedJson& value, const char* key) {
    auto it = value.find(key);
    if (it == value.end() || it->is_null()) return {};
    std::string text = it->is_string() ? it->get<std::string>() : it->dump();
    std::erase(text, '"');
    return text;
}

std::string TextOf(const Engine::OrderedJson& object, const char* key) {
    auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Absent fields and other types count as 0; the string "5" and the number 1.5 do too.
std::int64_t IntOf(const Engine::OrderedJson& object, const char* key) {
    auto it = object.find(key);
    return it != object.end() && it->is_number_integer() ? it->get<std::int64_t>() : 0;
}

}  // namespace

void ZarlyticsDataCacheConverter::ConvertDataToV3_0(DataCacheNS::DataCacheLocal& cache) {
    if (cache.GetBool(CONVERSION_DONE_KEY, false)) {
        // The first run does the date step without setting this flag, so the second run repeats it
        // once. That changes nothing in a date already rewritten, because its dashes no longer
        // match the old shape.
        if (cache.GetBool(FIXED_INSTALL_DATE_KEY, false)) return;
        FixInstallDate(cache);
        cache.SetBool(FIXED_INSTALL_DATE_KEY, true);
        return;
    }
    ConvertLegacyInstallData(cache);
    ConvertLegacyFailedMessages(cache);
    cache.SetBool(CONVERSION_DONE_KEY, true);
    FixInstallDate(cache);
}

void ZarlyticsDataCacheConverter::ConvertLegacyInstallData(DataCacheNS::DataCacheLocal& cache) {
    auto text = cache.GetString(LEGACY_RECORD_KEY, std::nullopt);
    if (!text) return;
    // With exceptions turned off, malformed text comes back as a discarded value, which the next
    // check turns into a log line and a deletion.
    auto json = Engine::OrderedJson::parse(*text, nullptr, false);
    if (text->empty() || json.is_discarded() || !json.is_object()) {
        Logging::ZarLog::Error(LOG_EMITTER_ID, std::string("The legacy record ") + LEGACY_RECORD_KEY +
                                                   " is not a JSON object and is deleted.");
        cache.DeleteKey(LEGACY_RECORD_KEY);
        return;
    }
    // The fields sit one level down, as in {"value": {"idfa": ...}}.
    auto value = json.find("value");
    if (value == json.end() || !value->is_object()) return;
    auto record = std::make_shared<ZarlyticsDataCache>();
    record->idfa = Unquoted(*value, "idfa");
    record->installDate = Unquoted(*value, "installDate");
    record->installVersion = Unquoted(*value, "installVersion");
    // The build is not read from the legacy record, so a converted install has 0 here.
    record->installBuild = 0;
    // The legacy record is deleted only once the date conversion has set its flag; until then it
    // stays beside the new one.
    if (cache.GetBool(DATE_CONVERSION_DONE_KEY, false)) cache.DeleteKey(LEGACY_RECORD_KEY);
    ZarlyticsDataCache::Store(cache, record);
}

void ZarlyticsDataCacheConverter::ConvertLegacyFailedMessages(DataCacheNS::DataCacheLocal& cache) {
    auto* store = Batching::BatchDataStoreLocator::Find();
    if (!store || !store->HasDataKey(LEGACY_FAILED_MESSAGES_KEY)) return;
    auto text = store->GetText(LEGACY_FAILED_MESSAGES_KEY);
    // A missing text is parsed as an empty one, which is no valid JSON and so ends in the
    // unreadable branch below.
    auto json = Engine::OrderedJson::parse(text.value_or(""), nullptr, false);
    // Accepts the queue both wrapped, {"value": {"queue": [...]}}, and bare, {"queue": [...]}.
    // Assigning a child to its own parent works because the library's assignment takes its
    // argument by value, so the child is copied before the parent is replaced.
    if (json.is_object() && json.contains("value") && json["value"].is_object()) json = json["value"];
    if (json.is_discarded() || !json.is_object()) {
        Logging::ZarLog::Error(LOG_EMITTER_ID, std::string("The legacy record ") +
                                                   LEGACY_FAILED_MESSAGES_KEY +
                                                   " is not readable and is deleted.");
        cache.DeleteKey(LEGACY_FAILED_MESSAGES_KEY);
        return;
    }
    auto queue = json.find("queue");
    if (queue == json.end() || !queue->is_array()) return;
    std::vector<Batching::Batch<Json::SerializableJSONNode>> batches;
    for (const auto& failed : *queue) {
        if (!failed.is_object()) continue;
        const std::string batchId = TextOf(failed, "batchId");
        // The request body was stored as JSON text inside a JSON string, so it needs a second
        // parse. One bad body costs only its own entry; the loop goes on with the rest.
        auto body = Engine::OrderedJson::parse(TextOf(failed, "dataString"), nullptr, false);
        if (body.is_discarded() || !body.is_object()) {
            Logging::ZarLog::Error(LOG_EMITTER_ID, "A legacy failed message (batch " + batchId +
                                                       ") is not readable and is skipped.");
            continue;
        }
        std::vector<Json::SerializableJSONNode> messages;
        if (auto list = body.find("messages"); list != body.end() && list->is_array())
            for (const auto& message : *list) messages.push_back(ZarlyticsMessage::ToNode(message));
        // Each failed call becomes one batch under its old id, so its messages stay together.
        // Creation time and retry count carry over, or are 0 when absent; a body without a message
        // list gives an empty batch.
        batches.emplace_back(static_cast<std::int32_t>(IntOf(failed, "creationTs")), std::move(messages),
                             static_cast<std::int32_t>(IntOf(failed, "ownRetryCount")), 0, batchId);
    }
    store->SetText(std::string("FailedBatches") + EVENTS_SUFFIX, Engine::WrappedValueText::Write(&batches));
    cache.DeleteKey(LEGACY_FAILED_MESSAGES_KEY);
}

namespace {
// "dddd_dd_dd" at the start: the install date as an older version wrote it.
bool StartsWithUnderscoredDate(std::string_view text) {
    constexpr std::string_view shape = "dddd_dd_dd";
    // The loop indexes up to the length of the shape, so a shorter text has to be turned away
    // first.
    if (text.size() < shape.size()) return false;
    for (std::size_t i = 0; i < shape.size(); ++i) {
        const bool digit = text[i] >= '0' && text[i] <= '9';
        if (shape[i] == 'd' ? !digit : text[i] != '_') return false;
    }
    return true;
}
}  // namespace

// Turns 2021_03_04 into 2021-03-04T00:00:00.0000. A date in another form, such as one made by
// UtcNowText, is left alone and nothing is stored.
void ZarlyticsDataCacheConverter::FixInstallDate(DataCacheNS::DataCacheLocal& cache) {
    auto record = cache.GetObject<ZarlyticsDataCache>(ZarlyticsDataCache::DATA_STORE_KEY);
    if (!record) return;
    if (!StartsWithUnderscoredDate(record->installDate)) return;
    std::replace(record->installDate.begin(), record->installDate.end(), '_', '-');
    record->installDate += "T00:00:00.0000";
    ZarlyticsDataCache::Store(cache, record);
}

}  // namespace Zarvex::Zarlytics
