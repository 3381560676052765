#pragma once
#include "ingame_editor/EditorButtonPosition.h"

namespace Zarvex::IngameEditor {

// The open button's options (registered as "InGameEditor+OpenEditorButtonVariables").
struct OpenEditorButtonVariables {
    bool enabled = true;
    EditorButtonPosition position = EditorButtonPosition::TopCenter;
    bool isInvisible = true;  // present and clickable, but fully transparent
};

}  // namespace Zarvex::IngameEditor
