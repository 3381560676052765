#pragma once
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "ingame_editor/CellGroupInstance.h"
#include "ingame_editor/InGameEditorCell.h"

namespace Engine {
class Transform;
class TypeInfo;
}  // namespace Engine

namespace Zarvex::IngameEditor {

// A group row with its instance rows, in creation order.
class CellGroup {
public:
    Engine::Ref<InGameEditorCell> cell;
    std::optional<std::string> name;
    std::vector<std::pair<const void*, std::unique_ptr<CellGroupInstance>>> groupInstances;
    std::unique_ptr<CellGroupInstance> staticInstance;

    // The instance row of the object (the static row for none), or null.
    CellGroupInstance* GetInstanceCellFor(const EditorInstance& liveObject) const;
    CellGroupInstance* GetOrCreateInstanceCell(const EditorInstance& liveObject, const std::string& label,
                                               const Engine::TypeInfo* classType, Engine::Transform* holder);
};

}  // namespace Zarvex::IngameEditor
