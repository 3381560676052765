#pragma once
#include <cstddef>
#include <cstdint>
#include <new>
#include <utility>

#include "foundation/json/JSONValue.h"

#if defined(__SANITIZE_ADDRESS__)
#define ZARJSON_ARENA_POISON 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZARJSON_ARENA_POISON 1
#endif
#endif

namespace Zarvex::Json {

namespace Detail {
struct ArenaChunk;
}

// Memory for the nodes of one document being read: nodes are cut in order from a few chunks that
// grow with the document, so a tree lies in memory as it was read and walking or dropping it goes
// through memory in order. Each chunk counts its live nodes and goes back to the general allocator
// when the last one is destroyed, on whatever thread; a node that outlives its document (kept by a
// handle, or added to another tree) keeps only its own chunk. Used by one thread at a time.
// Under AddressSanitizer a destroyed node's bytes are poisoned, so node lifetimes stay checked.
class JSONNodeArena {
public:
    // textSize sizes the first chunk, so a small document keeps little memory.
    explicit JSONNodeArena(std::size_t textSize);
    ~JSONNodeArena();
    JSONNodeArena(const JSONNodeArena&) = delete;
    JSONNodeArena& operator=(const JSONNodeArena&) = delete;

    template <class T, class... Args>
    JSONValue Make(Args&&... args) {
        static_assert(alignof(T) <= kAlign);
        std::uint16_t slot;
        void* block = Allocate(sizeof(T), slot);
        T* node;
        try {
            node = ::new (block) T(std::forward<Args>(args)...);
        } catch (...) {
            Unallocate(block, sizeof(T));
            throw;
        }
        static_cast<JSONNode*>(node)->_slot = slot;
        return JSONValue(node, JSONValue::Adopt{});
    }

    // A block for a container's elements, or null when it is too large for the arena (the caller
    // then takes it from the general allocator). Freed with FreeBlock.
    void* AllocateBlock(std::size_t bytes);
    static void FreeBlock(void* block) noexcept;

    // The chunk's share of a destroyed node (its destructor has run). Frees made while a tree is
    // being destroyed are counted per chunk and settled by FlushFrees.
    static void Free(const void* block, std::uint16_t slot) noexcept;
    // Always safe to call; a tear-down ends with it.
    static void FlushFrees() noexcept;

    static constexpr std::size_t kAlign = 8;

private:
    void* Allocate(std::size_t size, std::uint16_t& slot) {
        size = (size + kAlign - 1) & ~(kAlign - 1);
        if (static_cast<std::size_t>(_end - _next) < size) NewChunk(size);
        char* block = _next;
        _next += size;
        ++_made;
        slot = static_cast<std::uint16_t>((block - _base) / kAlign);
        Unpoison(block, size);
        return block;
    }
    void NewChunk(std::size_t size);
#ifdef ZARJSON_ARENA_POISON
    static void Unpoison(void* block, std::size_t size) noexcept;
#else
    static void Unpoison(void*, std::size_t) noexcept {}
#endif
    void Unallocate(void* block, std::size_t size) noexcept;
    void Seal() noexcept;

    Detail::ArenaChunk* _chunk = nullptr;
    char* _base = nullptr;  // _chunk's first byte
    char* _next = nullptr;
    char* _end = nullptr;
    std::int64_t _made = 0;  // nodes cut from the open chunk
    std::size_t _nextSize;
};

}  // namespace Zarvex::Json
