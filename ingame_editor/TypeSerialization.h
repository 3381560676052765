#pragma once
#include <any>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Color.h"
#include "ingame_editor/ITypeSerialization.h"

namespace Engine {
class Graphic;
class Selectable;
class TypeRegistry;
}  // namespace Engine

namespace Zarvex::IngameEditor {

class InGameEditorCell;

// The value widget of a field, property or parameter row: shows the row's value, turns input
// into a value of the row's type and writes it back through the row, and refreshes itself on
// the marker's timers while it is active.
class TypeSerialization : public Engine::Component, public ITypeSerialization {
public:
    Engine::Color readOnlyBgColor{0.24705882f, 0.23921569f, 0.24705882f, 1.0f};
    Engine::Color readOnlyTextcolor{0.41568628f, 0.41568628f, 0.41568628f, 1.0f};
    Engine::Ref<InGameEditorCell> cell;

    // The controls' value events reach the widget from its first wake, or earlier when the row
    // sets it up while still inactive.
    void Awake() override { HookControls(); }
    void OnEnable() override;
    void HookControls();
    virtual void Setup() {}
    void DisplayValue(const std::any& value) override = 0;
    // Into the member (field and property rows) or the row's argument, remembered for the run
    // (parameter rows).
    void ChangeValue(const std::any& value) override;
    virtual void SetReadOnly(bool readOnly) = 0;

    Engine::Routine AutoUpdateFrames(int frames);
    Engine::Routine AutoUpdateRealTime(float delay);

    static void RegisterType(Engine::TypeRegistry& registry);

protected:
    // Subscribes the widget to its controls' value events (once).
    virtual void OnHookControls() {}

    // Usable exactly when not read-only; a read-only control takes the read-only colours on its
    // background and on its text or mark (colours are not restored when made usable again).
    void ApplyReadOnly(Engine::Selectable* control, Engine::Graphic* mark, bool readOnly) const;

private:
    bool _hooked = false;
    void Activate();
    Engine::Routine RetryActivation();
};

}  // namespace Zarvex::IngameEditor
