#pragma once
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace Zarvex::Time {

// Holds the play-time timer's focus announcement, so that listeners need not know the timer.
class GameTimerDelegate {
public:
    using OnFocusChangedHandler = std::function<void(bool focusIsOn)>;

    // A static event: handlers run in the order they were added; one that throws is written to
    // the exception channel and the others still run. Adding and removing are safe from any
    // thread; a raise runs the list as it was when it began.
    class FocusChangedEvent {
    public:
        // An id for Remove; 0 for an empty handler, which is not added.
        int Add(OnFocusChangedHandler handler);
        void Remove(int id);
        void Raise(bool focusIsOn) const;

    private:
        using Handlers = std::vector<std::pair<int, OnFocusChangedHandler>>;
        mutable std::mutex _lock;
        std::shared_ptr<const Handlers> _handlers = std::make_shared<const Handlers>();
        int _nextId = 1;
    };

    static FocusChangedEvent OnFocusChanged;
};

}  // namespace Zarvex::Time
