/*
 * Carries the install date from a legacy JSON record into its own key in the local store.
 * RetrieveValuesFromZarlytics finds the store, checks the done marker and calls ConvertDateValues,
 * which digs the date text out of the record and has ParseLegacyInstallDate read it. Nothing is
 * written to the date key when any of those steps finds no usable date.
 */
#include "foundation/dates/DateDataCacheConverter.h"

#include <cctype>
#include <string>

#include "foundation/dates/DateDataStoreLocator.h"
#include "foundation/json/JSON.h"
#include "foundation/logging/ZarLog.h"

namespace Zarvex::Dates {

IDateDataStore* DateDataCacheConverter::_dataCacheLocal = nullptr;

namespace {

// Reads exactly count decimal digits starting at the given position. The length is checked before
// any character is read, and value may hold a partial number when the result is false.
bool Digits(std::string_view text, size_t at, size_t count, int& value) {
    if (at + count > text.size()) return false;
    value = 0;
    for (size_t i = at; i < at + count; ++i) {
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) return false;
        value = value * 10 + (text[i] - '0');
    }
    return true;
}

}  // namespace

std::optional<DateTime> DateDataCacheConverter::ParseLegacyInstallDate(std::string_view text) {
    int year, month, day, hour, minute, second;
    // For example, "2021_03_05_17" gives 5 March 2021, 00:00 UTC; whatever follows the tenth
    // character is ignored. An impossible date such as month 13 ends here with no value, without
    // trying the second form.
    if (Digits(text, 0, 4, year) && text.size() >= 10 && text[4] == '_' && Digits(text, 5, 2, month) &&
        text[7] == '_' && Digits(text, 8, 2, day)) {
        return DateTime::FromParts(year, month, day, 0, 0, 0, 0, DateTimeKind::Utc);
    }
    if (text.empty()) return std::nullopt;
    // "2021-03-05T10:20:30Z" loses its last character and leaves the 19 that are checked. That
    // character is not looked at, and the time is taken as UTC whatever it is.
    std::string_view sortable = text.substr(0, text.size() - 1);
    if (sortable.size() != 19 || !Digits(sortable, 0, 4, year) || sortable[4] != '-' ||
        !Digits(sortable, 5, 2, month) || sortable[7] != '-' || !Digits(sortable, 8, 2, day) ||
        sortable[10] != 'T' || !Digits(sortable, 11, 2, hour) || sortable[13] != ':' ||
        !Digits(sortable, 14, 2, minute) || sortable[16] != ':' || !Digits(sortable, 17, 2, second)) {
        return std::nullopt;
    }
    return DateTime::FromParts(year, month, day, hour, minute, second, 0, DateTimeKind::Utc);
}

void DateDataCacheConverter::Reset() {
    _dataCacheLocal = nullptr;
}

void DateDataCacheConverter::RetrieveValuesFromZarlytics() {
    if (!_dataCacheLocal) _dataCacheLocal = DateDataStoreLocator::Find();
    if (!_dataCacheLocal) return;
    IDateDataStore& store = *_dataCacheLocal;
    if (store.GetBool(CONVERT_CHECK_KEY, false)) return;
    ConvertDateValues(store);
    // Marked only after the conversion, so a run cut short before this point converts again next
    // time.
    store.SetBool(CONVERT_CHECK_KEY, true);
    // Until the analytics client has set its own marker, the record stays in place for it.
    if (store.GetBool(ANALYTICS_CONVERT_CHECK_KEY, false)) {
        store.SetString(ZARLYTICS_DS_GLOBAL, "");
        store.DeleteKey(ZARLYTICS_DS_GLOBAL);
    }
}

void DateDataCacheConverter::ConvertDateValues(IDateDataStore& store) {
    std::string recordText = store.GetString(ZARLYTICS_DS_GLOBAL, "");
    if (recordText.empty()) return;
    auto parsed = Json::JSON::TryParse(recordText);
    if (!parsed.Ok()) {
        Logging::ZarLog::Error(LogEmitterId, std::string("The legacy record ") + ZARLYTICS_DS_GLOBAL +
                                                 " is not readable JSON (" + *parsed.Error +
                                                 "); no install date taken from it.");
        return;
    }
    Json::JSONValue value = parsed.Root["value"];
    if (value.IsNullLike()) return;
    Json::JSONValue installDate = value["installDate"];
    if (installDate.IsNullLike()) return;
    std::string text = installDate.Value();
    if (text.empty()) return;
    auto date = ParseLegacyInstallDate(text);
    if (!date) {
        // The quoted text is cut to 64 characters to keep a damaged record from flooding the log.
        Logging::ZarLog::Error(LogEmitterId, "The legacy install date '" + text.substr(0, 64) +
                                                 "' reads in neither known form; it is treated as absent.");
        return;
    }
    store.SetLong(INSTALL_DATE, date->ToFileTimeUtcTicks());
}

}  // namespace Zarvex::Dates
