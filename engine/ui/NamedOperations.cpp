#include "engine/ui/NamedOperations.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/ui/IOperationTarget.h"

namespace Engine {

namespace {
NamedOperations::Resolver& TheResolver() {
    static NamedOperations::Resolver resolver;
    return resolver;
}
}  // namespace

void NamedOperations::SetResolver(Resolver resolver) {
    TheResolver() = std::move(resolver);
}

bool NamedOperations::Invoke(const OperationCall& call) {
    GameObject* target = call.target.Get();
    if (!target) {
        Debug::LogWarning("[UI] Operation \"" + call.operation + "\" not run: its target is gone");
        return false;
    }
    if (auto& resolver = TheResolver(); resolver && resolver(*target, call.operation, call.argument))
        return true;
    for (Component* c : target->GetAllComponents()) {
        auto* receiver = dynamic_cast<IOperationTarget*>(c);
        if (receiver && c->enabled() && receiver->InvokeOperation(call.operation, call.argument)) return true;
    }
    Debug::LogWarning("[UI] No operation \"" + call.operation + "\" on \"" + target->name() + "\"");
    return false;
}

}  // namespace Engine
