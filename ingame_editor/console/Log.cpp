/*
 * Builds a Log by taking over the two shared pointers it is given, either possibly null.
 */
#include "ingame_editor/console/Log.h"

#include <utility>

namespace Zarvex::IngameEditor::Console {

Log::Log(std::shared_ptr<LogEntry> logEntry, std::shared_ptr<LogTemplateContainer> logTemplateContainer)
    : _logEntry(std::move(logEntry)), _logTemplateContainer(std::move(logTemplateContainer)) {}

}  // namespace Zarvex::IngameEditor::Console
