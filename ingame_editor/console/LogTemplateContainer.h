#pragma once
#include <string>

namespace Zarvex::IngameEditor::Console {

// The display data of one entry, made once per entry at a refresh.
struct LogTemplateContainer {
    std::string logType;
    std::string shortDescription;
    std::string longDescription;
    int id = 0;
    bool isBackgroundActive = false;
};

}  // namespace Zarvex::IngameEditor::Console
