#pragma once
#include <utility>
#include <vector>

#include "foundation/services/IServiceAsync.h"

namespace Zarvex::Services {

// The handler list behind IServiceAsync::OnInitialized, for services to hold and raise.
class ServiceInitializedEvent {
public:
    int Subscribe(IServiceAsync::InitializedHandler handler) {
        int id = _nextId++;
        _handlers.emplace_back(id, std::move(handler));
        return id;
    }
    void Unsubscribe(int id) {
        std::erase_if(_handlers, [id](const auto& entry) { return entry.first == id; });
    }
    // Runs a copy of the list, so a handler may unsubscribe itself.
    void Raise(IService& service, ServiceStatus status) {
        auto handlers = _handlers;
        for (auto& entry : handlers) entry.second(service, status);
    }
    bool Empty() const { return _handlers.empty(); }

private:
    std::vector<std::pair<int, IServiceAsync::InitializedHandler>> _handlers;
    int _nextId = 1;
};

}  // namespace Zarvex::Services
