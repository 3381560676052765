#pragma once
#include "analytics/attribution/CoarseConversionValue.h"
#include "engine/core/Task.h"

namespace Zarvex::Attribution {

// The platform's install-attribution framework. Both setters answer the value the platform
// accepted, or -1 when it took none. Main thread.
class INativeAttribution {
public:
    virtual ~INativeAttribution() = default;
    // Whether this platform reports conversion values at all.
    virtual bool IsAffected() const = 0;
    virtual void Init() = 0;
    virtual Engine::Task<int> SetConversionValue(int value, CoarseConversionValue coarse) = 0;
    virtual Engine::Task<int> SetConversionValue(int value) = 0;
};

}  // namespace Zarvex::Attribution
