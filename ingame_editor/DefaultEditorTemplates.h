#pragma once
#include "ingame_editor/TemplateRefs.h"

namespace Zarvex::IngameEditor {

// The editor's templates built in code over the engine's interface components: rows, the value
// widgets of every mapped type (keyed by the registry's type names) and the editor canvas.
class DefaultEditorTemplates {
public:
    static constexpr float RowHeight = 80.0f;

    static TemplateRefs Make();
};

}  // namespace Zarvex::IngameEditor
