/*
 * Carries total play time and session count from the older analytics record into the keys that
 * SessionUtilities reads. A flag in the preference store makes later calls return early, while the
 * counters go through DataCacheLocal. SessionUtilities::Init calls this before it loads its
 * counters, so the migrated values count from that launch on.
 */
#include "analytics/SessionDataCacheConverter.h"

#include <algorithm>
#include <limits>

#include "analytics/SessionUtilities.h"
#include "engine/reflection/OrderedJson.h"
#include "engine/store/PreferenceStore.h"
#include "foundation/logging/ZarLog.h"
#include "foundation/services/ServicesManager.h"
#include "playerdata/store/DataCacheLocal.h"

namespace Zarvex::Analytics {
namespace {

// nb_sessions of the legacy record, none when the record is missing or holds no usable count.
std::optional<std::int32_t> LegacySessionCount(const std::string& text) {
    if (text.empty()) return std::nullopt;
    // Exceptions are turned off, so malformed text comes back as a discarded value and is tested
    // on the next line.
    auto json = Engine::OrderedJson::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) return std::nullopt;
    auto value = json.find("value");
    if (value == json.end() || !value->is_object()) return std::nullopt;
    auto count = value->find("nb_sessions");
    if (count == value->end() || !count->is_number_integer()) return std::nullopt;
    auto n = count->get<std::int64_t>();
    if (n < 0) return std::nullopt;
    // Read as 64 bits and capped, so a count of 3000000000 becomes 2147483647 instead of wrapping
    // to a negative number.
    return static_cast<std::int32_t>(std::min<std::int64_t>(n, std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

void SessionDataCacheConverter::RetrieveValuesFromZarlytics() {
    auto* prefs = Engine::PreferenceStore::Instance();
    if (!prefs || prefs->GetInt(CONVERSION_DONE_KEY, 0) == 1) return;
    auto* registry = Services::ServicesManager::Instance();
    auto* cache = registry ? registry->GetService<DataCacheNS::DataCacheLocal>() : nullptr;
    // Returns before the done flag is set, so a later call tries the migration again.
    if (!cache) {
        Logging::ZarLog::Error(SessionUtilities::LOG_EMITTER_ID,
                               "DataCacheLocal is null! The session counters cannot be migrated.");
        return;
    }
    // Only what the legacy record holds is written, and never below what is stored already:
    // an install that already counts keeps its counts.
    if (cache->HasDataKey(LEGACY_TOTAL_PLAYTIME_KEY)) {
        // With 0 as the first argument, a negative or NaN legacy value yields 0, and the
        // comparison below then leaves a stored total of 0 or more alone.
        float legacy = std::max(0.0f, cache->GetFloat(LEGACY_TOTAL_PLAYTIME_KEY, 0));
        if (legacy > cache->GetFloat(SessionUtilities::TOTAL_PLAYTIME_KEY, 0))
            cache->SetFloat(SessionUtilities::TOTAL_PLAYTIME_KEY, legacy);
    }
    if (auto sessions = LegacySessionCount(cache->GetString(LEGACY_RECORD_KEY, ""))) {
        // The larger count wins: legacy 12 over stored 3 writes 12, while legacy 12 over stored 20
        // writes nothing.
        if (*sessions > cache->GetInt(SessionUtilities::SESSION_NUMBER_KEY, 0))
            cache->SetInt(SessionUtilities::SESSION_NUMBER_KEY, *sessions);
    }
    prefs->DeleteKey(LEGACY_TOTAL_PLAYTIME_KEY);
    // Set last, after both counters have been handled, because it stops later calls from
    // migrating.
    prefs->SetInt(CONVERSION_DONE_KEY, 1);
}

}  // namespace Zarvex::Analytics
