/*
 * Runs the engine frame by frame, with everything it tracks in the single g_loop: components,
 * pending starts and destroys, routines, hooks and the window. RunFrame walks the live components
 * by index and calls their updates through Guarded, while components to start and objects to
 * destroy wait in queues that set steps of the frame empty. Initialize comes first (RunFrame and
 * Run call it when needed), Shutdown ends a run, and StopThreads comes last because it closes the
 * main-thread queue.
 */
#include "engine/core/EngineLoop.h"

#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Component.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Guarded.h"
#include "engine/core/MainThread.h"
#include "engine/core/RealClockSource.h"
#include "engine/core/SceneManager.h"
#include "engine/core/ThreadPool.h"
#include "engine/core/Time.h"
#include "engine/core/TimerQueue.h"

namespace Engine {
namespace {
struct HookEntry {
    int id;
    EngineLoop::Phase phase;
    EngineLoop::Hook hook;
    // Set instead of erasing while RunHooks is going through the list by index.
    bool removed = false;
};

struct LoopState {
    bool initialized = false;
    std::vector<Component*> live;  // OnEnable ran at least once; nulled when destroyed
    bool liveHasHoles = false;
    std::vector<Ref<Component>> pendingStart;
    // The shared life outlasts the object, so it can be asked whether the raw pointer is still
    // good.
    std::vector<std::pair<std::shared_ptr<ObjectLife>, Object*>> destroyQueue;
    std::vector<std::shared_ptr<Detail::RoutineState>> routines;
    std::vector<HookEntry> hooks;
    int nextHookId = 1;
    int hookDepth = 0;
    IWindow* window = nullptr;
};
LoopState g_loop;

// Ends a routine for good or, when it is running right now, only marks it; StartRoutine and
// TickRoutines call this again after the resume.
void DestroyRoutine(Detail::RoutineState& s) {
    s.stopped = true;
    if (s.running) return;  // the resume that runs it finishes first
    if (s.root) {
        auto handle = s.root;
        // Cleared before destroy, because destructors in the coroutine's frame may stop this
        // routine again and must find no handle.
        s.root = {};
        handle.destroy();
    }
}

// Work still in flight ends now, while the waits it would resume can still end: HTTP requests
// are aborted, pool jobs finish, and their completions run, until nothing more comes. Whatever
// the completions start (a retry, a delay) ends the same way in the next round.
// Upper layers' work in flight and threads (HTTP, say), installed by those layers on first use.
// Never destroyed: the program's exit may still walk them.
std::vector<std::function<int()>>& WorkEnders() {
    static auto* enders = new std::vector<std::function<int()>>();
    return *enders;
}
std::vector<std::function<void()>>& ThreadStoppers() {
    static auto* stoppers = new std::vector<std::function<void()>>();
    return *stoppers;
}

// Enders and pool go before the drain, so completions they hand over run in the same round. A
// round with nothing aborted and nothing run ends it, and the cap of 100 lets it return even when
// work keeps restarting.
void EndWorkInFlight() {
    for (int round = 0; round < 100; ++round) {
        int aborted = 0;
        for (const auto& ender : WorkEnders()) aborted += ender();
        ThreadPool::WaitIdle();
        int ran = DrainMainThreadQueue();
        TimerQueue::Clear();
        if (aborted == 0 && ran == 0) return;
    }
}

// Erasing shifts the indices the update loops rely on, so RunFrame does this after them.
void CompactLive() {
    if (!g_loop.liveHasHoles) return;
    std::erase(g_loop.live, nullptr);
    g_loop.liveHasHoles = false;
}

}  // namespace

void EngineLoop::RunStarts() {
    if (g_loop.pendingStart.empty()) return;
    // Taken out first: a Start that enables new components fills a fresh list, which the next
    // RunStarts handles.
    auto pending = std::move(g_loop.pendingStart);
    g_loop.pendingStart.clear();
    for (auto& ref : pending) {
        Component* c = ref.Get();
        if (!c || c->IsDestroyPending()) continue;
        if (!c->isActiveAndEnabled()) continue;  // enabling again queues it again
        if (!c->_started) c->CallStart();
    }
}

void EngineLoop::Initialize(std::shared_ptr<IClockSource> clock) {
    if (g_loop.initialized) Shutdown();
    MarkMainThread();
    SceneManager::UnloadAll();
    TimerQueue::Clear();
    g_loop.routines.clear();
    g_loop.live.clear();
    g_loop.pendingStart.clear();
    g_loop.destroyQueue.clear();
    Time::SetClockSource(clock ? std::move(clock) : std::make_shared<RealClockSource>());
    Application::ResetForRun();
    Application::SetPlaying(true);
    // Set before the load hooks and the first scene, so a RunFrame called from there doesn't
    // initialize again.
    g_loop.initialized = true;
    SceneManager::RunLoadHooks(SceneManager::LoadHookTime::BeforeFirstSceneLoad);
    if (SceneManager::HasScene(0)) SceneManager::LoadScene(0);
    SceneManager::RunLoadHooks(SceneManager::LoadHookTime::AfterFirstSceneLoad);
}

void EngineLoop::Shutdown() {
    // Pending waits end (cancelled) while the objects their routines and tasks point to are
    // still alive; whatever the unloading schedules is dropped after it.
    TimerQueue::Clear();
    SceneManager::UnloadAll();
    ProcessDestroys();
    // A routine that is calling Shutdown itself is only marked here; whoever resumed it still
    // holds its state and destroys it afterwards.
    for (auto& s : g_loop.routines) DestroyRoutine(*s);
    g_loop.routines.clear();
    TimerQueue::Clear();
    EndWorkInFlight();
    // After the last completions, so the Commit hooks see what these wrote.
    RunHooks(Phase::EndOfFrame);
    RunHooks(Phase::Commit);
    g_loop.live.clear();
    g_loop.pendingStart.clear();
    g_loop.liveHasHoles = false;
    Application::SetPlaying(false);
    g_loop.initialized = false;
}

void EngineLoop::AddWorkInFlightEnder(std::function<int()> ender) {
    WorkEnders().push_back(std::move(ender));
}

void EngineLoop::AddThreadStopper(std::function<void()> stopper) {
    ThreadStoppers().push_back(std::move(stopper));
}

bool EngineLoop::IsInitialized() {
    return g_loop.initialized;
}

void EngineLoop::StopThreads() {
    if (g_loop.initialized) Shutdown();
    for (const auto& stopper : ThreadStoppers()) stopper();
    ThreadPool::Shutdown();
    // Completions handed over by the stopped threads end their waits; what those start cannot
    // reach a stopped thread and ends at once, so a few rounds settle it.
    for (int round = 0; round < 100 && DrainMainThreadQueue() > 0; ++round) TimerQueue::Clear();
    CloseMainThreadQueue();
}

void EngineLoop::RunFrame() {
    if (!g_loop.initialized) Initialize();
    if (Application::TakeSignalQuit()) Application::Quit();

    Time::BeginFrame();
    if (g_loop.window) Guarded("the window's events", [] { g_loop.window->PollEvents(); });
    RunHooks(Phase::Input);
    TimerQueue::Process(Time::realtimeSinceStartupNanoseconds());
    // Before RunStarts, so components of a scene loaded now can get Start in this frame.
    SceneManager::RunPendingLoads();
    RunStarts();

    for (int steps = 0; Time::BeginFixedStep(steps); ++steps) {
        // Components enabled during the pass are appended beyond count and wait for the next one.
        // Indexing survives the reallocation, and ForgetComponent leaves a null instead of
        // shifting entries.
        const size_t count = g_loop.live.size();
        for (size_t i = 0; i < count; ++i) {
            Component* c = g_loop.live[i];
            if (!c || !c->_started || !c->_enabledState || c->IsDestroyPending()) continue;
            Guarded("FixedUpdate", [c] { c->FixedUpdate(); });
        }
        RunHooks(Phase::AfterFixedStep);
        Time::EndFixedStep();
    }

    // Components that appeared during the fixed steps get Start before their first Update.
    RunStarts();
    RunHooks(Phase::PreUpdate);
    {
        const size_t count = g_loop.live.size();
        for (size_t i = 0; i < count; ++i) {
            Component* c = g_loop.live[i];
            if (!c || !c->_started || !c->_enabledState || c->IsDestroyPending()) continue;
            Guarded("Update", [c] { c->Update(); });
        }
    }
    // Between Update and LateUpdate, so LateUpdate sees what the routines changed.
    TickRoutines(false);
    {
        const size_t count = g_loop.live.size();
        for (size_t i = 0; i < count; ++i) {
            Component* c = g_loop.live[i];
            if (!c || !c->_started || !c->_enabledState || c->IsDestroyPending()) continue;
            Guarded("LateUpdate", [c] { c->LateUpdate(); });
        }
    }

    RunHooks(Phase::Render);
    if (g_loop.window) Guarded("the window's present", [] { g_loop.window->Present(); });

    TickRoutines(true);
    RunHooks(Phase::EndOfFrame);
    RunHooks(Phase::Commit);
    // Objects queued for destruction during the frame stay in place until rendering, hooks and
    // commits are done.
    ProcessDestroys();
    DrainMainThreadQueue();
    CompactLive();

    if (Application::isQuitRequested() && Application::isPlaying()) Application::RunQuitSequence();
}

void EngineLoop::RunFrames(int count) {
    for (int i = 0; i < count; ++i) RunFrame();
}

bool EngineLoop::RunFramesUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        RunFrame();
        if (done()) return true;
    }
    return false;
}

std::int64_t EngineLoop::Run(const RunLimits& limits) {
    if (!g_loop.initialized) Initialize();
    std::int64_t frames = 0;
    auto nextFrameAt = std::chrono::steady_clock::now();
    while (Application::isPlaying()) {
        // Checked before the frame, so maxFrames 0 runs none yet still goes through the quit
        // sequence.
        bool limitReached = (limits.maxFrames >= 0 && frames >= limits.maxFrames) ||
                            (limits.maxSeconds >= 0.0 && Time::unscaledTimeAsDouble() >= limits.maxSeconds);
        if (limitReached) {
            Application::Quit();
            Application::RunQuitSequence();
            break;
        }
        RunFrame();
        ++frames;
        if (!Application::isPlaying()) break;
        if (!Time::Clock().IsSimulated()) {
            int fps = Application::targetFrameRate() > 0 ? Application::targetFrameRate() : 60;
            // Deadlines advance by a fixed step, 16,666,666 ns at 60 fps, so a sleep that ends
            // late shortens the next one and the delays don't add up.
            nextFrameAt += std::chrono::nanoseconds(1'000'000'000LL / fps);
            auto now = std::chrono::steady_clock::now();
            if (nextFrameAt > now) {
                std::this_thread::sleep_until(nextFrameAt);
            } else {
                nextFrameAt = now;  // running late: don't try to catch up
            }
        }
    }
    Shutdown();
    return frames;
}

int EngineLoop::AddHook(Phase phase, Hook hook) {
    if (!hook) return 0;
    int id = g_loop.nextHookId++;
    g_loop.hooks.push_back(HookEntry{id, phase, std::move(hook)});
    return id;
}

void EngineLoop::RemoveHook(int id) {
    for (auto& h : g_loop.hooks)
        if (h.id == id) h.removed = true;
    // During a pass the entry is only marked, which already keeps it from running; the outermost
    // RunHooks erases it.
    if (g_loop.hookDepth == 0) std::erase_if(g_loop.hooks, [](const HookEntry& h) { return h.removed; });
}

void EngineLoop::RunHooks(Phase phase) {
    ++g_loop.hookDepth;
    const size_t count = g_loop.hooks.size();
    for (size_t i = 0; i < count; ++i) {
        if (g_loop.hooks[i].removed || g_loop.hooks[i].phase != phase) continue;
        // A copy, because the hook may add hooks and the growing vector would move the function
        // while it runs.
        Hook hook = g_loop.hooks[i].hook;
        Guarded("a frame hook", hook);
    }
    if (--g_loop.hookDepth == 0) std::erase_if(g_loop.hooks, [](const HookEntry& h) { return h.removed; });
}

void EngineLoop::SetWindow(IWindow* window) {
    g_loop.window = window;
}
IWindow* EngineLoop::Window() {
    return g_loop.window;
}

void EngineLoop::RegisterComponent(Component* component) {
    if (!component->_registered) {
        component->_registered = true;
        g_loop.live.push_back(component);
    }
    // RunStarts drops entries that are disabled, so each enabling before the first Start has to
    // queue the component again.
    if (!component->_started) g_loop.pendingStart.emplace_back(component);
}

void EngineLoop::ForgetComponent(Component* component) {
    if (!component->_registered) return;
    component->_registered = false;
    auto it = std::find(g_loop.live.begin(), g_loop.live.end(), component);
    if (it != g_loop.live.end()) {
        *it = nullptr;
        g_loop.liveHasHoles = true;
    }
}

void EngineLoop::QueueDestroy(Object* object) {
    g_loop.destroyQueue.emplace_back(object->Life(), object);
}

void EngineLoop::ProcessDestroys() {
    // OnDestroy may destroy more; bounded so a runaway chain cannot hang the frame.
    for (int round = 0; round < 1000 && !g_loop.destroyQueue.empty(); ++round) {
        // Destroys queued by OnDestroy go to the next round. When a parent and its child are both
        // queued, the parent frees the child, and the child's life then reads dead, so its pointer
        // is not touched.
        auto batch = std::move(g_loop.destroyQueue);
        g_loop.destroyQueue.clear();
        for (auto& [life, object] : batch)
            if (life->alive) object->DestroyNow();
    }
}

RoutineHandle EngineLoop::StartRoutine(Routine routine, Component* owner) {
    if (!routine.IsValid()) return {};
    auto state = std::make_shared<Detail::RoutineState>();
    state->owner = owner;
    auto handle = routine.ReleaseHandle();
    handle.promise().state = state.get();
    state->root = handle;
    state->leaf = handle;
    // Listed before the first resume, so the routine can be found and stopped from inside its own
    // first stretch.
    g_loop.routines.push_back(state);
    state->running = true;
    handle.resume();
    state->running = false;
    if (state->finished || state->stopped) DestroyRoutine(*state);
    return RoutineHandle(state);
}

void EngineLoop::StopRoutine(const RoutineHandle& handle) {
    if (auto s = handle.State().lock()) DestroyRoutine(*s);
}

void EngineLoop::StopRoutinesOf(Component* owner) {
    // Indexed with a copied pointer, since destroying a routine may start others and grow the
    // list.
    for (size_t i = 0; i < g_loop.routines.size(); ++i) {
        auto s = g_loop.routines[i];
        if (s->owner == owner && !s->stopped) DestroyRoutine(*s);
    }
}

// RunFrame calls this twice: first for time, frame and condition waits, then, after the window's
// present, only for EndOfFrame waits. These skip the waitFrame test, so a routine that starts such
// a wait in Update goes on in the same frame.
void EngineLoop::TickRoutines(bool endOfFrame) {
    const std::int64_t frame = Time::frameCount();
    auto list = g_loop.routines;  // routines started now wait for their next check
    for (auto& s : list) {
        if (s->finished || s->stopped || !s->root) continue;
        bool ready = false;
        if (s->wait == Detail::RoutineWaitKind::EndOfFrame) {
            ready = endOfFrame;
        } else if (!endOfFrame && frame > s->waitFrame) {
            switch (s->wait) {
                case Detail::RoutineWaitKind::ScaledTime:
                    ready = Time::timeAsDouble() >= s->target;
                    break;
                case Detail::RoutineWaitKind::RealTime:
                    ready = Time::realtimeSinceStartup() >= s->target;
                    break;
                case Detail::RoutineWaitKind::Frames:
                    ready = static_cast<double>(frame) >= s->target;
                    break;
                case Detail::RoutineWaitKind::Until:
                    // An empty condition counts as met. When Guarded reports a failure, the
                    // routine is marked finished and destroyed below without another resume.
                    if (!Guarded("a routine's wait condition", [&] { ready = !s->until || s->until(); }))
                        s->finished = true;
                    break;
                default:
                    // Waits without a case of their own end in the first frame after waitFrame.
                    ready = true;
                    break;
            }
        }
        if (ready && !s->finished) {
            // The old wait is cleared before resuming because the resume records the next one.
            s->wait = Detail::RoutineWaitKind::None;
            s->until = nullptr;
            s->running = true;
            s->leaf.resume();
            s->running = false;
        }
        // A stop made from inside the resume only marked the routine, so it is destroyed here.
        if (s->finished || s->stopped) DestroyRoutine(*s);
    }
    std::erase_if(g_loop.routines, [](const std::shared_ptr<Detail::RoutineState>& s) { return !s->root; });
}

}  // namespace Engine
