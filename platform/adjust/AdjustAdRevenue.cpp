/*
 * Stores what the caller reports about an ad impression, without checking or converting it.
 */
#include "platform/adjust/AdjustAdRevenue.h"

namespace Platform {

AdjustAdRevenue::AdjustAdRevenue(std::string source) : _source(std::move(source)) {}

// Amount and currency are set in one call, so an amount is not stored without its currency
// argument. A second call replaces both.
void AdjustAdRevenue::setRevenue(double amount, const std::string& currency) {
    _revenue = amount;
    _currency = currency;
}

void AdjustAdRevenue::setAdRevenueNetwork(const std::string& network) {
    _network = network;
}

void AdjustAdRevenue::setAdRevenueUnit(const std::string& unit) {
    _unit = unit;
}

void AdjustAdRevenue::setAdRevenuePlacement(const std::string& placement) {
    _placement = placement;
}

}  // namespace Platform
