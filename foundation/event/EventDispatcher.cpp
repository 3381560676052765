#include "foundation/event/EventDispatcher.h"

#include "foundation/shell/ShellLog.h"

namespace Zarvex::Services::DevTools::Event {

int EventDispatcher::_id = 0;
std::uint64_t EventDispatcher::_generation = 0;
std::map<std::string, std::vector<Handler>, std::less<>> EventDispatcher::_listener;

HandlerId EventDispatcher::Register(std::string_view eventName, std::weak_ptr<const IListenerRef> listener,
                                    std::function<void(const std::any& value)> action) {
    Handler handler;
    handler.Id = ++_id;
    handler.Listener = std::move(listener);
    handler.HandlerAction = std::move(action);
    auto it = _listener.find(eventName);
    if (it == _listener.end()) it = _listener.emplace(std::string(eventName), std::vector<Handler>()).first;
    it->second.push_back(std::move(handler));
    return HandlerId{_id};
}

void EventDispatcher::Dispatch(std::string_view eventName, const std::function<std::any()>& value) {
    auto it = _listener.find(eventName);
    if (it == _listener.end()) {
        std::string name(eventName);
        Shell::ShellLog::Log("Event " + name + " triggered but there is no body to listen... \n" + name +
                             " is very sad");
        return;
    }
    // By index, looking the list up again after each handler: a handler may register more under
    // this name, or clear the table (the list it came from is then gone and the walk ends).
    const std::uint64_t generation = _generation;
    for (std::size_t i = 0;;) {
        std::vector<Handler>& handlers = it->second;
        if (i >= handlers.size()) return;
        if (handlers[i].IsDisposed()) {
            handlers.erase(handlers.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        // A copy: the list may grow or go while it runs.
        auto action = handlers[i].HandlerAction;
        ++i;
        if (action) action(value());
        if (_generation != generation) return;
        it = _listener.find(eventName);
        if (it == _listener.end()) return;
    }
}

void EventDispatcher::Clear() {
    ++_generation;
    _listener.clear();
    _id = 0;
}

}  // namespace Zarvex::Services::DevTools::Event
