/*
 * Pairs a captured entry with the container that holds its display data. Both are held by shared
 * pointer, so a copied Log refers to the same two objects, and replacing a pointer in one copy
 * leaves the other copy as it was.
 */
#pragma once
#include <memory>

#include "ingame_editor/console/LogEntry.h"
#include "ingame_editor/console/LogTemplateContainer.h"

namespace Zarvex::IngameEditor::Console {

// An entry with its display data.
class Log {
public:
    Log(std::shared_ptr<LogEntry> logEntry, std::shared_ptr<LogTemplateContainer> logTemplateContainer);

    const std::shared_ptr<LogEntry>& GetLogEntry() const { return _logEntry; }
    void SetLogEntry(std::shared_ptr<LogEntry> value) { _logEntry = std::move(value); }
    const std::shared_ptr<LogTemplateContainer>& GetLogTemplateContainer() const {
        return _logTemplateContainer;
    }
    void SetLogTemplateContainer(std::shared_ptr<LogTemplateContainer> value) {
        _logTemplateContainer = std::move(value);
    }

private:
    std::shared_ptr<LogEntry> _logEntry;
    std::shared_ptr<LogTemplateContainer> _logTemplateContainer;
};

}  // namespace Zarvex::IngameEditor::Console
