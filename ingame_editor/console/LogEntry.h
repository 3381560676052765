#pragma once
#include <string>

namespace Zarvex::IngameEditor::Console {

// One captured log message. Entries are held by shared pointer and compare by identity.
class LogEntry {
public:
    LogEntry(int logType, std::string logDescription, std::string time);
    LogEntry(int logType, std::string logDescription, std::string logShortDescription, int index,
             std::string time);
    virtual ~LogEntry() = default;

    int GetLogType() const { return _logType; }
    void SetLogType(int value) { _logType = value; }
    const std::string& GetLogDescription() const { return _logDescription; }
    void SetLogDescription(std::string value) { _logDescription = std::move(value); }
    const std::string& GetLogShortDescription() const { return _logShortDescription; }
    void SetLogShortDescription(std::string value) { _logShortDescription = std::move(value); }
    int GetIndex() const { return _index; }
    void SetIndex(int value) { _index = value; }
    const std::string& GetTime() const { return _time; }
    void SetTime(std::string value) { _time = std::move(value); }

    // time + " - [" + index + "] - Type: " + type + "\n" + description; a plain log says "Info".
    virtual std::string ToString() const;

    // The name of a log type: "Error", "Assert", "Warning", "Log", "Exception", else its number.
    static std::string TypeName(int logType);

private:
    int _logType = 0;
    std::string _logDescription;
    std::string _logShortDescription;
    int _index = 0;
    std::string _time;
};

}  // namespace Zarvex::IngameEditor::Console
