#pragma once
#include <atomic>
#include <cstddef>
#include <memory>
#include <mutex>
#include <vector>

#include "ingame_editor/console/LogEntry.h"

namespace Zarvex::IngameEditor::Console {

// Captured entries waiting for the console's drain. The log listener holds the queue by shared
// pointer, so a line delivered after the console let go still lands in a live queue.
class LogQueue {
public:
    void Enqueue(std::shared_ptr<LogEntry> entry);
    // Every queued entry in arrival order; the queue is left empty.
    std::vector<std::shared_ptr<LogEntry>> TakeAll();
    std::size_t Count() const;

    // The stored count as the capturing threads see it: the provisional index of a new entry.
    int ProvisionalIndex() const { return _storedCount.load(std::memory_order_relaxed); }
    void SetStoredCount(int count) { _storedCount.store(count, std::memory_order_relaxed); }

private:
    mutable std::mutex _lock;
    std::vector<std::shared_ptr<LogEntry>> _entries;
    std::atomic<int> _storedCount{0};
};

}  // namespace Zarvex::IngameEditor::Console
