/*
 * Stores one log message and formats it as text. The type stays a number; TypeName turns it into
 * the name that the console's filters and colours compare against.
 */
#include "ingame_editor/console/LogEntry.h"

#include <utility>

namespace Zarvex::IngameEditor::Console {

LogEntry::LogEntry(int logType, std::string logDescription, std::string time)
    : _logType(logType), _logDescription(std::move(logDescription)), _time(std::move(time)) {}

LogEntry::LogEntry(int logType, std::string logDescription, std::string logShortDescription, int index,
                   std::string time)
    : _logType(logType),
      _logDescription(std::move(logDescription)),
      _logShortDescription(std::move(logShortDescription)),
      _index(index),
      _time(std::move(time)) {}

std::string LogEntry::TypeName(int logType) {
    switch (logType) {
        case 0:
            return "Error";
        case 1:
            return "Assert";
        case 2:
            return "Warning";
        case 3:
            return "Log";
        case 4:
            return "Exception";
        default:
            return std::to_string(logType);
    }
}

std::string LogEntry::ToString() const {
    // Only this text says "Info"; TypeName keeps "Log". Type 3 with index 7 gives "<time> - [7] -
    // Type: Info", then the description on the next line.
    std::string type = _logType == 3 ? "Info" : TypeName(_logType);
    return _time + " - [" + std::to_string(_index) + "] - Type: " + type + "\n" + _logDescription;
}

}  // namespace Zarvex::IngameEditor::Console
