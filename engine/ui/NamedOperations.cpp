/*
 * Runs an operation named in data on a target object. Invoke walks the target's enabled components
 * and stops at the first that answers, trying a component's registered method before its
 * IOperationTarget interface. A registered method that is missing, unsuitable or fails counts as
 * no answer, so the search goes on.
 */
#include "engine/ui/NamedOperations.h"

#include <any>
#include <typeindex>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/reflection/TypeRegistry.h"
#include "engine/ui/IOperationTarget.h"

namespace Engine {

namespace {

// The registered method of that name on the component's type (or a base), run with the
// call's argument when it takes one text; false when the type has no such method.
bool InvokeRegistered(Component& component, const std::string& operation, const std::string& argument) {
    const TypeInfo* type = TypeRegistry::Main().Find(std::type_index(typeid(component)));
    if (!type) return false;
    const MethodInfo* method = type->FindMethod(operation);
    if (!method || method->IsStatic()) return false;
    void* part = type->PartOf(component);
    // The method needs a pointer to the type that declares it, which may be a base at another
    // address within the component.
    void* self = part ? type->CastTo(part, method->DeclaringType()) : nullptr;
    if (!self) return false;
    std::vector<std::any> arguments;
    const auto& parameters = method->Parameters();
    // A method without parameters runs even when the call carries an argument, which is then
    // dropped; one parameter of another type, or several parameters, is refused.
    if (parameters.size() == 1 && parameters[0].TypeId == std::type_index(typeid(std::string)))
        arguments.emplace_back(argument);
    else if (!parameters.empty())
        return false;
    std::string error;
    if (!method->Invoke(self, arguments, nullptr, &error)) {
        Debug::LogWarning("[UI] Operation \"" + operation + "\" failed: " + error);
        return false;
    }
    return true;
}

}  // namespace

bool NamedOperations::Invoke(const OperationCall& call) {
    GameObject* target = call.target.Get();
    if (!target) {
        Debug::LogWarning("[UI] Operation \"" + call.operation + "\" not run: its target is gone");
        return false;
    }
    for (Component* c : target->GetAllComponents()) {
        if (!c->enabled()) continue;
        if (InvokeRegistered(*c, call.operation, call.argument)) return true;
        auto* receiver = dynamic_cast<IOperationTarget*>(c);
        if (receiver && receiver->InvokeOperation(call.operation, call.argument)) return true;
    }
    Debug::LogWarning("[UI] No operation \"" + call.operation + "\" on \"" + target->name() + "\"");
    return false;
}

}  // namespace Engine
