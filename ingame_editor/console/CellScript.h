#pragma once
#include "engine/core/Ref.h"
#include "engine/ui/RecyclingListCell.h"

namespace Engine {
class Image;
class Text;
class TypeRegistry;
}  // namespace Engine

namespace Zarvex::IngameEditor::Console {

struct LogTemplateInfo;

// A cell of the console's recycling list; keeps no state between configurations.
class CellScript : public Engine::RecyclingListCell {
public:
    static void RegisterType(Engine::TypeRegistry& registry);

    Engine::Ref<Engine::Image> background;
    Engine::Ref<Engine::Image> typeLabel;
    Engine::Ref<Engine::Text> descriptionLabel;
    Engine::Ref<Engine::Text> idLabel;

    void ConfigureLogCell(const LogTemplateInfo& info);
    // The row's click: the console opens the entry this cell shows (the cell's row parts).
    void OpenDetails();
    // Icon and colour of a level; a level above 4 changes nothing.
    static void UpdateLogType(Engine::Image& image, int type);
};

}  // namespace Zarvex::IngameEditor::Console
