#include "foundation/json/StringBuilderPool.h"

namespace Zarvex::Json {

std::mutex& StringBuilderPool::Lock() {
    static auto* lock = new std::mutex();
    return *lock;
}

std::deque<std::string>& StringBuilderPool::Queue() {
    // Never destroyed: writers may still run while static objects are torn down at exit.
    static auto* queue = new std::deque<std::string>();
    return *queue;
}

std::string StringBuilderPool::Get() {
    std::lock_guard<std::mutex> guard(Lock());
    auto& queue = Queue();
    if (queue.empty()) return {};
    std::string builder = std::move(queue.front());
    queue.pop_front();
    return builder;
}

void StringBuilderPool::Return(std::string&& builder) {
    builder.clear();
    std::lock_guard<std::mutex> guard(Lock());
    Queue().push_back(std::move(builder));
}

}  // namespace Zarvex::Json
