#pragma once
#include <deque>
#include <mutex>
#include <string>

namespace Zarvex::Json {

// Reusable text builders shared by the whole library, so writing and reading allocate no new
// builder once warm. A thread-safe first-in first-out queue without a size limit.
class StringBuilderPool {
public:
    static std::string Get();
    // Empties the builder (keeping its capacity) and queues it for reuse.
    static void Return(std::string&& builder);

private:
    static std::mutex& Lock();
    static std::deque<std::string>& Queue();
};

}  // namespace Zarvex::Json
