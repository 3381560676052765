/*
 * Passes log entries from capturing threads to the console under one mutex.
 */
#include "ingame_editor/console/LogQueue.h"

#include <utility>

namespace Zarvex::IngameEditor::Console {

void LogQueue::Enqueue(std::shared_ptr<LogEntry> entry) {
    std::lock_guard<std::mutex> guard(_lock);
    _entries.push_back(std::move(entry));
}

std::vector<std::shared_ptr<LogEntry>> LogQueue::TakeAll() {
    std::vector<std::shared_ptr<LogEntry>> taken;
    std::lock_guard<std::mutex> guard(_lock);
    // Swapping the vectors keeps the lock short: no entry is copied, and writers continue with an
    // empty vector.
    taken.swap(_entries);
    return taken;
}

std::size_t LogQueue::Count() const {
    std::lock_guard<std::mutex> guard(_lock);
    return _entries.size();
}

}  // namespace Zarvex::IngameEditor::Console
