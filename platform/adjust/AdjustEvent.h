#pragma once
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Platform {

// One Adjust event: its token, a transaction id for deduplication, callback parameters in the
// order added, and an optional revenue with its currency.
class AdjustEvent {
public:
    explicit AdjustEvent(std::string eventToken);

    void setTransactionId(const std::string& transactionId);
    void addCallbackParameter(const std::string& key, const std::string& value);
    void setRevenue(double amount, const std::string& currency);

    const std::string& EventToken() const { return _eventToken; }
    const std::string& TransactionId() const { return _transactionId; }
    const std::vector<std::pair<std::string, std::string>>& CallbackParameters() const {
        return _callbackParameters;
    }
    const std::optional<double>& Revenue() const { return _revenue; }
    const std::string& Currency() const { return _currency; }

private:
    std::string _eventToken;
    std::string _transactionId;
    std::vector<std::pair<std::string, std::string>> _callbackParameters;
    std::optional<double> _revenue;
    std::string _currency;
};

}  // namespace Platform
