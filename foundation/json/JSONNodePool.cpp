#include "foundation/json/JSONNodePool.h"

#include <mutex>
#include <new>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define ZARJSON_POOL_BYPASS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZARJSON_POOL_BYPASS 1
#endif
#endif

namespace Zarvex::Json {

#ifdef ZARJSON_POOL_BYPASS

void* JSONNodePool::Allocate(std::size_t size) {
    return ::operator new(size);
}
void JSONNodePool::Free(void* block, std::size_t) noexcept {
    ::operator delete(block);
}

#else

namespace {

constexpr std::size_t kStep = 16;
constexpr std::size_t kClasses = JSONNodePool::kLargestBlock / kStep;
constexpr std::size_t kBlocksPerChunk = 256;
// A thread keeps at most this many free blocks of one size; past it, half go to the depot.
constexpr std::size_t kThreadShare = 4096;

struct FreeBlock {
    FreeBlock* next;
};

struct FreeList {
    FreeBlock* head = nullptr;
    std::size_t count = 0;

    void Push(FreeBlock* block) {
        block->next = head;
        head = block;
        ++count;
    }
    // Moves up to n blocks from this list to the other.
    void MoveTo(FreeList& other, std::size_t n) {
        while (n-- > 0 && head) {
            FreeBlock* block = head;
            head = block->next;
            --count;
            other.Push(block);
        }
    }
};

// Never destroyed: nodes may still be freed while static objects are torn down at exit.
struct Depot {
    std::mutex lock;
    FreeList lists[kClasses];
    std::vector<void*> chunks;  // keeps every chunk reachable
};

Depot& TheDepot() {
    static auto* depot = new Depot();
    return *depot;
}

struct ThreadCache {
    FreeList lists[kClasses];
    ~ThreadCache();
};

// Set once this thread's cache is gone (thread exit); later frees go to the depot.
thread_local bool tCacheGone = false;

ThreadCache& Cache() {
    thread_local ThreadCache cache;
    return cache;
}

ThreadCache::~ThreadCache() {
    tCacheGone = true;
    Depot& depot = TheDepot();
    std::lock_guard<std::mutex> guard(depot.lock);
    for (std::size_t c = 0; c < kClasses; ++c) lists[c].MoveTo(depot.lists[c], lists[c].count);
}

// Fills the list from the depot, or with a new chunk; the depot is locked by the caller.
void Refill(Depot& depot, FreeList& list, std::size_t sizeClass) {
    if (depot.lists[sizeClass].count > 0) {
        depot.lists[sizeClass].MoveTo(list, kBlocksPerChunk);
        return;
    }
    std::size_t blockSize = (sizeClass + 1) * kStep;
    auto* chunk = static_cast<char*>(::operator new(blockSize* kBlocksPerChunk));
    try {
        depot.chunks.push_back(chunk);
    } catch (...) {
        ::operator delete(chunk);
        throw;
    }
    for (std::size_t i = kBlocksPerChunk; i-- > 0;)
        list.Push(reinterpret_cast<FreeBlock*>(chunk + i * blockSize));
}

void* Pop(FreeList& list) {
    FreeBlock* block = list.head;
    list.head = block->next;
    --list.count;
    return block;
}

}  // namespace

void* JSONNodePool::Allocate(std::size_t size) {
    if (size > kLargestBlock) return ::operator new(size);
    std::size_t sizeClass = (size + kStep - 1) / kStep - 1;
    if (tCacheGone) {
        Depot& depot = TheDepot();
        std::lock_guard<std::mutex> guard(depot.lock);
        FreeList& list = depot.lists[sizeClass];
        if (!list.head) Refill(depot, list, sizeClass);
        return Pop(list);
    }
    FreeList& list = Cache().lists[sizeClass];
    if (!list.head) {
        Depot& depot = TheDepot();
        std::lock_guard<std::mutex> guard(depot.lock);
        Refill(depot, list, sizeClass);
    }
    return Pop(list);
}

void JSONNodePool::Free(void* block, std::size_t size) noexcept {
    if (size > kLargestBlock) {
        ::operator delete(block);
        return;
    }
    std::size_t sizeClass = (size + kStep - 1) / kStep - 1;
    auto* free = static_cast<FreeBlock*>(block);
    if (tCacheGone) {
        Depot& depot = TheDepot();
        std::lock_guard<std::mutex> guard(depot.lock);
        depot.lists[sizeClass].Push(free);
        return;
    }
    FreeList& list = Cache().lists[sizeClass];
    list.Push(free);
    if (list.count > kThreadShare) {
        Depot& depot = TheDepot();
        std::lock_guard<std::mutex> guard(depot.lock);
        list.MoveTo(depot.lists[sizeClass], kThreadShare / 2);
    }
}

#endif

}  // namespace Zarvex::Json
