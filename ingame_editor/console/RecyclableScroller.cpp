/*
 * Feeds the console's recycling list from the log entries now displayed. UpdateRecyclableScroller
 * takes the current count, InitData copies up to that many entries into row records, and the list
 * fills its cells from those copies. A change in the log therefore reaches the rows only when they
 * are built again.
 */
#include "ingame_editor/console/RecyclableScroller.h"

#include "engine/reflection/TypeBuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RecyclingListView.h"
#include "ingame_editor/console/CellScript.h"
#include "ingame_editor/console/LogSystem.h"
#include "ingame_editor/console/LogTemplate.h"

namespace Zarvex::IngameEditor::Console {

void RecyclableScroller::RegisterType(Engine::TypeRegistry& registry) {
    if (registry.Of<RecyclableScroller>()) return;
    registry.Class<RecyclableScroller>("Zarvex.IngameEditor.Console.RecyclableScroller")
        .AddableComponent()
        .Field("recyclingList", &RecyclableScroller::recyclingList)
        .Field("logTemplate", &RecyclableScroller::logTemplate)
        .Field("cellTemplate", &RecyclableScroller::cellTemplate);
}

void RecyclableScroller::Start() {
    // dataLength is 0 until it is first set, so a start before any update gives an empty list.
    InitData();
    if (auto* list = recyclingList.Get()) {
        // The lambda captures its own copy of the template, so it does not reach back into this
        // component.
        if (!list->cellFactory && cellTemplate)
            list->cellFactory =
                [cell = cellTemplate](Engine::RectTransform* parent) -> Engine::RecyclingListCell* {
                return cell.InstantiateComponent<CellScript>(parent);
            };
        list->Initialize(this);
    }
}

void RecyclableScroller::UpdateRecyclableScroller() {
    LogSystem* console = LogSystem::GetInstance();
    // Set before InitData, which uses it as an upper limit; without a console it is 0 and the list
    // empties.
    dataLength = console ? console->GetDisplayedLogsIntCount() : 0;
    InitData();
    if (auto* list = recyclingList.Get()) {
        list->SetDataSource(this);
        list->ReloadData();
    }
}

void RecyclableScroller::InitData() {
    _templateList.clear();
    LogSystem* console = LogSystem::GetInstance();
    if (!console) return;
    const auto& containers = console->LogContainerList();
    // Both limits are needed: when Start calls this, dataLength may date from an earlier update
    // and the displayed count may have shrunk since.
    for (int i = 0; i < dataLength && i < console->GetDisplayedLogsIntCount(); ++i) {
        int index = console->displayedLogsInts[static_cast<std::size_t>(i)];
        // An index with no entry is left out and later rows move up: indexes 0, 9, 2 over four
        // entries give two rows, for entries 0 and 2.
        if (index < 0 || static_cast<std::size_t>(index) >= containers.size()) continue;
        const LogTemplateContainer& container = *containers[static_cast<std::size_t>(index)];
        LogTemplateInfo info;
        if (LogTemplate* row = logTemplate.Get()) {
            info.background = row->background;
            info.type = row->type;
        }
        info.logType = container.logType;
        info.description = container.shortDescription;
        info.id = std::to_string(container.id);
        info.backgroundActive = container.isBackgroundActive;
        _templateList.push_back(std::move(info));
    }
}

int RecyclableScroller::GetItemCount() {
    // Counts the rows built, not dataLength, since skipped indexes make the two differ.
    return static_cast<int>(_templateList.size());
}

void RecyclableScroller::SetCell(Engine::RecyclingListCell& cell, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= _templateList.size()) return;
    if (auto* logCell = dynamic_cast<CellScript*>(&cell))
        logCell->ConfigureLogCell(_templateList[static_cast<std::size_t>(index)]);
}

}  // namespace Zarvex::IngameEditor::Console
