/*
 * Runs operations bound in scene data with an event's argument. Each call first looks for a
 * matching one-argument method on its target's components, and goes to NamedOperations when none
 * takes it.
 */
#include "meta/notifications/ArgumentEvent.h"

#include <string>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/reflection/MethodInfo.h"
#include "engine/reflection/TypeInfo.h"
#include "engine/reflection/TypeRegistry.h"
#include "engine/ui/NamedOperations.h"

namespace Zarvex::Notifications::Detail {

namespace {
// False when the target is gone or none of its components takes the argument.
bool InvokeWithArgument(const Engine::OperationCall& call, const std::any& argument, std::type_index type) {
    Engine::GameObject* target = call.target.Get();
    if (!target) return false;
    for (Engine::Component* component : target->GetAllComponents()) {
        if (!component->enabled()) continue;
        const Engine::TypeInfo* info = Engine::TypeRegistry::Main().Find(std::type_index(typeid(*component)));
        const Engine::MethodInfo* method = info ? info->FindMethod(call.operation) : nullptr;
        // The parameter's type must equal the event's type; nothing is converted, so an int event
        // doesn't match a method taking double.
        if (!method || method->IsStatic() || method->Parameters().size() != 1 ||
            method->Parameters()[0].TypeId != type)
            continue;
        // The method may be declared in a base type, so the pointer is converted to the declaring
        // type before the call.
        void* part = info->PartOf(*component);
        void* self = part ? info->CastTo(part, method->DeclaringType()) : nullptr;
        if (!self) continue;
        std::string error;
        if (!method->Invoke(self, {argument}, nullptr, &error))
            Engine::Debug::LogWarning("[UI] Operation \"" + call.operation + "\" failed: " + error);
        // A failed call also returns true: the method was found, and false would send the same
        // operation to NamedOperations as well.
        return true;
    }
    return false;
}
}  // namespace

void InvokeBoundCalls(const std::vector<Engine::OperationCall>& calls, const std::any& argument,
                      std::type_index type) {
    for (const auto& call : calls)
        if (!InvokeWithArgument(call, argument, type)) Engine::NamedOperations::Invoke(call);
}

}  // namespace Zarvex::Notifications::Detail
