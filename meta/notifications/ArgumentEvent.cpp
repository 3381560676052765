#include "meta/notifications/ArgumentEvent.h"

#include <string>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/reflection/MethodInfo.h"
#include "engine/reflection/TypeInfo.h"
#include "engine/reflection/TypeRegistry.h"

namespace Zarvex::Notifications::Detail {

bool InvokeWithArgument(const Engine::OperationCall& call, const std::any& argument, std::type_index type) {
    Engine::GameObject* target = call.target.Get();
    if (!target) {
        Engine::Debug::LogWarning("[Event] Operation \"" + call.operation + "\" not run: its target is gone");
        return false;
    }
    for (Engine::Component* component : target->GetAllComponents()) {
        if (!component->enabled()) continue;
        const Engine::TypeInfo* info = Engine::TypeRegistry::Main().Find(std::type_index(typeid(*component)));
        const Engine::MethodInfo* method = info ? info->FindMethod(call.operation) : nullptr;
        if (!method || method->IsStatic() || method->Parameters().size() != 1 ||
            method->Parameters()[0].TypeId != type)
            continue;
        void* part = info->PartOf(*component);
        void* self = part ? info->CastTo(part, method->DeclaringType()) : nullptr;
        if (!self) continue;
        std::string error;
        if (!method->Invoke(self, {argument}, nullptr, &error)) {
            Engine::Debug::LogWarning("[Event] Operation \"" + call.operation + "\" failed: " + error);
            return false;
        }
        return true;
    }
    Engine::Debug::LogWarning("[Event] No operation \"" + call.operation + "\" on \"" + target->name() +
                              "\"");
    return false;
}

}  // namespace Zarvex::Notifications::Detail
