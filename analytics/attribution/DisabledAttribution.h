#pragma once
#include "analytics/attribution/INativeAttribution.h"

namespace Zarvex::Attribution {

// The attribution of a platform without conversion values: not affected, takes nothing.
class DisabledAttribution : public INativeAttribution {
public:
    bool IsAffected() const override { return false; }
    void Init() override {}
    Engine::Task<int> SetConversionValue(int value, CoarseConversionValue coarse) override;
    Engine::Task<int> SetConversionValue(int value) override;
};

}  // namespace Zarvex::Attribution
