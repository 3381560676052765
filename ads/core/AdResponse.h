#pragma once
#include <any>
#include <cstdint>
#include <optional>
#include <string>

#include "game/ports/AD_STATUS.h"
#include "playerdata/ports/IAnalyticsHub.h"

namespace Zarvex::Ads {

using AD_STATUS = Game::Ports::AD_STATUS;
using AnalyticsMap = Ports::IAnalyticsHub::ParamDict;

// The name of a status value ("SUCCESS_REWARD"); the number for a value outside the list.
std::string StatusName(AD_STATUS status);

// The result record of every load, display and hide. Texts the provider did not give stay
// absent; a record made by the mechanisms themselves has only its status (and placement).
struct AdResponse {
    AD_STATUS status = AD_STATUS::FAILURE_RETRYABLE;
    std::optional<std::string> adUnitIdentifier;
    std::optional<std::string> adFormat;
    std::optional<std::string> networkName;
    std::optional<std::string> networkPlacement;
    std::optional<std::string> placement;
    std::optional<std::string> creativeIdentifier;
    double revenue = 0;
    std::optional<std::string> errorMessage;
    std::optional<std::string> errorCodeName;
    std::int32_t errorCode = 0;
    AnalyticsMap customFields;

    AdResponse() = default;
    explicit AdResponse(AD_STATUS s) : status(s) {}

    // A new analytics map of the record; absent texts are keys holding no value. Custom fields
    // never replace a key already there.
    AnalyticsMap ToDictionary(bool withRevenue) const;
    std::string ToString() const;
};

// Adds the entries of `from` whose keys `into` does not hold yet.
void MergeWithoutReplacing(AnalyticsMap& into, const AnalyticsMap& from);

}  // namespace Zarvex::Ads
