/*
 * Keeps a toggle's state, its check mark and its group in step. Clicks and both setters end in
 * Set, which lets the group refuse a switch-off, redraws the mark, has the group turn the others
 * off and fires its own event last. Joining a group, from code or after loading, goes through
 * SetGroup.
 */
#include "engine/ui/Toggle.h"

#include "engine/core/GameObject.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/ToggleGroup.h"

namespace Engine {

void Toggle::SetIsOn(bool value) {
    Set(value, true);
}
void Toggle::SetIsOnWithoutNotify(bool value) {
    Set(value, false);
}

void Toggle::Set(bool value, bool notify) {
    if (_isOn == value) return;
    ToggleGroup* g = _group.Get();
    // With one toggle on and allowSwitchOff false, turning it off finds a count of 1 and returns
    // without an event; with two on, the count of 2 lets one go.
    if (!value && g && !g->allowSwitchOff && g->ActiveToggleCount() <= 1 && g->Contains(this)) {
        return;  // the group keeps one on
    }
    // The state changes before listeners run, so callbacks of the toggles being turned off already
    // see this one on.
    _isOn = value;
    ShowGraphic();
    if (value && g) g->NotifyToggleOn(this, notify);
    if (notify) onValueChanged.Invoke(_isOn);
}

void Toggle::ShowGraphic() {
    if (Graphic* mark = graphic.Get()) mark->color.a = _isOn ? 1.0f : 0.0f;
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (ToggleGroup* old = _group.Get()) old->Unregister(this);
    _group = group;
    if (group) {
        group->Register(this);
        if (_isOn) group->NotifyToggleOn(this, true);
    }
}

void Toggle::JoinGroupAfterLoad() {
    ToggleGroup* group = _group.Get();
    if (group && !group->Contains(this)) {
        // Loading fills _group without calling Register. Clearing it first keeps SetGroup from
        // treating the same group as an old one to leave.
        _group = nullptr;
        SetGroup(group);
    }
}

void Toggle::OnPointerClick(PointerEventData& data) {
    if (data.button != 0 || !isActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!_isOn);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    ShowGraphic();
}

void Toggle::OnDestroy() {
    if (ToggleGroup* g = _group.Get()) g->Unregister(this);
}

void Toggle::RegisterType(TypeRegistry& registry) {
    constexpr auto Hidden = MemberFlags::NonPublic | MemberFlags::Serialized;

    registry.Class<Toggle>("Engine.Toggle")
        .AddableComponent()
        .Base<Selectable>()
        .Field("isOn", &Toggle::_isOn, Hidden)
        .Field("graphic", &Toggle::graphic)
        .Field("group", &Toggle::_group, Hidden)
        .Field("onValueChanged", &Toggle::onValueChanged)
        .OnAfterDeserialize(&Toggle::JoinGroupAfterLoad);
}

}  // namespace Engine
