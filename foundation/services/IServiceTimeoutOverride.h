#pragma once
#include <cstdint>

namespace Zarvex::Services {

// A service's own start time-out, in whole seconds; negative waits without limit.
class IServiceTimeoutOverride {
public:
    virtual ~IServiceTimeoutOverride() = default;
    virtual std::int32_t InitTimeoutDelay() const = 0;
};

}  // namespace Zarvex::Services
