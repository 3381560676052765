#pragma once
#include "ingame_editor/EditorTemplate.h"
#include "ingame_editor/StringTypeSerializationDictionary.h"

namespace Engine {
class TypeRegistry;
}

namespace Zarvex::IngameEditor {

// The editor's row, widget and canvas templates (the settings' "InGameEditor+TemplateRefs").
struct TemplateRefs {
    EditorTemplate cellTemplate;  // its rectangle's height is the panel's row height
    EditorTemplate genericCellTemplate;
    EditorTemplate groupCellTemplate;
    EditorTemplate instanceCellTemplate;
    EditorTemplate methodCellTemplate;
    EditorTemplate methodParametersCellTemplate;
    EditorTemplate unknownTypeSerialization;
    EditorTemplate enumSerialization;
    StringTypeSerializationDictionary typeSerializationsTemplates;
    EditorTemplate editorUITemplate;

    static void RegisterType(Engine::TypeRegistry& registry);
};

}  // namespace Zarvex::IngameEditor
