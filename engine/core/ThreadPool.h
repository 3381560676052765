#pragma once
#include <functional>

namespace Engine {

// The small pool behind Tasks::Run. Started at first use; Shutdown finishes the queued jobs
// and joins the workers (a later job starts them again). At process exit the workers are
// joined before the statics they touch are destroyed, and jobs queued after that are dropped.
class ThreadPool {
public:
    static void Enqueue(std::function<void()> job);
    static void Shutdown();
    // Waits until no job is queued or running (jobs never wait for the main thread).
    static void WaitIdle();
    static int WorkerCount();
};

}  // namespace Engine
