#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/IRecyclingListDataSource.h"
#include "ingame_editor/EditorTemplate.h"
#include "ingame_editor/console/LogTemplateInfo.h"

namespace Engine {
class RecyclingListView;
class TypeRegistry;
}  // namespace Engine

namespace Zarvex::IngameEditor::Console {

class LogTemplate;

// The data source of the console's recycling list: item i is the i-th shown entry, oldest first.
class RecyclableScroller : public Engine::Component, public Engine::IRecyclingListDataSource {
public:
    static void RegisterType(Engine::TypeRegistry& registry);

    Engine::Ref<Engine::RecyclingListView> recyclingList;
    Engine::Ref<LogTemplate> logTemplate;
    // The list's cell (a CellScript), copied as the list needs cells; a list with its own
    // factory keeps it.
    EditorTemplate cellTemplate;
    int dataLength = 0;

    void UpdateRecyclableScroller();
    void InitData();
    int GetItemCount() override;
    // An index outside the items is ignored.
    void SetCell(Engine::RecyclingListCell& cell, int index) override;

    const std::vector<LogTemplateInfo>& TemplateList() const { return _templateList; }

    void Start() override;

private:
    std::vector<LogTemplateInfo> _templateList;
};

}  // namespace Zarvex::IngameEditor::Console
