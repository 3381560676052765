#pragma once
#include <cstddef>

namespace Zarvex::Json {

// Memory for nodes: per-thread free lists of small blocks, so a document of many nodes costs few
// calls to the general allocator. A node may be freed on another thread than the one that made it;
// each thread keeps a bounded share and hands the rest, and everything it holds when it ends, to a
// common depot that other threads refill from. Blocks are never handed back to the system.
// Under AddressSanitizer every block goes to the general allocator, so node lifetimes stay checked.
class JSONNodePool {
public:
    static constexpr std::size_t kLargestBlock = 128;

    static void* Allocate(std::size_t size);
    static void Free(void* block, std::size_t size) noexcept;
};

}  // namespace Zarvex::Json
