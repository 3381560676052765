#pragma once

namespace Zarvex::Analytics {

// Marks a provider that takes transactions from the hub.
class IAnalyticsTransactionEmitter {
public:
    virtual ~IAnalyticsTransactionEmitter() = default;
};

}  // namespace Zarvex::Analytics
