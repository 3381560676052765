#pragma once
#include <cstdint>
#include <string>

namespace Zarvex::Batching {

// How a batcher groups and keeps its entries.
class BatchOptions {
public:
    static constexpr std::uint32_t MaxTimeFrameInSeconds = 90;
    static constexpr std::uint32_t MaxBatchesLimit = 50000;

    // Seconds from the end of one pass to the next timed one; 0: no timed passes.
    std::int32_t TimeFrameInSeconds = 0;
    // A batch takes entries while it holds no more than this, so up to the limit + 1.
    std::int32_t ItemsLimitPerBatch = 0;
    // Suffix of the batcher's store keys.
    std::string DatacacheSuffix;
    // No new batch opens while this many batches are stored.
    std::int32_t MaxBatchesToKeep = 0;

    // Validated options, the time frame capped at 90 s and the maximum at 50000. Throws
    // std::invalid_argument when both limits are 0 or the suffix is empty. The amount to delete
    // at the maximum is accepted and not used: old batches are never dropped.
    static BatchOptions WithSizeAndTimeLimit(std::uint32_t timeFrameInSeconds,
                                             std::uint32_t itemsLimitPerBatch,
                                             const std::string& datacacheSuffix,
                                             std::uint32_t maxBatchesToKeep,
                                             std::uint32_t amountToDeleteOnMaxReached);
};

}  // namespace Zarvex::Batching
