#include "foundation/event/ComponentListenerRef.h"

#include "engine/reflection/TypeBuilder.h"

namespace Zarvex::Services::DevTools::Event {

ComponentListenerRef::ComponentListenerRef() : _listenerRef(std::make_shared<Mark>(this)) {}

ComponentListenerRef::~ComponentListenerRef() {
    // A component destroyed before it woke never saw OnDestroy; its mark goes with it all the same.
    _listenerRef->Dispose();
    _listenerRef->_owner = nullptr;
}

void ComponentListenerRef::OnDispose() {
    if (OnDisposeMethod) OnDisposeMethod();
}

void ComponentListenerRef::OnDestroy() {
    _listenerRef->Dispose();
}

void ComponentListenerRef::RegisterType(Engine::TypeRegistry& registry) {
    if (registry.Of<ComponentListenerRef>()) return;
    registry.Class<ComponentListenerRef>("Zarvex.Services.DevTools.Event.ComponentListenerRef")
        .AddableComponent();
}

}  // namespace Zarvex::Services::DevTools::Event
