#pragma once
#include <functional>

namespace Engine {

// The small pool behind Tasks::Run. Started at first use; Shutdown (or process exit)
// finishes the queued jobs and joins the workers.
class ThreadPool {
public:
    static void Enqueue(std::function<void()> job);
    static void Shutdown();
    static int WorkerCount();
};

}  // namespace Engine
