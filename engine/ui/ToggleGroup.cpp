/*
 * Tracks the member toggles and turns the others off when one goes on. Toggle drives it: SetGroup
 * registers and unregisters, and Set asks for the count before a switch-off and calls
 * NotifyToggleOn after a switch-on.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/reflection/TypeBuilder.h"
#include "engine/ui/Toggle.h"

namespace Engine {

int ToggleGroup::ActiveToggleCount() const {
    return static_cast<int>(
        std::count_if(_toggles.begin(), _toggles.end(), [](const Ref<Toggle>& t) { return t && t->isOn(); }));
}

bool ToggleGroup::Contains(const Toggle* toggle) const {
    return std::any_of(_toggles.begin(), _toggles.end(),
                       [&](const Ref<Toggle>& t) { return t.Get() == toggle; });
}

void ToggleGroup::Register(Toggle* toggle) {
    if (!Contains(toggle)) _toggles.emplace_back(toggle);
}

void ToggleGroup::Unregister(Toggle* toggle) {
    // Drops emptied refs along with the given toggle.
    std::erase_if(_toggles, [&](const Ref<Toggle>& t) { return !t || t.Get() == toggle; });
}

void ToggleGroup::NotifyToggleOn(Toggle* on, bool sendCallback) {
    // Walks a copy, since a listener may register or unregister toggles and so change _toggles
    // during the loop.
    for (auto copy = _toggles; auto& t : copy)
        if (Toggle* other = t.Get(); other && other != on && other->isOn()) {
            // Written directly, not through Set, so the keep-one-on rule is not consulted for a
            // toggle that is being replaced.
            other->_isOn = false;
            other->ShowGraphic();
            if (sendCallback) other->onValueChanged.Invoke(false);
        }
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
    bool old = allowSwitchOff;
    // Without this, Set would refuse to turn off the last toggle that is on. The group's own
    // setting returns after the loop.
    allowSwitchOff = true;
    for (auto copy = _toggles; auto& t : copy)
        if (Toggle* toggle = t.Get()) toggle->Set(false, sendCallback);
    allowSwitchOff = old;
}

void ToggleGroup::RegisterType(TypeRegistry& registry) {
    registry.Class<ToggleGroup>("Engine.ToggleGroup")
        .AddableComponent()
        .Field("allowSwitchOff", &ToggleGroup::allowSwitchOff);
}

}  // namespace Engine
