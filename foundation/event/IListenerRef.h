#pragma once

namespace Zarvex::Services::DevTools::Event {

// Tells a handler whether its subscriber is gone.
class IListenerRef {
public:
    virtual ~IListenerRef() = default;
    virtual bool IsDisposed() const = 0;
};

}  // namespace Zarvex::Services::DevTools::Event
