#include "foundation/batching/BatchOptions.h"

#include <algorithm>
#include <limits>

#include "foundation/logging/ZarLog.h"

namespace Zarvex::Batching {

std::optional<BatchOptions> BatchOptions::WithSizeAndTimeLimit(
    std::uint32_t timeFrameInSeconds, std::uint32_t itemsLimitPerBatch, const std::string& datacacheSuffix,
    std::uint32_t maxBatchesToKeep, std::uint32_t /*amountToDeleteOnMaxReached*/, std::string* error) {
    const char* problem = nullptr;
    if (timeFrameInSeconds == 0 && itemsLimitPerBatch == 0)
        problem = "Either a time or items limit must be used to use the BatchManager.";
    else if (datacacheSuffix.empty())
        problem = "You must provide a non null nor empty string as datacacheSuffix.";
    if (problem) {
        Logging::ZarLog::Error("BatchOptions", problem);
        if (error) *error = problem;
        return std::nullopt;
    }
    constexpr std::uint32_t kIntMax = static_cast<std::uint32_t>(std::numeric_limits<std::int32_t>::max());
    BatchOptions options;
    options.TimeFrameInSeconds =
        static_cast<std::int32_t>(std::min(timeFrameInSeconds, MaxTimeFrameInSeconds));
    options.ItemsLimitPerBatch = static_cast<std::int32_t>(std::min(itemsLimitPerBatch, kIntMax));
    options.DatacacheSuffix = datacacheSuffix;
    options.MaxBatchesToKeep = static_cast<std::int32_t>(std::min(maxBatchesToKeep, MaxBatchesLimit));
    return options;
}

}  // namespace Zarvex::Batching
