#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <vector>

namespace Zarvex::Pooling {

// A locked stack of spare objects, last returned first out. Objects are handed out and returned by
// ownership, so one object cannot be returned twice or kept after it was returned.
template <class T>
class GenericPool {
public:
    using Item = std::unique_ptr<T>;
    // Prepares a returned object for reuse and gives back the object to keep.
    using ClearingMethod = std::function<Item(Item)>;

    explicit GenericPool(ClearingMethod clearingMethod = {}, std::size_t defaultCapacity = 0)
        : _clearingMethod(std::move(clearingMethod)) {
        _pool.reserve(defaultCapacity);
    }
    virtual ~GenericPool() = default;
    GenericPool(const GenericPool&) = delete;
    GenericPool& operator=(const GenericPool&) = delete;

    Item GetOne() {
        std::lock_guard<std::mutex> guard(_lock);
        if (_pool.empty()) return GetNewInstance();
        Item item = std::move(_pool.back());
        _pool.pop_back();
        return item;
    }

    // Clears outside the lock, on the returning thread; a null item is ignored.
    void ReturnOne(Item returnedItem) {
        if (!returnedItem) return;
        Item cleared = ClearItem(std::move(returnedItem));
        if (!cleared) return;
        std::lock_guard<std::mutex> guard(_lock);
        _pool.push_back(std::move(cleared));
    }

    std::size_t SpareCount() const {
        std::lock_guard<std::mutex> guard(_lock);
        return _pool.size();
    }

protected:
    virtual Item GetNewInstance() { return std::make_unique<T>(); }
    virtual Item ClearItem(Item item) {
        if (!_clearingMethod)
            throw std::logic_error("GenericPool: no clearing method given and ClearItem not overridden");
        return _clearingMethod(std::move(item));
    }

private:
    ClearingMethod _clearingMethod;
    std::vector<Item> _pool;
    mutable std::mutex _lock;
};

}  // namespace Zarvex::Pooling
