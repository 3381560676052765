/*
 * Turns a result record into an analytics map or a single line of text. Both use the same status
 * names and revenue format, but they treat absent texts differently: the map keeps the key with no
 * value, while the line leaves the place after the label blank.
 */
#include "ads/core/AdResponse.h"

#include <cstdio>

namespace Zarvex::Ads {

std::string StatusName(AD_STATUS status) {
    switch (status) {
        case AD_STATUS::SUCCESS:
            return "SUCCESS";
        case AD_STATUS::FAILURE_DEFINITE:
            return "FAILURE_DEFINITE";
        case AD_STATUS::SUCCESS_REWARD:
            return "SUCCESS_REWARD";
        case AD_STATUS::FAILURE_RETRYABLE:
            return "FAILURE_RETRYABLE";
    }
    // Reached only by a value that matches no case above, such as a number cast to the enum.
    return std::to_string(static_cast<std::int32_t>(status));
}

namespace {

std::any Text(const std::optional<std::string>& value) {
    // An empty std::any keeps a text that was not given distinct from one given as an empty
    // string.
    return value ? std::any(*value) : std::any();
}

std::string Plain(const std::optional<std::string>& value) {
    return value.value_or("");
}

// General format with up to 15 significant digits, "." whatever the locale.
std::string RevenueText(double revenue) {
    char buffer[64];
    // snprintf takes the decimal sign from the C locale, hence the comma replacement below. 0.25
    // gives "0.25", and 0.00001 gives "1E-05".
    std::snprintf(buffer, sizeof buffer, "%.15G", revenue);
    std::string text = buffer;
    for (char& c : text)
        if (c == ',') c = '.';
    return text;
}

}  // namespace

AnalyticsMap AdResponse::ToDictionary(bool withRevenue) const {
    AnalyticsMap map;
    map["status"] = StatusName(status);
    map["ad_unit_identifier"] = Text(adUnitIdentifier);
    map["ad_format"] = Text(adFormat);
    map["network_name"] = Text(networkName);
    map["network_placement"] = Text(networkPlacement);
    map["placement"] = Text(placement);
    map["creative_identifier"] = Text(creativeIdentifier);
    map["error_message"] = Text(errorMessage);
    map["error_code_name"] = Text(errorCodeName);
    map["error_code"] = errorCode;
    // Without revenue the key is missing altogether, not set to zero.
    if (withRevenue) map["usd_revenue"] = RevenueText(revenue);
    // Merged last so that the record's own keys win: a custom "status" is dropped.
    MergeWithoutReplacing(map, customFields);
    return map;
}

std::string AdResponse::ToString() const {
    return "Status: " + StatusName(status) + " | AdUnitId: " + Plain(adUnitIdentifier) +
           " | AdFormat: " + Plain(adFormat) + " | Network: " + Plain(networkName) +
           " | NetworkPlacement: " + Plain(networkPlacement) + " | Placement: " + Plain(placement) +
           " | CreativeIdentifier: " + Plain(creativeIdentifier) + " | Revenue: " + RevenueText(revenue) +
           " | Error: " + Plain(errorMessage) + " (" + Plain(errorCodeName) + ")";
}

void MergeWithoutReplacing(AnalyticsMap& into, const AnalyticsMap& from) {
    // A key that holds an empty value still counts as present, so a custom "placement" does not
    // fill in an absent one.
    for (const auto& [key, value] : from) into.try_emplace(key, value);
}

}  // namespace Zarvex::Ads
