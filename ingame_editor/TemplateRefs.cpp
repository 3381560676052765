/*
 * Registers the editor's template set with the reflection registry, one field for each data member
 * of the struct. The registered name has the nested form "InGameEditor+TemplateRefs", although the
 * C++ struct stands directly in the namespace. The per-type widget templates form a single field
 * here, whose keys and values StringTypeSerializationDictionary registers itself.
 */
#include "ingame_editor/TemplateRefs.h"

#include "engine/reflection/TypeBuilder.h"

namespace Zarvex::IngameEditor {

void TemplateRefs::RegisterType(Engine::TypeRegistry& registry) {
    registry.Class<TemplateRefs>("Zarvex.IngameEditor.InGameEditor+TemplateRefs")
        .Field("cellTemplate", &TemplateRefs::cellTemplate)
        .Field("genericCellTemplate", &TemplateRefs::genericCellTemplate)
        .Field("groupCellTemplate", &TemplateRefs::groupCellTemplate)
        .Field("instanceCellTemplate", &TemplateRefs::instanceCellTemplate)
        .Field("methodCellTemplate", &TemplateRefs::methodCellTemplate)
        .Field("methodParametersCellTemplate", &TemplateRefs::methodParametersCellTemplate)
        .Field("unknownTypeSerialization", &TemplateRefs::unknownTypeSerialization)
        .Field("enumSerialization", &TemplateRefs::enumSerialization)
        .Field("typeSerializationsTemplates", &TemplateRefs::typeSerializationsTemplates)
        .Field("editorUITemplate", &TemplateRefs::editorUITemplate);
}

}  // namespace Zarvex::IngameEditor
