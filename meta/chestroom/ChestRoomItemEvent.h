#pragma once
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/reflection/ValueTraits.h"
#include "engine/ui/OperationCall.h"

namespace Zarvex::ChestRoom {

class ChestRoomItem;

// A scene event carrying the content of a chest. A call bound in scene data reaches the named
// operation taking the content when the target's type registers one (ChestRoomWrapper.ChestOpened),
// else the operation as any other bound call; code listeners follow, in the order they were added.
class ChestRoomItemEvent {
public:
    using ItemPtr = std::shared_ptr<ChestRoomItem>;
    using Listener = std::function<void(const ItemPtr&)>;

    std::vector<Engine::OperationCall> persistentCalls;

    int AddListener(Listener listener) {
        _listeners.emplace_back(++_nextId, std::move(listener));
        return _nextId;
    }
    void RemoveListener(int id) {
        std::erase_if(_listeners, [id](const auto& entry) { return entry.first == id; });
    }
    int listenerCount() const { return static_cast<int>(_listeners.size()); }

    void Invoke(const ItemPtr& item);

private:
    std::vector<std::pair<int, Listener>> _listeners;
    int _nextId = 0;
};

}  // namespace Zarvex::ChestRoom

namespace Engine {
// In content: the list of its bound calls, as any control's event.
template <>
struct ValueTraits<Zarvex::ChestRoom::ChestRoomItemEvent> {
    using Calls = std::vector<OperationCall>;
    static constexpr ValueKind Kind = ValueKind::List;
    static std::string TypeName(const TypeRegistry& registry) {
        return ValueTraits<Calls>::TypeName(registry);
    }
    static const TypeInfo* ValueType(const TypeRegistry& registry) {
        return ValueTraits<Calls>::ValueType(registry);
    }
    static OrderedJson ToJson(const Zarvex::ChestRoom::ChestRoomItemEvent& value,
                              const TypeRegistry& registry) {
        return ValueTraits<Calls>::ToJson(value.persistentCalls, registry);
    }
    static bool FromJson(Zarvex::ChestRoom::ChestRoomItemEvent& out, const OrderedJson& json,
                         ReadContext& context) {
        return ValueTraits<Calls>::FromJson(out.persistentCalls, json, context);
    }
};
}  // namespace Engine
