/*
 * Checks the caller's unsigned limits and narrows them to the signed values the batcher compares
 * with.
 */
#include "foundation/batching/BatchOptions.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace Zarvex::Batching {

BatchOptions BatchOptions::WithSizeAndTimeLimit(std::uint32_t timeFrameInSeconds,
                                                std::uint32_t itemsLimitPerBatch,
                                                const std::string& datacacheSuffix,
                                                std::uint32_t maxBatchesToKeep,
                                                std::uint32_t /*amountToDeleteOnMaxReached*/) {
    // One limit may be 0: an items limit of 0 gives batches of one entry.
    if (timeFrameInSeconds == 0 && itemsLimitPerBatch == 0)
        throw std::invalid_argument("Either a time or items limit must be used to use the BatchManager.");
    if (datacacheSuffix.empty())
        throw std::invalid_argument("You must provide a non null nor empty string as datacacheSuffix.");
    constexpr std::uint32_t kIntMax = static_cast<std::uint32_t>(std::numeric_limits<std::int32_t>::max());
    BatchOptions options;
    // 120 becomes 90, which also keeps the batcher's conversion to milliseconds well within 32
    // bits.
    options.TimeFrameInSeconds =
        static_cast<std::int32_t>(std::min(timeFrameInSeconds, MaxTimeFrameInSeconds));
    // A larger value would turn negative in the cast, and each entry would then open a new batch.
    options.ItemsLimitPerBatch = static_cast<std::int32_t>(std::min(itemsLimitPerBatch, kIntMax));
    options.DatacacheSuffix = datacacheSuffix;
    // 0 passes through, and the batcher then discards each entry.
    options.MaxBatchesToKeep = static_cast<std::int32_t>(std::min(maxBatchesToKeep, MaxBatchesLimit));
    return options;
}

}  // namespace Zarvex::Batching
