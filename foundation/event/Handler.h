#pragma once
#include <any>
#include <functional>
#include <memory>

#include "foundation/event/HandlerId.h"
#include "foundation/event/IListenerRef.h"

namespace Zarvex::Services::DevTools::Event {

// One registered handler: the action for the event value and the subscriber's mark, watched weakly
// so the dispatcher never keeps a subscriber alive.
struct Handler : HandlerId {
    std::weak_ptr<const IListenerRef> Listener;
    std::function<void(const std::any& value)> HandlerAction;

    // A handler whose mark is disposed or gone.
    bool IsDisposed() const {
        auto listener = Listener.lock();
        return !listener || listener->IsDisposed();
    }
};

}  // namespace Zarvex::Services::DevTools::Event
