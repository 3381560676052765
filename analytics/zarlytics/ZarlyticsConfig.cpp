/*
 * Overlays whole-number settings from an analytics config entry onto the config's fields; a value
 * that is absent, of another type or outside the unsigned 32-bit range leaves its field as it was.
 */
#include <nlohmann/json.hpp>

#include "analytics/zarlytics/ZarlyticsConfig.h"

#include <limits>

namespace Zarvex::Zarlytics {
namespace {

void ReadUnsigned(const Engine::OrderedJson& entry, const char* key, std::uint32_t& field) {
    auto it = entry.find(key);
    if (it == entry.end() || !it->is_number_integer()) return;
    // Read as signed 64-bit first, so that -1 or 4294967296 is seen as out of range and not
    // wrapped into the field.
    auto value = it->get<std::int64_t>();
    if (value >= 0 && value <= std::numeric_limits<std::uint32_t>::max())
        field = static_cast<std::uint32_t>(value);
}

}  // namespace

void ZarlyticsConfig::ReadFields(const Engine::OrderedJson& entry) {
    ReadUnsigned(entry, "batchingIntervalInSec", batchingIntervalInSec);
    ReadUnsigned(entry, "maxBatchesToKeep", maxBatchesToKeep);
    ReadUnsigned(entry, "batchesToDeleteAtLimit", batchesToDeleteAtLimit);
}

}  // namespace Zarvex::Zarlytics
