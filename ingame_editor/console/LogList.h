#pragma once
#include <memory>
#include <string>
#include <vector>

#include "ingame_editor/console/Log.h"

namespace Zarvex::IngameEditor::Console {

// The entries that have display data, with that data, in entry order.
class LogList {
public:
    static constexpr const char* Separator = "-------------------------------------\n";

    void AddLog(std::shared_ptr<LogEntry> entry, std::shared_ptr<LogTemplateContainer> container);
    // One pair per entry, with the container at the same position.
    void AddLog(const std::vector<std::shared_ptr<LogEntry>>& entries,
                const std::vector<std::shared_ptr<LogTemplateContainer>>& containers);

    const std::vector<Log>& GetLogList() const { return _logList; }
    const Log& GetLogList(int i) const { return _logList.at(static_cast<std::size_t>(i)); }
    void Clear() { _logList.clear(); }
    int Count() const { return static_cast<int>(_logList.size()); }
    bool Contains(const LogEntry* entry) const;
    bool Contains(const LogTemplateContainer* container) const;

    // The text form of the i-th entry; "" for an index out of range.
    std::string ToStringOneLog(int i) const;
    // Each entry's text, "\n\n" and the separator line; "" for an empty list.
    std::string ToString() const;

private:
    std::vector<Log> _logList;
};

}  // namespace Zarvex::IngameEditor::Console
