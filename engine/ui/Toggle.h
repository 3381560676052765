#pragma once
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace Engine {

class TypeRegistry;
class Graphic;
class ToggleGroup;

// An on/off control. A tap flips it and fires onValueChanged; a change from code through
// SetIsOnWithoutNotify fires nothing, and SetIsOn only when the value changes. In a group,
// turning one on turns the others off (and the group may forbid turning the last one off).
class Toggle : public Selectable, public IPointerClickHandler {
public:
    static void RegisterType(TypeRegistry& registry);

    UiEvent<bool> onValueChanged;
    Ref<Graphic> graphic;  // the check mark, shown while on

    bool isOn() const { return _isOn; }
    void SetIsOn(bool value);
    void SetIsOnWithoutNotify(bool value);
    ToggleGroup* group() const { return _group.Get(); }
    void SetGroup(ToggleGroup* group);

    void OnPointerClick(PointerEventData& data) override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    friend class ToggleGroup;
    // A group named by content joins once the fields are set.
    void JoinGroupAfterLoad();
    void Set(bool value, bool notify);
    void ShowGraphic();

    bool _isOn = false;
    Ref<ToggleGroup> _group;
};

}  // namespace Engine
