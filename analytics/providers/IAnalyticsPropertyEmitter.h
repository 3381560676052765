#pragma once

namespace Zarvex::Analytics {

// Marks a provider that takes user properties from the hub.
class IAnalyticsPropertyEmitter {
public:
    virtual ~IAnalyticsPropertyEmitter() = default;
};

}  // namespace Zarvex::Analytics
