/*
 * Stores the focus handlers as a list that is never changed once published. Add and Remove copy
 * it, edit the copy and swap the pointer under the lock, while Raise takes the current pointer and
 * calls the handlers unlocked.
 */
#include "foundation/time/GameTimerDelegate.h"

#include "engine/core/Guarded.h"

namespace Zarvex::Time {

GameTimerDelegate::FocusChangedEvent GameTimerDelegate::OnFocusChanged;

int GameTimerDelegate::FocusChangedEvent::Add(OnFocusChangedHandler handler) {
    if (!handler) return 0;
    std::lock_guard<std::mutex> guard(_lock);
    auto next = std::make_shared<Handlers>(*_handlers);
    // Numbers start at 1, which leaves 0 free to mean not added.
    int id = _nextId++;
    next->emplace_back(id, std::move(handler));
    _handlers = std::move(next);
    return id;
}

void GameTimerDelegate::FocusChangedEvent::Remove(int id) {
    std::lock_guard<std::mutex> guard(_lock);
    auto next = std::make_shared<Handlers>(*_handlers);
    // An unknown id, 0 included, removes nothing.
    std::erase_if(*next, [id](const auto& entry) { return entry.first == id; });
    _handlers = std::move(next);
}

void GameTimerDelegate::FocusChangedEvent::Raise(bool focusIsOn) const {
    std::shared_ptr<const Handlers> handlers;
    {
        std::lock_guard<std::mutex> guard(_lock);
        // Holding the old list lets a handler call Add or Remove without a deadlock. One removed
        // during a raise may still get that call.
        handlers = _handlers;
    }
    for (const auto& entry : *handlers) {
        Engine::GuardedCall([&] { entry.second(focusIsOn); },
                            [] { return "[GameTimer] An OnFocusChanged handler failed"; }, ".");
    }
}

}  // namespace Zarvex::Time
