#pragma once
#include <atomic>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Zarvex::Ads {

// An event's handlers as an immutable list replaced by compare-and-swap, so subscribing,
// unsubscribing and raising are safe from any thread without a lock. Raising reads the
// current list once and calls it in subscription order.
template <class... Args>
class SubscriberList {
public:
    using Handler = std::function<void(Args...)>;

    int Subscribe(Handler handler) {
        int id = _nextId.fetch_add(1, std::memory_order_relaxed);
        Update([&](List& list) { list.emplace_back(id, handler); });
        return id;
    }
    void Unsubscribe(int id) {
        Update(
            [id](List& list) { std::erase_if(list, [id](const auto& entry) { return entry.first == id; }); });
    }
    void Clear() { _list.store(std::make_shared<const List>()); }
    bool Empty() const { return _list.load()->empty(); }
    void Raise(Args... args) const {
        std::shared_ptr<const List> list = _list.load();
        for (const auto& entry : *list) entry.second(args...);
    }

private:
    using List = std::vector<std::pair<int, Handler>>;

    template <class Change>
    void Update(Change change) {
        std::shared_ptr<const List> current = _list.load();
        for (;;) {
            auto next = std::make_shared<List>(*current);
            change(*next);
            std::shared_ptr<const List> replacement = std::move(next);
            if (_list.compare_exchange_weak(current, replacement)) return;
        }
    }

    std::atomic<std::shared_ptr<const List>> _list{std::make_shared<const List>()};
    std::atomic<int> _nextId{1};
};

}  // namespace Zarvex::Ads
