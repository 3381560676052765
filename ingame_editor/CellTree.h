#pragma once
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ingame_editor/CellGroup.h"

namespace Zarvex::IngameEditor {

// The panel's rows: groups by name, in creation order.
class CellTree {
public:
    std::vector<std::pair<std::string, std::unique_ptr<CellGroup>>> groups;

    CellGroup* GetGroup(const std::string& name) const;
    CellGroup* GetOrCreateGroup(const std::string& name, Engine::Transform* holder);
    // Instance rows of live objects in every group (not the static rows).
    std::vector<CellGroupInstance*> GetAllInstances() const;
    // In the named group, or in any group when the name is empty; none gives the static row.
    CellGroupInstance* GetInstance(const EditorInstance& liveObject,
                                   const std::optional<std::string>& group) const;
    InGameEditorCell* CreateGenericCellFor(const Engine::TypeInfo* classType,
                                           const ParentExposedRepresentation* record,
                                           const std::string& groupName, const EditorInstance& liveObject,
                                           const std::string& label, Engine::Transform* holder);
};

}  // namespace Zarvex::IngameEditor
