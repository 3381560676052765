/*
 * Holds callbacks behind one mutex in two stores: timers sorted by due time, with an id index for
 * cancelling, and a plain list for the next frame. Process moves what is due out of both stores
 * under the lock and runs it after unlocking, so a callback may itself schedule or cancel without
 * deadlock. Cancel and Clear destroy callbacks outside the lock for the same reason.
 */
#include "engine/core/TimerQueue.h"

#include <map>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Guarded.h"
#include "engine/core/Time.h"

namespace Engine {
namespace {
struct Timer {
    std::int64_t id;
    std::function<void()> callback;
};
// Never destroyed: a timer still pending at exit must not run its source's cancellation
// (and the continuations behind it) while the process's statics are being torn down.
struct Timers {
    std::mutex lock;
    std::multimap<std::int64_t, Timer> byDue;  // by due time, then insertion
    // Multimap iterators stay valid while other entries come and go, so they can be stored here.
    // Each timer must enter and leave both maps under the same lock.
    std::map<std::int64_t, std::multimap<std::int64_t, Timer>::iterator> byId;
    std::vector<std::function<void()>> nextFrame;
    std::int64_t nextId = 1;
};
Timers& State() {
    static auto* state = new Timers();
    return *state;
}

void RunGuarded(std::function<void()>& fn) {
    Guarded("a timer", [&] { fn(); });
}
}  // namespace

std::int64_t TimerQueue::Schedule(std::int64_t due, std::function<void()> callback) {
    Timers& t = State();
    std::lock_guard<std::mutex> guard(t.lock);
    std::int64_t id = t.nextId++;
    auto it = t.byDue.emplace(due, Timer{id, std::move(callback)});
    t.byId.emplace(id, it);
    return id;
}

std::int64_t TimerQueue::ScheduleAfterMilliseconds(std::int64_t milliseconds,
                                                   std::function<void()> callback) {
    // A delay of 250 is due 250,000,000 ns after the current reading.
    return Schedule(Time::realtimeSinceStartupNanoseconds() + milliseconds * 1'000'000, std::move(callback));
}

void TimerQueue::ScheduleNextFrame(std::function<void()> callback) {
    Timers& t = State();
    std::lock_guard<std::mutex> guard(t.lock);
    t.nextFrame.push_back(std::move(callback));
}

// Returns false for an unknown id, including a timer that Process has already taken out, even if
// its callback hasn't run yet.
bool TimerQueue::Cancel(std::int64_t id) {
    std::function<void()> dropped;  // destroyed outside the lock: it may cancel a source
    {
        Timers& t = State();
        std::lock_guard<std::mutex> guard(t.lock);
        auto found = t.byId.find(id);
        if (found == t.byId.end()) return false;
        dropped = std::move(found->second->second.callback);
        t.byDue.erase(found->second);
        t.byId.erase(found);
    }
    return true;
}

int TimerQueue::Process(std::int64_t now) {
    std::vector<std::function<void()>> due;
    {
        Timers& t = State();
        std::lock_guard<std::mutex> guard(t.lock);
        // Next-frame callbacks run ahead of the timers. The swap leaves the list empty, so
        // whatever a running callback queues waits for the next call.
        due.swap(t.nextFrame);
        while (!t.byDue.empty() && t.byDue.begin()->first <= now) {
            auto it = t.byDue.begin();
            t.byId.erase(it->second.id);
            due.push_back(std::move(it->second.callback));
            t.byDue.erase(it);
        }
    }
    for (auto& fn : due) RunGuarded(fn);
    return static_cast<int>(due.size());
}

void TimerQueue::Clear() {
    // The bound keeps callbacks that schedule again on destruction from looping forever; after 100
    // rounds, newly queued entries may remain.
    for (int round = 0; round < 100; ++round) {
        std::vector<std::function<void()>> dropped;
        {
            Timers& t = State();
            std::lock_guard<std::mutex> guard(t.lock);
            if (t.byDue.empty() && t.nextFrame.empty()) return;
            for (auto& [due, timer] : t.byDue) dropped.push_back(std::move(timer.callback));
            for (auto& fn : t.nextFrame) dropped.push_back(std::move(fn));
            t.byDue.clear();
            t.byId.clear();
            t.nextFrame.clear();
        }
        dropped.clear();  // cancels the sources they held; continuations may schedule anew
    }
}

int TimerQueue::PendingCount() {
    Timers& t = State();
    std::lock_guard<std::mutex> guard(t.lock);
    return static_cast<int>(t.byDue.size() + t.nextFrame.size());
}

}  // namespace Engine
