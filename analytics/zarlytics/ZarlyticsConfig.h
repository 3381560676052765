/*
 * Holds the batching numbers of the analytics client, with defaults that apply until ReadFields
 * finds a usable value.
 */
#pragma once
#include <cstdint>

#include "analytics/providers/AnalyticsConfigTemplate.h"

namespace Zarvex::Zarlytics {

// The client's provider config ("ZarlyticsClient" in the analytics configuration).
class ZarlyticsConfig : public Analytics::AnalyticsConfigTemplate {
public:
    static constexpr const char* CONFIG_TYPE = "ZarlyticsConfig";

    // An inherited member cannot stand in the initializer list, so it is set in the body.
    ZarlyticsConfig() { name = "ZarlyticsClient"; }
    void ReadFields(const Engine::OrderedJson& entry) override;

    std::uint32_t batchingIntervalInSec = 5;
    std::uint32_t maxBatchesToKeep = 10000;
    std::uint32_t batchesToDeleteAtLimit = 100;
};

}  // namespace Zarvex::Zarlytics
