#pragma once
#include <functional>

#include "engine/core/Task.h"
#include "platform/firebase/FirebaseDependencyStatus.h"

namespace Platform {

// The Firebase SDK's app, simulated on the desktop: its dependency check-and-fix answers a
// scripted status after a scripted delay on the engine's clock, completing on the SDK's worker
// thread as on a device. The worker is joined by Configure, Shutdown and the engine's shutdown.
// Safe from any thread.
class FirebaseApp {
public:
    struct Settings {
        FirebaseDependencyStatus checkResult = FirebaseDependencyStatus::Available;
        // From the call to the completion; -1: it never completes.
        int checkDelayMs = 150;
    };

    // A fresh SDK with these knobs: checks still pending are dropped (their tasks cancel).
    static void Configure(Settings settings);
    static Settings CurrentSettings();

    // The check-and-fix. `continuation` runs on the worker thread with the status, before the
    // task completes; the task's awaiters resume on the main thread.
    static Engine::Task<FirebaseDependencyStatus> CheckAndFixDependenciesAsync(
        std::function<void(FirebaseDependencyStatus)> continuation = {});
    // Checks started since the last Configure.
    static int CheckCount();
    static bool IsWorkerThread();

    // Joins the worker thread; pending checks are dropped.
    static void Shutdown();
};

}  // namespace Platform
