#pragma once
#include <any>
#include <functional>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/reflection/ValueTraits.h"
#include "engine/ui/OperationCall.h"

namespace Zarvex::Notifications {

namespace Detail {
// Runs each bound call: the registered operation of the call's name that takes one argument of
// `type` on the first enabled component of the target that has one, else the call as any other
// bound call (which reports a missing target or operation).
void InvokeBoundCalls(const std::vector<Engine::OperationCall>& calls, const std::any& argument,
                      std::type_index type);
}  // namespace Detail

// A scene event with one argument: the operations bound in scene data (each called with the
// event's argument, in bound order), then the listeners added in code. Raising an empty one
// does nothing. Main thread only.
template <class Arg>
class ArgumentEvent {
public:
    using Listener = std::function<void(const Arg&)>;

    std::vector<Engine::OperationCall> persistentCalls;

    int AddListener(Listener listener) {
        _listeners.emplace_back(++_nextId, std::move(listener));
        return _nextId;
    }
    void RemoveListener(int id) {
        std::erase_if(_listeners, [id](const auto& entry) { return entry.first == id; });
    }
    void RemoveAllListeners() { _listeners.clear(); }

    void Invoke(const Arg& argument) {
        Detail::InvokeBoundCalls(std::vector<Engine::OperationCall>(persistentCalls), std::any(argument),
                                 std::type_index(typeid(Arg)));
        auto copy = _listeners;
        for (auto& [id, listener] : copy)
            if (listener) listener(argument);
    }

private:
    std::vector<std::pair<int, Listener>> _listeners;
    int _nextId = 0;
};

// In content an event is the list of its bound calls.
template <class Event>
struct ArgumentEventTraits {
    using Calls = std::vector<Engine::OperationCall>;
    static constexpr Engine::ValueKind Kind = Engine::ValueKind::List;
    static std::string TypeName(const Engine::TypeRegistry& registry) {
        return Engine::ValueTraits<Calls>::TypeName(registry);
    }
    static const Engine::TypeInfo* ValueType(const Engine::TypeRegistry& registry) {
        return Engine::ValueTraits<Calls>::ValueType(registry);
    }
    static Engine::OrderedJson ToJson(const Event& value, const Engine::TypeRegistry& registry) {
        return Engine::ValueTraits<Calls>::ToJson(value.persistentCalls, registry);
    }
    static bool FromJson(Event& out, const Engine::OrderedJson& json, Engine::ReadContext& context) {
        return Engine::ValueTraits<Calls>::FromJson(out.persistentCalls, json, context);
    }
};

}  // namespace Zarvex::Notifications
