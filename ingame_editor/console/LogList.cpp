/*
 * Keeps log entries paired with their display data and writes them out as text. Pairs are appended
 * in call order, and both text methods pass over a null entry.
 */
#include "ingame_editor/console/LogList.h"

#include <algorithm>

namespace Zarvex::IngameEditor::Console {

void LogList::AddLog(std::shared_ptr<LogEntry> entry, std::shared_ptr<LogTemplateContainer> container) {
    _logList.emplace_back(std::move(entry), std::move(container));
}

void LogList::AddLog(const std::vector<std::shared_ptr<LogEntry>>& entries,
                     const std::vector<std::shared_ptr<LogTemplateContainer>>& containers) {
    // The entries set the length: with three entries and two containers the third pair gets a null
    // container, and surplus containers are ignored.
    for (std::size_t i = 0; i < entries.size(); ++i)
        _logList.emplace_back(entries[i], i < containers.size() ? containers[i] : nullptr);
}

bool LogList::Contains(const LogEntry* entry) const {
    // Compares addresses, so an equal text in another entry does not count.
    return std::any_of(_logList.begin(), _logList.end(),
                       [entry](const Log& log) { return log.GetLogEntry().get() == entry; });
}

bool LogList::Contains(const LogTemplateContainer* container) const {
    return std::any_of(_logList.begin(), _logList.end(), [container](const Log& log) {
        return log.GetLogTemplateContainer().get() == container;
    });
}

std::string LogList::ToStringOneLog(int i) const {
    // The range is tested first, since the element is read in the same condition.
    if (i < 0 || i >= Count() || !_logList[static_cast<std::size_t>(i)].GetLogEntry()) return {};
    return _logList[static_cast<std::size_t>(i)].GetLogEntry()->ToString();
}

std::string LogList::ToString() const {
    std::string text;
    for (const Log& log : _logList) {
        if (!log.GetLogEntry()) continue;
        text += log.GetLogEntry()->ToString();
        text += "\n\n";
        text += Separator;
    }
    return text;
}

}  // namespace Zarvex::IngameEditor::Console
