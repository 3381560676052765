#include "foundation/json/JSONNodeArena.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <utility>

#ifdef ZARJSON_ARENA_POISON
#include <sanitizer/asan_interface.h>
#define ZARJSON_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define ZARJSON_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define ZARJSON_POISON(p, n) ((void)(p), (void)(n))
#define ZARJSON_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace Zarvex::Json {

namespace {
constexpr std::size_t kSmallestChunk = 256;
constexpr std::size_t kFirstChunkMax = 64 * 1024;
// A node's slot counts 8-byte steps from its chunk's start in 16 bits, so chunks stay below 512 KiB.
constexpr std::size_t kLargestChunk = 256 * 1024;
// Larger element blocks come from the general allocator: a long array would only fill chunks.
constexpr std::size_t kLargestBlock = 16 * 1024;
// Added to a chunk's count while nodes are still cut from it, so it cannot reach zero before then.
constexpr std::int64_t kOpen = std::int64_t{1} << 62;
}  // namespace

namespace Detail {
struct ArenaChunk {
    std::atomic<std::int64_t> live{kOpen};
    std::size_t size;
};
}  // namespace Detail

using Detail::ArenaChunk;
static_assert(sizeof(ArenaChunk) % JSONNodeArena::kAlign == 0);

namespace {
// Frees counted during one tear-down, settled with one atomic step per run of the same chunk.
thread_local ArenaChunk* tPendingChunk = nullptr;
thread_local std::int64_t tPendingFrees = 0;

// One spare chunk per thread: a thread reading documents of one size again and again reuses its
// chunk instead of asking the general allocator each time (whose large requests also sweep its
// lists of small blocks). Chunk sizes are powers of two, so documents of one size meet again.
thread_local bool tSpareGone = false;
struct SpareChunk {
    void* memory = nullptr;
    std::size_t size = 0;
    ~SpareChunk() {
        tSpareGone = true;
        if (!memory) return;
        ZARJSON_UNPOISON(memory, size);
        ::operator delete(memory);
    }
};
thread_local SpareChunk tSpare;

void FreeChunk(ArenaChunk* chunk) noexcept {
    std::size_t size = chunk->size;
    chunk->~ArenaChunk();
    if (!tSpareGone && !tSpare.memory && size <= kFirstChunkMax) {
        ZARJSON_POISON(chunk, size);
        tSpare.memory = chunk;
        tSpare.size = size;
        return;
    }
    ZARJSON_UNPOISON(chunk, size);
    ::operator delete(static_cast<void*>(chunk));
}

void* TakeChunk(std::size_t bytes) {
    if (!tSpareGone && tSpare.memory && tSpare.size == bytes) {
        void* memory = std::exchange(tSpare.memory, nullptr);
        ZARJSON_UNPOISON(memory, bytes);
        return memory;
    }
    return ::operator new(bytes);
}

void Settle(ArenaChunk* chunk, std::int64_t frees) noexcept {
    if (chunk->live.fetch_sub(frees, std::memory_order_acq_rel) == frees) FreeChunk(chunk);
}

std::size_t RoundUp(std::size_t size) {
    return (size + JSONNodeArena::kAlign - 1) & ~(JSONNodeArena::kAlign - 1);
}
}  // namespace

JSONNodeArena::JSONNodeArena(std::size_t textSize)
    // Records of short values take about eight bytes of nodes per byte of text.
    : _nextSize(
          std::bit_ceil(std::clamp(textSize * 8 + sizeof(ArenaChunk), kSmallestChunk, kFirstChunkMax))) {}

JSONNodeArena::~JSONNodeArena() {
    Seal();
}

void JSONNodeArena::Seal() noexcept {
    if (!_chunk) return;
    ZARJSON_POISON(_next, static_cast<std::size_t>(_end - _next));
    Settle(_chunk, kOpen - _made);
    _chunk = nullptr;
    _base = _next = _end = nullptr;
    _made = 0;
}

void JSONNodeArena::NewChunk(std::size_t size) {
    std::size_t bytes = std::max(_nextSize, sizeof(ArenaChunk) + size);
    void* memory = TakeChunk(bytes);
    Seal();
    _chunk = ::new (memory) ArenaChunk{};
    _chunk->size = bytes;
    _base = static_cast<char*>(memory);
    _next = _base + sizeof(ArenaChunk);
    _end = _base + bytes;
    ZARJSON_POISON(_next, bytes - sizeof(ArenaChunk));
    _nextSize = std::min(_nextSize * 2, kLargestChunk);
}

#ifdef ZARJSON_ARENA_POISON
void JSONNodeArena::Unpoison(void* block, std::size_t size) noexcept {
    ZARJSON_UNPOISON(block, size);
}
#endif

namespace {
// In front of each element block: where its chunk starts and how long the block is.
struct BlockHeader {
    std::uint32_t steps;  // 8-byte steps back to the chunk
    std::uint32_t bytes;
};
static_assert(sizeof(BlockHeader) == JSONNodeArena::kAlign);

void CountFree(ArenaChunk* chunk) noexcept {
    if (chunk != tPendingChunk) {
        JSONNodeArena::FlushFrees();
        tPendingChunk = chunk;
    }
    ++tPendingFrees;
}
}  // namespace

void* JSONNodeArena::AllocateBlock(std::size_t bytes) {
    if (bytes == 0 || bytes > kLargestBlock) return nullptr;
    std::uint16_t slot;
    auto* header = static_cast<BlockHeader*>(Allocate(sizeof(BlockHeader) + bytes, slot));
    header->steps = slot;
    header->bytes = static_cast<std::uint32_t>(RoundUp(bytes));
    return header + 1;
}

void JSONNodeArena::FreeBlock(void* block) noexcept {
    BlockHeader* header = static_cast<BlockHeader*>(block) - 1;
    auto* chunk =
        reinterpret_cast<ArenaChunk*>(reinterpret_cast<char*>(header) - std::size_t{header->steps} * kAlign);
    ZARJSON_POISON(header, sizeof(BlockHeader) + header->bytes);
    CountFree(chunk);
}

void JSONNodeArena::Unallocate(void* block, std::size_t size) noexcept {
    // Only the block just cut is given back, when its node's constructor failed.
    ZARJSON_POISON(block, RoundUp(size));
    _next = static_cast<char*>(block);
    --_made;
}

void JSONNodeArena::Free(const void* block, std::uint16_t slot) noexcept {
    ZARJSON_POISON(const_cast<void*>(block), sizeof(JSONNode));
    CountFree(reinterpret_cast<ArenaChunk*>(const_cast<char*>(static_cast<const char*>(block)) -
                                            std::size_t{slot} * kAlign));
}

void JSONNodeArena::FlushFrees() noexcept {
    if (!tPendingChunk) return;
    ArenaChunk* chunk = tPendingChunk;
    std::int64_t frees = tPendingFrees;
    tPendingChunk = nullptr;
    tPendingFrees = 0;
    Settle(chunk, frees);
}

}  // namespace Zarvex::Json
