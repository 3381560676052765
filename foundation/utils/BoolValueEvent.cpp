#include "foundation/utils/BoolValueEvent.h"

#include "engine/reflection/TypeBuilder.h"

namespace Zarvex::Utils {

void BoolValueEvent::AddListener(std::function<void(bool)> listener) {
    if (listener) _listeners.push_back(std::move(listener));
}

void BoolValueEvent::Invoke(bool value) const {
    auto listeners = _listeners;
    for (const auto& listener : listeners) listener(value);
}

void BoolValueEvent::RegisterType(Engine::TypeRegistry& registry) {
    if (registry.Of<BoolValueEvent>()) return;
    // No stored fields: the listeners are wired at run time.
    registry.Class<BoolValueEvent>("Zarvex.Utils.BoolValueEvent");
}

}  // namespace Zarvex::Utils
