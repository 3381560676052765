/*
 * Holds the behaviour that value widgets share: hooking controls once, refreshing the row on
 * timers, storing edited values and recolouring read-only controls. Enabling the widget leads to
 * Activate, which retries frame by frame until the row is known and then starts the timers its
 * marker asks for. Edits travel through ChangeValue, either to the row's own SetValue or into the
 * saved method arguments.
 */
#include "ingame_editor/TypeSerialization.h"

#include "engine/core/GameObject.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "ingame_editor/ExposedParameterRepresentation.h"
#include "ingame_editor/InGameEditorCell.h"
#include "ingame_editor/InGameEditorUI.h"

namespace Zarvex::IngameEditor {

void TypeSerialization::HookControls() {
    if (_hooked) return;
    _hooked = true;
    OnHookControls();
}

void TypeSerialization::OnEnable() {
    Activate();
}

void TypeSerialization::Activate() {
    InGameEditorCell* row = cell.Get();
    if (!row) {
        // The row attaches itself right after the copy is made: look again next frame.
        StartRoutine(RetryActivation());
        return;
    }
    // Only a missing row leads to a retry; a row that has no representation or marker simply gets
    // no timers.
    if (!row->representation || !row->representation->exposeAttribute) return;
    const ParentExposeAttribute& marker = *row->representation->exposeAttribute;
    // A zero or negative interval starts no timer, and when both are positive the two routines run
    // side by side.
    if (marker.AutoUpdateFrames > 0) StartRoutine(AutoUpdateFrames(marker.AutoUpdateFrames));
    if (marker.AutoUpdateRealTime > 0) StartRoutine(AutoUpdateRealTime(marker.AutoUpdateRealTime));
}

Engine::Routine TypeSerialization::RetryActivation() {
    co_await Engine::WaitForNextFrame{};
    Activate();
}

Engine::Routine TypeSerialization::AutoUpdateFrames(int frames) {
    if (!gameObject()->activeInHierarchy()) co_return;
    do {
        co_await Engine::WaitForFrames{frames};
        // The row is looked up anew after each wait, since it may have gone in the meantime.
        if (InGameEditorCell* row = cell.Get()) row->UpdateVisualValue();
    } while (gameObject()->activeInHierarchy());
}

Engine::Routine TypeSerialization::AutoUpdateRealTime(float delay) {
    while (gameObject()->activeInHierarchy()) {
        co_await Engine::WaitForSecondsRealtime{delay};
        if (InGameEditorCell* row = cell.Get()) row->UpdateVisualValue();
    }
}

void TypeSerialization::ChangeValue(const std::any& value) {
    InGameEditorCell* row = cell.Get();
    if (!row) return;
    if (!row->isParameterRow) {
        row->SetValue(value);
        return;
    }
    // A parameter row has no member to write to, so the value is kept on the row and also saved
    // under the method's name and the row object's name, together with its runtime type.
    row->parameterValue = value;
    InGameEditorUI::SaveMethodParameters(ExposedParameterRepresentation{
        row->parentMethodName, row->gameObject()->name(), std::type_index(value.type()), value});
}

void TypeSerialization::ApplyReadOnly(Engine::Selectable* control, Engine::Graphic* mark,
                                      bool readOnly) const {
    // StringSerialization passes null for both control and mark when it has no input field.
    if (!control) return;
    control->SetInteractable(!readOnly);
    if (!readOnly) return;
    if (Engine::Graphic* background = control->targetGraphic.Get()) background->color = readOnlyBgColor;
    if (mark) mark->color = readOnlyTextcolor;
}

void TypeSerialization::RegisterType(Engine::TypeRegistry& registry) {
    registry.Class<TypeSerialization>("Zarvex.IngameEditor.TypeSerialization")
        .Component()
        .Field("readOnlyBgColor", &TypeSerialization::readOnlyBgColor)
        .Field("readOnlyTextcolor", &TypeSerialization::readOnlyTextcolor)
        .Field("cell", &TypeSerialization::cell);
}

}  // namespace Zarvex::IngameEditor
