#pragma once
#include <string>

#include "engine/core/Ref.h"

namespace Engine {
class Image;
}

namespace Zarvex::IngameEditor::Console {

// What one list row shows; the row template's images ride along, a cell draws on its own.
struct LogTemplateInfo {
    Engine::Ref<Engine::Image> background;
    Engine::Ref<Engine::Image> type;
    std::string logType;
    std::string description;
    std::string id;
    bool backgroundActive = false;
};

}  // namespace Zarvex::IngameEditor::Console
