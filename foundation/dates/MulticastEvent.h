#pragma once
#include <atomic>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Zarvex::Dates {

// A list of handlers raised in the order they were added. Adding and removing swap the list
// atomically, so both are safe from any thread; a raise runs the list as it was when it began.
template <class... Args>
class MulticastEvent {
public:
    using Handler = std::function<void(Args...)>;

    MulticastEvent() : _handlers(std::make_shared<const List>()) {}
    MulticastEvent(const MulticastEvent&) = delete;
    MulticastEvent& operator=(const MulticastEvent&) = delete;

    // An id for Remove.
    int Add(Handler handler) {
        int id = _nextId.fetch_add(1);
        Swap([&](List& list) { list.emplace_back(id, std::move(handler)); });
        return id;
    }
    void Remove(int id) {
        Swap([&](List& list) { std::erase_if(list, [id](const auto& entry) { return entry.first == id; }); });
    }
    void Clear() {
        Swap([](List& list) { list.clear(); });
    }
    void Raise(Args... args) const {
        auto handlers = _handlers.load();
        for (const auto& entry : *handlers) entry.second(args...);
    }
    bool Empty() const { return _handlers.load()->empty(); }

private:
    using List = std::vector<std::pair<int, Handler>>;

    template <class F>
    void Swap(F change) {
        auto current = _handlers.load();
        for (;;) {
            auto next = std::make_shared<List>(*current);
            change(*next);
            std::shared_ptr<const List> replacement = std::move(next);
            if (_handlers.compare_exchange_weak(current, replacement)) return;
        }
    }

    std::atomic<std::shared_ptr<const List>> _handlers;
    std::atomic<int> _nextId{1};
};

}  // namespace Zarvex::Dates
