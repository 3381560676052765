#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>

#include "foundation/json/JSONNodeArena.h"

namespace Zarvex::Json {

// What JSONArray and JSONObject share: their elements in order, a count of changes, and the
// iterator that refuses to go on once the container has changed under it (std::logic_error).
// Derived names itself through its kContainerName.
template <class Derived, class Element>
class JSONContainer {
public:
    class Iterator {
    public:
        Iterator(const JSONContainer* owner, std::size_t index)
            : _owner(owner), _index(index), _version(owner->_version) {}
        const Element& operator*() const {
            if (_version != _owner->_version) Changed();
            return _owner->_items[_index];
        }
        const Element* operator->() const { return &**this; }
        Iterator& operator++() {
            if (_version != _owner->_version) Changed();
            ++_index;
            return *this;
        }
        bool operator==(const Iterator& other) const { return _index == other._index; }

    private:
        [[noreturn]] static void Changed() {
            throw std::logic_error(std::string(Derived::kContainerName) +
                                   " changed while it was being iterated");
        }
        const JSONContainer* _owner;
        std::size_t _index;
        std::uint32_t _version;
    };

    Iterator begin() const { return Iterator(this, 0); }
    Iterator end() const { return Iterator(this, _items.size()); }

protected:
    // The elements in one block. The reader cuts a container's block from its document's arena at
    // the final size, next to the nodes; growing later moves the elements to the general allocator.
    class Items {
    public:
        Items() = default;
        Items(const Items&) = delete;
        Items& operator=(const Items&) = delete;
        ~Items() {
            std::destroy_n(_data, _size);
            Release();
        }

        std::size_t size() const { return _size; }
        bool empty() const { return _size == 0; }
        Element& operator[](std::size_t i) { return _data[i]; }
        const Element& operator[](std::size_t i) const { return _data[i]; }
        Element* begin() { return _data; }
        Element* end() { return _data + _size; }
        const Element* begin() const { return _data; }
        const Element* end() const { return _data + _size; }

        // Room for n elements, from the arena when one is given and it takes a block that size.
        void Reserve(std::size_t n, JSONNodeArena* arena = nullptr) {
            if (n <= Capacity()) return;
            if (n > kMostElements)
                throw std::length_error(std::string(Derived::kContainerName) + " too large");
            void* block = arena ? arena->AllocateBlock(n * sizeof(Element)) : nullptr;
            bool inArena = block != nullptr;
            if (!block) block = ::operator new(n * sizeof(Element));
            auto* data = static_cast<Element*>(block);
            std::uninitialized_move_n(_data, _size, data);
            std::destroy_n(_data, _size);
            Release();
            JSONNodeArena::FlushFrees();
            _data = data;
            _capacity = static_cast<std::uint32_t>(n) | (inArena ? kInArena : 0);
        }
        // The arguments must not refer to an element (growing moves them).
        template <class... Args>
        void EmplaceBack(Args&&... args) {
            // Most containers are small: the first block skips the first regrowths.
            if (_size == Capacity()) Reserve(_size ? std::size_t{_size} * 2 : 4);
            ::new (static_cast<void*>(_data + _size)) Element{std::forward<Args>(args)...};
            ++_size;
        }

    private:
        // The capacity's top bit tells a block from the arena.
        static constexpr std::uint32_t kInArena = 0x80000000u;
        static constexpr std::size_t kMostElements = kInArena - 1;

        std::size_t Capacity() const { return _capacity & ~kInArena; }
        void Release() noexcept {
            if (!_data) return;
            if (_capacity & kInArena)
                JSONNodeArena::FreeBlock(_data);
            else
                ::operator delete(static_cast<void*>(_data));
        }

        Element* _data = nullptr;
        std::uint32_t _size = 0;
        std::uint32_t _capacity = 0;
    };

    // Every change goes through these, so a walk in progress notices it.
    void MarkChanged() { ++_version; }
    template <class... Args>
    void Append(Args&&... args) {
        MarkChanged();
        _items.EmplaceBack(std::forward<Args>(args)...);
    }

    Items _items;

private:
    std::uint32_t _version = 0;
};

}  // namespace Zarvex::Json
