#pragma once
#include <exception>
#include <functional>
#include <map>

#include "engine/core/Debug.h"

namespace Zarvex::Login {

// A plain multicast event. Handlers run in subscription order; one that throws is written
// to the exception channel and the others still run. Main thread only.
template <class... Args>
class LoginEvent {
public:
    using Handler = std::function<void(const Args&...)>;

    int Add(Handler handler) {
        int id = ++_nextId;
        _handlers.emplace(id, std::move(handler));
        return id;
    }
    void Remove(int id) { _handlers.erase(id); }
    void Clear() { _handlers.clear(); }

    void Raise(const Args&... args) const {
        auto handlers = _handlers;  // a handler may unsubscribe
        for (const auto& [id, handler] : handlers) {
            try {
                handler(args...);
            } catch (const std::exception& e) {
                Engine::Debug::LogException(std::string("[ZarLogin] an event handler threw: ") + e.what());
            } catch (...) {
                Engine::Debug::LogException("[ZarLogin] an event handler threw");
            }
        }
    }

private:
    std::map<int, Handler> _handlers;
    int _nextId = 0;
};

}  // namespace Zarvex::Login
