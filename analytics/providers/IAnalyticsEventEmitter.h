#pragma once

namespace Zarvex::Analytics {

// Marks a provider that takes events from the hub.
class IAnalyticsEventEmitter {
public:
    virtual ~IAnalyticsEventEmitter() = default;
};

}  // namespace Zarvex::Analytics
