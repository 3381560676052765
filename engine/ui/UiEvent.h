#pragma once
#include <functional>
#include <utility>
#include <vector>

#include "engine/reflection/ValueTraits.h"
#include "engine/ui/NamedOperations.h"
#include "engine/ui/OperationCall.h"

namespace Engine {

// A control's event: listeners added in code, plus the persistent calls bound in content
// data (named operations, run before the code listeners in their bound order). Listeners may
// add or remove listeners while it runs; the changes apply from the next Invoke.
template <class... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;

    std::vector<OperationCall> persistentCalls;

    int AddListener(Listener listener) {
        int id = ++_nextId;
        _listeners.emplace_back(id, std::move(listener));
        return id;
    }
    void RemoveListener(int id) {
        std::erase_if(_listeners, [id](const auto& entry) { return entry.first == id; });
    }
    void RemoveAllListeners() { _listeners.clear(); }
    int listenerCount() const { return static_cast<int>(_listeners.size()); }

    void Invoke(Args... args) {
        for (const auto& call : std::vector<OperationCall>(persistentCalls)) NamedOperations::Invoke(call);
        auto copy = _listeners;
        for (auto& [id, listener] : copy)
            if (listener) listener(args...);
    }

private:
    std::vector<std::pair<int, Listener>> _listeners;
    int _nextId = 0;
};

// A control's event in content: the list of its persistent calls.
template <class... Args>
struct ValueTraits<UiEvent<Args...>> {
    using Calls = std::vector<OperationCall>;
    static constexpr ValueKind Kind = ValueKind::List;
    static std::string TypeName(const TypeRegistry& registry) {
        return ValueTraits<Calls>::TypeName(registry);
    }
    static const TypeInfo* ValueType(const TypeRegistry& registry) {
        return ValueTraits<Calls>::ValueType(registry);
    }
    static OrderedJson ToJson(const UiEvent<Args...>& value, const TypeRegistry& registry) {
        return ValueTraits<Calls>::ToJson(value.persistentCalls, registry);
    }
    static bool FromJson(UiEvent<Args...>& out, const OrderedJson& json, ReadContext& context) {
        return ValueTraits<Calls>::FromJson(out.persistentCalls, json, context);
    }
};

}  // namespace Engine
