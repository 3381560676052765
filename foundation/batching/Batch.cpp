/*
 * Gives the batch template its non-template parts: a random id and a creation time.
 */
#include "foundation/batching/Batch.h"

#include <mutex>
#include <random>

#include "foundation/dates/DateUtilities.h"

namespace Zarvex::Batching::Detail {

std::string NewBatchId() {
    static std::mutex lock;
    static std::mt19937_64 generator{std::random_device{}()};
    std::uint64_t high, low;
    {
        // The generator is shared, and drawing from it changes its state.
        std::lock_guard<std::mutex> guard(lock);
        high = generator();
        low = generator();
    }
    high = (high & ~0xF000ull) | 0x4000ull;                // version 4
    low = (low & ~(0xC000ull << 48)) | (0x8000ull << 48);  // RFC 4122 variant
    static constexpr char digits[] = "0123456789abcdef";
    std::string id(32, '0');
    for (int i = 0; i < 16; ++i) {
        // The lowest four bits go last: i = 3 writes the version digit at id[12], i = 15 the
        // variant digit (8 to b) at id[16].
        id[15 - i] = digits[(high >> (4 * i)) & 0xF];
        id[31 - i] = digits[(low >> (4 * i)) & 0xF];
    }
    return id;
}

std::int64_t LocalTimestampSeconds() {
    return Dates::DateUtilities::GetTimestampSeconds();
}

}  // namespace Zarvex::Batching::Detail
