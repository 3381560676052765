#pragma once
#include <atomic>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Zarvex::Analytics {

// The session tracker's class-wide events. Subscribing and removing swap the handler list with
// a compare-and-swap loop, so any thread may do it; a raise runs the list as it was when it began.
class SessionDelegate {
public:
    using FocusChanged = std::function<void(bool focusIsOn)>;
    using NewSessionStart = std::function<void()>;
    using SessionRestart = std::function<void(const std::string& reason)>;

    template <class Handler>
    class Event {
    public:
        // An id for Remove; 0 for an empty handler, which is not added.
        int Add(Handler handler) {
            if (!handler) return 0;
            int id = _nextId.fetch_add(1);
            Swap([&](Handlers& list) { list.emplace_back(id, handler); });
            return id;
        }
        void Remove(int id) {
            Swap([&](Handlers& list) { std::erase_if(list, [id](const auto& e) { return e.first == id; }); });
        }
        void Clear() {
            Swap([](Handlers& list) { list.clear(); });
        }
        template <class... Args>
        void Raise(Args&&... args) const {
            auto list = _handlers.load();
            if (!list) return;
            for (const auto& entry : *list) entry.second(args...);
        }

    private:
        using Handlers = std::vector<std::pair<int, Handler>>;
        template <class Edit>
        void Swap(Edit edit) {
            auto current = _handlers.load();
            for (;;) {
                auto next = std::make_shared<Handlers>(current ? *current : Handlers{});
                edit(*next);
                std::shared_ptr<const Handlers> proposed = std::move(next);
                if (_handlers.compare_exchange_weak(current, proposed)) return;
            }
        }
        std::atomic<std::shared_ptr<const Handlers>> _handlers;
        std::atomic<int> _nextId{1};
    };
};

}  // namespace Zarvex::Analytics
