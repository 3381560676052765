/*
 * Fills in one Adjust event: the token is fixed at construction, and a repeated setter call
 * replaces the earlier value.
 */
#include "platform/adjust/AdjustEvent.h"

namespace Platform {

AdjustEvent::AdjustEvent(std::string eventToken) : _eventToken(std::move(eventToken)) {}

void AdjustEvent::setTransactionId(const std::string& transactionId) {
    _transactionId = transactionId;
}

void AdjustEvent::addCallbackParameter(const std::string& key, const std::string& value) {
    // A repeated key is kept as a second entry.
    _callbackParameters.emplace_back(key, value);
}

void AdjustEvent::setRevenue(double amount, const std::string& currency) {
    _revenue = amount;
    _currency = currency;
}

}  // namespace Platform
