/*
 * Raises an event that carries a chest's content. Calls bound in scene data run first: each looks
 * on its target for an operation taking the content, and falls back to the ordinary named
 * operation when there is none. Code listeners run after them.
 */
#include "meta/chestroom/ChestRoomItemEvent.h"

#include <any>
#include <string>
#include <typeindex>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/reflection/TypeRegistry.h"
#include "engine/ui/NamedOperations.h"

namespace Zarvex::ChestRoom {

namespace {

// The target's first enabled component whose type registers the operation with one content
// parameter runs it; false when none does.
bool InvokeWithItem(const Engine::OperationCall& call, const ChestRoomItemEvent::ItemPtr& item) {
    // With the target gone, false sends the call on to the ordinary named operation.
    Engine::GameObject* target = call.target.Get();
    if (!target) return false;
    for (Engine::Component* component : target->GetAllComponents()) {
        if (!component->enabled()) continue;
        const Engine::TypeInfo* type = Engine::TypeRegistry::Main().Find(std::type_index(typeid(*component)));
        const Engine::MethodInfo* method = type ? type->FindMethod(call.operation) : nullptr;
        // The parameter type must be exactly ItemPtr; an operation taking a raw pointer or a
        // handle to a derived class does not match.
        if (!method || method->IsStatic() || method->Parameters().size() != 1 ||
            method->Parameters()[0].TypeId != std::type_index(typeid(ChestRoomItemEvent::ItemPtr)))
            continue;
        // The operation may be declared in a base class, so the pointer is cast to the declaring
        // type before the call.
        void* part = type->PartOf(*component);
        void* self = part ? type->CastTo(part, method->DeclaringType()) : nullptr;
        if (!self) continue;
        std::string error;
        if (!method->Invoke(self, {std::any(item)}, nullptr, &error))
            Engine::Debug::LogWarning("[UI] Operation \"" + call.operation + "\" failed: " + error);
        // True even when the operation failed: it was found, so neither another component nor the
        // fallback runs as well.
        return true;
    }
    return false;
}

}  // namespace

void ChestRoomItemEvent::Invoke(const ItemPtr& item) {
    // Runs over a copy, because an operation may change the bound calls while they run.
    for (const auto& call : std::vector<Engine::OperationCall>(persistentCalls))
        if (!InvokeWithItem(call, item)) Engine::NamedOperations::Invoke(call);
    // A copy too: a listener added during the loop is first called by the next Invoke, and one
    // removed during it is still called this time.
    auto copy = _listeners;
    for (auto& [id, listener] : copy)
        if (listener) listener(item);
}

}  // namespace Zarvex::ChestRoom
