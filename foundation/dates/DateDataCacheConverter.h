#pragma once
#include <optional>
#include <string_view>

#include "foundation/dates/DateTime.h"
#include "foundation/dates/IDateDataStore.h"

namespace Zarvex::Dates {

// Moves the install date, once per install, out of the legacy analytics record where an earlier
// version kept it.
class DateDataCacheConverter {
public:
    static constexpr const char* ZARLYTICS_DS_GLOBAL = "CommonZarlyticsData";
    static constexpr const char* CONVERT_CHECK_KEY = "DateDataCacheConversionDoneKey";
    static constexpr const char* ANALYTICS_CONVERT_CHECK_KEY = "ZarlyticsV3DataCacheConversionDoneKey";
    static constexpr const char* INSTALL_DATE = "DateUtilitiesInstallDate";
    static constexpr const char* LogEmitterId = "DateDataCacheConverter";

    // Runs the conversion unless it ran before; marks it done even when the record is missing or
    // unreadable, and removes the record when the analytics client has converted too.
    static void RetrieveValuesFromZarlytics();
    // The legacy install-date text: "yyyy_MM_dd..." (00:00 UTC of that day) or a sortable
    // "yyyy-MM-ddTHH:mm:ss" with one trailing character, as UTC. None for anything else.
    static std::optional<DateTime> ParseLegacyInstallDate(std::string_view text);
    // Forgets the store it found (a new run in the same process).
    static void Reset();

private:
    static void ConvertDateValues(IDateDataStore& store);
    static IDateDataStore* _dataCacheLocal;
};

}  // namespace Zarvex::Dates
