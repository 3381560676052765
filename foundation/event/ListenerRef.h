#pragma once
#include "foundation/event/IListenerRef.h"

namespace Zarvex::Services::DevTools::Event {

// A subscriber's mark: live until disposed. Subscribers own it (shared), handlers only watch it, so a
// reference its owner dropped reads as disposed too.
class ListenerRef : public IListenerRef {
public:
    ListenerRef() = default;
    // Dropping the reference disposes it; OnDispose of a subclass has already gone by then, so only
    // an explicit Dispose() runs it.
    ~ListenerRef() override { disposed = true; }
    ListenerRef(const ListenerRef&) = delete;
    ListenerRef& operator=(const ListenerRef&) = delete;

    bool IsDisposed() const override { return disposed; }
    // Once: OnDispose(), then disposed.
    virtual void Dispose() { Dispose(true); }
    // With true as Dispose(); with false the mark is cleared.
    virtual void Dispose(bool disposing);
    virtual void OnDispose() {}

protected:
    bool disposed = false;
};

}  // namespace Zarvex::Services::DevTools::Event
