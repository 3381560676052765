/*
 * Declares the group that makes toggles exclusive; a toggle enters and leaves through its own
 * SetGroup, which reaches the private members as a friend.
 */
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {

class TypeRegistry;
class Toggle;

// At most one of its toggles is on.
class ToggleGroup : public Component {
public:
    static void RegisterType(TypeRegistry& registry);

    // When false, the last toggle that is on cannot be clicked off; a group may still start with
    // none on.
    bool allowSwitchOff = false;

    int ActiveToggleCount() const;
    bool Contains(const Toggle* toggle) const;
    bool AnyTogglesOn() const { return ActiveToggleCount() > 0; }
    void SetAllTogglesOff(bool sendCallback = true);

private:
    friend class Toggle;
    void Register(Toggle* toggle);
    void Unregister(Toggle* toggle);
    void NotifyToggleOn(Toggle* on, bool sendCallback);

    // Entries can be empty until an Unregister call drops them, so the size is not a count of live
    // toggles.
    std::vector<Ref<Toggle>> _toggles;
};

}  // namespace Engine
