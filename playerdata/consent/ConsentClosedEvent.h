#pragma once
#include <functional>
#include <utility>
#include <vector>

#include "playerdata/consent/ConsentMap.h"

namespace Zarvex::GDPR {

// The pop-up's closed event: the answers, or null when no pop-up could be shown. Handlers may
// add or remove handlers while it runs; that applies from the next raise.
class ConsentClosedEvent {
public:
    using Handler = std::function<void(const ConsentMap*)>;
    int Add(Handler handler) {
        _handlers.emplace_back(++_nextId, std::move(handler));
        return _nextId;
    }
    void Remove(int id) {
        std::erase_if(_handlers, [id](const auto& entry) { return entry.first == id; });
    }
    void Raise(const ConsentMap* answers) {
        auto copy = _handlers;
        for (auto& [id, handler] : copy)
            if (handler) handler(answers);
    }
    int Count() const { return static_cast<int>(_handlers.size()); }

private:
    std::vector<std::pair<int, Handler>> _handlers;
    int _nextId = 0;
};

}  // namespace Zarvex::GDPR
