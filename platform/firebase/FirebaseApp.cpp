/*
 * Answers a dependency check with a scripted status after a scripted delay. A check copies its
 * settings under the lock, waits in the engine's timer queue, then runs the continuation and
 * completes its task on the worker thread. Configure and Shutdown raise a generation number, so a
 * timer set before them finds a mismatch and posts nothing.
 */
#include "platform/firebase/FirebaseApp.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/core/EngineLoop.h"
#include "engine/core/TaskCompletionSource.h"
#include "engine/core/Time.h"
#include "engine/core/TimerQueue.h"
#include "platform/SdkWorkerThread.h"

namespace Platform {
namespace {

struct State {
    std::mutex lock;
    FirebaseApp::Settings settings;
    int checks = 0;
    // Renewed by Configure and Shutdown: checks scheduled before are dropped when due.
    std::int64_t generation = 0;
    bool hooked = false;
    // Checks scripted never to complete stay pending until the next Configure or Shutdown.
    std::vector<Engine::TaskCompletionSource<FirebaseDependencyStatus>> never;
    SdkWorkerThread worker;
};

State& S() {
    static State* state = new State();  // outlives the statics of other files that may call late
    return *state;
}

void HookShutdown() {
    Engine::EngineLoop::AddWorkInFlightEnder([] {
        FirebaseApp::Shutdown();
        return 0;
    });
    Engine::EngineLoop::AddThreadStopper([] { FirebaseApp::Shutdown(); });
}

}  // namespace

void FirebaseApp::Configure(Settings settings) {
    // Runs before the lock is taken, because Shutdown locks the same non-recursive mutex.
    Shutdown();
    State& s = S();
    std::lock_guard lock(s.lock);
    s.settings = settings;
    s.checks = 0;
}

FirebaseApp::Settings FirebaseApp::CurrentSettings() {
    State& s = S();
    std::lock_guard lock(s.lock);
    return s.settings;
}

Engine::Task<FirebaseDependencyStatus> FirebaseApp::CheckAndFixDependenciesAsync(
    std::function<void(FirebaseDependencyStatus)> continuation) {
    State& s = S();
    Engine::TaskCompletionSource<FirebaseDependencyStatus> completion;
    Engine::Task<FirebaseDependencyStatus> task = completion.GetTask();
    bool hook = false;
    int delay;
    FirebaseDependencyStatus result;
    std::int64_t generation;
    {
        // Everything the check needs is copied in one locked step, so a later Configure cannot
        // change its status or delay halfway.
        std::lock_guard lock(s.lock);
        ++s.checks;
        // The flag is never cleared, so the engine hooks are added once per process, by the first
        // check.
        hook = !s.hooked;
        s.hooked = true;
        delay = s.settings.checkDelayMs;
        result = s.settings.checkResult;
        generation = s.generation;
        // No timer will complete this task, so its completion is parked where Shutdown can find
        // and cancel it.
        if (delay < 0) s.never.push_back(completion);
    }
    if (hook) HookShutdown();
    if (delay < 0) return task;
    Engine::TimerQueue::ScheduleAfterMilliseconds(
        std::max(0, delay), [generation, result, completion, continuation = std::move(continuation)]() {
            State& state = S();
            {
                std::lock_guard lock(state.lock);
                // For example, a check started at generation 3 stops here if a Configure has since
                // made it 4, and its continuation does not run.
                if (generation != state.generation) return;
            }
            auto job = [result, completion, continuation] {
                if (continuation) continuation(result);
                completion.TrySetResult(result);
            };
            if (Engine::Time::Clock().IsSimulated())
                state.worker.PostAndWait(std::move(job));
            else
                state.worker.Post(std::move(job));
        });
    return task;
}

int FirebaseApp::CheckCount() {
    State& s = S();
    std::lock_guard lock(s.lock);
    return s.checks;
}

bool FirebaseApp::IsWorkerThread() {
    return S().worker.IsCurrent();
}

void FirebaseApp::Shutdown() {
    State& s = S();
    std::vector<Engine::TaskCompletionSource<FirebaseDependencyStatus>> never;
    {
        std::lock_guard lock(s.lock);
        ++s.generation;
        never.swap(s.never);
    }
    // Joined without the lock, since a continuation still running may call back into this class
    // and need it. Settings and the check count are kept.
    s.worker.Join();
    for (const auto& completion : never) completion.TrySetCanceled();
}

}  // namespace Platform
