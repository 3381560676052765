#pragma once
#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "foundation/event/IListenerRef.h"
#include "foundation/event/ListenerRef.h"

namespace Engine {
class TypeRegistry;
}

namespace Zarvex::Services::DevTools::Event {

// A listener mark that lives on a scene object: destroying the component disposes it. Handlers
// watch Reference(), which outlives the component only as a disposed mark.
class ComponentListenerRef : public Engine::Component, public IListenerRef {
public:
    ComponentListenerRef();
    ~ComponentListenerRef() override;

    bool IsDisposed() const override { return _listenerRef->IsDisposed(); }
    virtual void Dispose() { _listenerRef->Dispose(); }
    virtual void Dispose(bool disposing) { _listenerRef->Dispose(disposing); }
    // Runs OnDisposeMethod when set; called once, when the mark is disposed.
    virtual void OnDispose();

    // What a handler registered for this component watches.
    std::shared_ptr<const IListenerRef> Reference() const { return _listenerRef; }

    std::function<void()> OnDisposeMethod;

    void OnDestroy() override;

    static void RegisterType(Engine::TypeRegistry& registry);

private:
    // Forwards the mark's dispose step to the component while it exists.
    class Mark : public ListenerRef {
    public:
        explicit Mark(ComponentListenerRef* owner) : _owner(owner) {}
        void OnDispose() override {
            if (_owner) _owner->OnDispose();
        }
        ComponentListenerRef* _owner;
    };

    std::shared_ptr<Mark> _listenerRef;
};

}  // namespace Zarvex::Services::DevTools::Event
