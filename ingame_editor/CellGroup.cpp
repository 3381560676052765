/*
 * Finds or creates the instance rows of one group. Live objects are matched by their identity
 * pointer in a linear search, while an instance that is none maps to the single static entry.
 */
#include "ingame_editor/CellGroup.h"

#include "engine/core/GameObject.h"
#include "ingame_editor/InGameEditor.h"

namespace Zarvex::IngameEditor {

CellGroupInstance* CellGroup::GetInstanceCellFor(const EditorInstance& liveObject) const {
    if (liveObject.IsNone()) return staticInstance.get();
    for (const auto& [key, entry] : groupInstances)
        if (key == liveObject.Identity()) return entry.get();
    return nullptr;
}

CellGroupInstance* CellGroup::GetOrCreateInstanceCell(const EditorInstance& liveObject,
                                                      const std::string& label,
                                                      const Engine::TypeInfo* classType,
                                                      Engine::Transform* holder) {
    if (CellGroupInstance* existing = GetInstanceCellFor(liveObject)) return existing;
    auto entry = std::make_unique<CellGroupInstance>();
    entry->instance = liveObject;
    entry->type = classType;
    InGameEditorCell* row =
        InGameEditor::Instance()->templateRefs.instanceCellTemplate.InstantiateComponent<InGameEditorCell>(
            holder);
    // Without a row the entry is still stored with a null cell, so later calls return that entry
    // and do not try the template again.
    if (row) {
        row->SubscribeToServices();
        row->SetupInstanceCell(name, liveObject, label);
        row->SetChildrenVisibility(false, false);
    }
    entry->cell = row;
    // The pointer is taken before the move empties entry; it stays valid when the vector grows,
    // because the entry itself lives on the heap.
    CellGroupInstance* raw = entry.get();
    if (liveObject.IsNone())
        staticInstance = std::move(entry);
    else
        groupInstances.emplace_back(liveObject.Identity(), std::move(entry));
    return raw;
}

}  // namespace Zarvex::IngameEditor
