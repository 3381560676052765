#pragma once
#include <any>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "ingame_editor/EditorInstance.h"
#include "ingame_editor/InGameEditorCell.h"

namespace Engine {
class MethodInfo;
class Transform;
class TypeInfo;
struct ParameterInfo;
}  // namespace Engine

namespace Zarvex::IngameEditor {

class ExposedMethodRepresentation;

// One instance row (a live object, or the group's "STATIC" row) and its member rows.
class CellGroupInstance {
public:
    Engine::Ref<InGameEditorCell> cell;
    EditorInstance instance;
    const Engine::TypeInfo* type = nullptr;
    std::vector<std::pair<const ParentExposedRepresentation*, Engine::Ref<InGameEditorCell>>> representations;

    InGameEditorCell* GetCellFor(const ParentExposedRepresentation* record) const;
    InGameEditorCell* GetOrCreateCellFor(const ParentExposedRepresentation* record,
                                         const Engine::TypeInfo* classType);

    // A member row for the record under `parent` (null when none could be made).
    static InGameEditorCell* CreateGenericCellFor(const Engine::TypeInfo* classType,
                                                  const ParentExposedRepresentation* record,
                                                  const EditorInstance& liveObject, Engine::Transform* parent,
                                                  bool favorite);
    static InGameEditorCell* CreateFieldCellFor(const Engine::TypeInfo* classType,
                                                const ParentExposedRepresentation* record,
                                                const EditorInstance& liveObject, Engine::Transform* parent,
                                                bool favorite);
    static InGameEditorCell* CreatePropertyCellFor(const Engine::TypeInfo* classType,
                                                   const ParentExposedRepresentation* record,
                                                   const EditorInstance& liveObject,
                                                   Engine::Transform* parent, bool favorite);
    static InGameEditorCell* CreateMethodCellFor(const Engine::TypeInfo* classType,
                                                 const ParentExposedRepresentation* record,
                                                 const EditorInstance& liveObject, Engine::Transform* parent,
                                                 bool favorite);
    // A new member row whose widget suits the value type (its registry name and kind).
    static InGameEditorCell* GetCellForType(const std::string& valueTypeName, bool isEnum,
                                            Engine::Transform* parent, bool isParameter);
    // Class full name + "." + method name + "(" + parameter type names joined by ", " + ")".
    static std::string CreateMethodFullName(const Engine::TypeInfo& classType, const std::string& methodName,
                                            const std::vector<Engine::ParameterInfo>& parameters);
    static std::any GetDefaultValue(std::type_index type);

private:
    static void FinishMemberRow(InGameEditorCell* row, const ParentExposedRepresentation* record);
};

}  // namespace Zarvex::IngameEditor
