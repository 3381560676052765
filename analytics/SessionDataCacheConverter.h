#pragma once

namespace Zarvex::Analytics {

// Moves the session counters of the older analytics record into the session keys, once per install.
class SessionDataCacheConverter {
public:
    static constexpr const char* CONVERSION_DONE_KEY = "SessionDataCacheConversionDoneKey";
    static constexpr const char* LEGACY_TOTAL_PLAYTIME_KEY = "GoogleZarlyticsTotalPlaytime";
    static constexpr const char* LEGACY_RECORD_KEY = "CommonZarlyticsData";

    static void RetrieveValuesFromZarlytics();
};

}  // namespace Zarvex::Analytics
