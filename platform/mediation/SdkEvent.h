#pragma once
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace Platform {

// One SDK callback's subscribers. Adding and removing are safe from any thread; raising calls
// a snapshot, so a handler removed while the callback runs may still see that one call.
template <class... Args>
class SdkEvent {
public:
    using Handler = std::function<void(Args...)>;

    int Add(Handler handler) {
        std::lock_guard lock(_lock);
        auto next = std::make_shared<List>(*_handlers);
        int id = _nextId++;
        next->emplace_back(id, std::move(handler));
        _handlers = std::move(next);
        return id;
    }
    void Remove(int id) {
        std::lock_guard lock(_lock);
        auto next = std::make_shared<List>(*_handlers);
        std::erase_if(*next, [id](const auto& entry) { return entry.first == id; });
        _handlers = std::move(next);
    }
    void Clear() {
        std::lock_guard lock(_lock);
        _handlers = std::make_shared<List>();
    }
    int Count() const {
        std::lock_guard lock(_lock);
        return static_cast<int>(_handlers->size());
    }
    void Raise(const Args&... args) const {
        std::shared_ptr<const List> handlers;
        {
            std::lock_guard lock(_lock);
            handlers = _handlers;
        }
        for (const auto& entry : *handlers) entry.second(args...);
    }

private:
    using List = std::vector<std::pair<int, Handler>>;
    mutable std::mutex _lock;
    std::shared_ptr<const List> _handlers = std::make_shared<List>();
    int _nextId = 1;
};

}  // namespace Platform
