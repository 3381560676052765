/*
 * Holds the panel's rows as a tree of groups, instances and members, and creates missing levels on
 * demand. CreateGenericCellFor walks down from the top, since each level's row supplies the holder
 * for the next, and a second call with the same arguments reuses the group and instance entries.
 */
#include "ingame_editor/CellTree.h"

#include "engine/core/GameObject.h"
#include "ingame_editor/InGameEditor.h"

namespace Zarvex::IngameEditor {

CellGroup* CellTree::GetGroup(const std::string& name) const {
    for (const auto& [key, group] : groups)
        if (key == name) return group.get();
    return nullptr;
}

CellGroup* CellTree::GetOrCreateGroup(const std::string& name, Engine::Transform* holder) {
    if (CellGroup* existing = GetGroup(name)) return existing;
    auto group = std::make_unique<CellGroup>();
    group->name = name;
    InGameEditorCell* row =
        InGameEditor::Instance()->templateRefs.groupCellTemplate.InstantiateComponent<InGameEditorCell>(
            holder);
    if (row) {
        row->SubscribeToServices();
        row->SetupGroupCell(name);
    }
    // The group is stored even when its row could not be made; its cell is then null, and the
    // instance rows below get a null holder.
    group->cell = row;
    CellGroup* raw = group.get();
    groups.emplace_back(name, std::move(group));
    return raw;
}

std::vector<CellGroupInstance*> CellTree::GetAllInstances() const {
    std::vector<CellGroupInstance*> all;
    for (const auto& [name, group] : groups)
        for (const auto& [key, entry] : group->groupInstances) all.push_back(entry.get());
    return all;
}

CellGroupInstance* CellTree::GetInstance(const EditorInstance& liveObject,
                                         const std::optional<std::string>& group) const {
    // A missing or empty name searches the groups in creation order and the first match wins. If
    // groups A and B both hold the object, the entry from A is returned. A name that is given but
    // unknown yields null, with no search elsewhere.
    if (group && !group->empty()) {
        CellGroup* named = GetGroup(*group);
        return named ? named->GetInstanceCellFor(liveObject) : nullptr;
    }
    for (const auto& [name, entry] : groups)
        if (CellGroupInstance* found = entry->GetInstanceCellFor(liveObject)) return found;
    return nullptr;
}

InGameEditorCell* CellTree::CreateGenericCellFor(const Engine::TypeInfo* classType,
                                                 const ParentExposedRepresentation* record,
                                                 const std::string& groupName,
                                                 const EditorInstance& liveObject, const std::string& label,
                                                 Engine::Transform* holder) {
    CellGroup* group = GetOrCreateGroup(groupName, holder);
    Engine::Transform* groupChildren = nullptr;
    if (InGameEditorCell* groupRow = group->cell.Get())
        if (Engine::GameObject* sub = groupRow->refs.cellSubContentHolder.Get())
            groupChildren = sub->transform();
    // The label and class type matter only when the instance entry is new; an existing entry keeps
    // what it was created with.
    CellGroupInstance* entry = group->GetOrCreateInstanceCell(liveObject, label, classType, groupChildren);
    return entry->GetOrCreateCellFor(record, classType);
}

}  // namespace Zarvex::IngameEditor
