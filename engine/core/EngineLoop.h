#pragma once
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/IClockSource.h"
#include "engine/core/IWindow.h"
#include "engine/core/Routine.h"

namespace Engine {

class Component;
class Object;

// The frame loop, on the main thread. One frame (RunFrame):
//   1. clock step, frame times; window events; Input hooks
//   2. due timers (delays, cancel-after, next-frame yields); pending scene loads
//   3. Start of new components
//   4. fixed steps (scaled time accumulated in fixedDeltaTime steps, at most
//      Time::maxFixedStepsPerFrame): FixedUpdate, then AfterFixedStep hooks, per step
//   5. Start of components added meanwhile; PreUpdate hooks; Update; routines; LateUpdate
//   6. Render hooks, window present
//   7. routines waiting for the end of the frame; EndOfFrame hooks; Commit hooks (durable stores
//      commit what the frame wrote)
//   8. deferred destroys; main-thread queue drain; a requested quit
class EngineLoop {
public:
    // Commit runs after every EndOfFrame hook, at the end of each frame and of Shutdown.
    enum class Phase { Input, AfterFixedStep, PreUpdate, Render, EndOfFrame, Commit };
    using Hook = std::function<void()>;

    // Fresh start: marks this thread as the main thread, unloads everything left over,
    // clears timers and routines, installs the clock (a RealClockSource when null), resets time,
    // focus and quit state, then runs the before-load hooks, loads scene 0 when registered and
    // runs the after-load hooks. Hooks and the scene list are kept.
    static void Initialize(std::shared_ptr<IClockSource> clock = nullptr);
    // Unloads every scene (OnDisable/OnDestroy), stops routines, drops timers (their delays
    // cancel), aborts the HTTP requests in flight and waits for the pool's jobs, draining the
    // main-thread queue until nothing more comes, and runs the EndOfFrame hooks a last time.
    static void Shutdown();
    // At the program's end, after the last Shutdown: stops the HTTP thread and the pool's
    // workers, runs what they handed over last, then closes the main-thread queue.
    static void StopThreads();
    // Layers above the loop hand it their work in flight and their threads: at Shutdown every
    // ender runs (it answers how many items it ended) until nothing more comes; StopThreads
    // runs every stopper before the pool stops.
    static void AddWorkInFlightEnder(std::function<int()> ender);
    static void AddThreadStopper(std::function<void()> stopper);
    static bool IsInitialized();

    static void RunFrame();
    static void RunFrames(int count);
    // Frames until `done` answers true (checked after each frame) or `maxFrames` ran; returns
    // whether `done` held. Handy in tests on the simulated clock.
    static bool RunFramesUntil(const std::function<bool()>& done, int maxFrames = 100000);

    struct RunLimits {
        std::int64_t maxFrames = -1;  // -1: no limit
        double maxSeconds = -1.0;     // unscaled seconds of engine time; -1: no limit
    };
    // The program's loop: frames (paced to the target frame rate on a real clock) until a quit
    // or a limit; a limit quits like Application::Quit. Runs the quit sequence and Shutdown.
    // Returns the number of frames run.
    static std::int64_t Run(const RunLimits& limits);

    // Plain hooks for engine parts; ids are for RemoveHook. Hooks added during a phase run
    // from the next frame.
    static int AddHook(Phase phase, Hook hook);
    static void RemoveHook(int id);

    static void SetWindow(IWindow* window);  // not owned; null: headless
    static IWindow* Window();

private:
    friend class Object;
    friend class Component;
    friend class GameObject;
    friend class SceneManager;
    friend class Application;

    static void RegisterComponent(Component* component);
    static void ForgetComponent(Component* component);
    static void QueueDestroy(Object* object);
    static RoutineHandle StartRoutine(Routine routine, Component* owner);
    static void StopRoutine(const RoutineHandle& handle);
    static void StopRoutinesOf(Component* owner);
    static void RunHooks(Phase phase);
    static void TickRoutines(bool endOfFrame);
    static void ProcessDestroys();
    static void RunStarts();
};

}  // namespace Engine
