#pragma once
#include <functional>
#include <vector>

namespace Engine {
class TypeRegistry;
}

namespace Zarvex::Utils {

// An event with one bool argument that a component holds as a field; its listeners run in the order
// they were added.
class BoolValueEvent {
public:
    void AddListener(std::function<void(bool)> listener);
    void RemoveAllListeners() { _listeners.clear(); }
    int ListenerCount() const { return static_cast<int>(_listeners.size()); }

    // Listeners added while it runs wait for the next call.
    void Invoke(bool value) const;

    static void RegisterType(Engine::TypeRegistry& registry);

private:
    std::vector<std::function<void(bool)>> _listeners;
};

}  // namespace Zarvex::Utils
