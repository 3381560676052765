/*
 * Keeps callbacks until their time comes or the next frame is processed, and runs them on the
 * thread that calls Process. One lock guards the timers, the index by id and the next-frame list.
 * Callbacks are moved out under the lock and run or destroyed after it is released, so they may
 * schedule or cancel timers themselves.
 */
#include "engine/TimerQueue.h"

#include <map>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/Debug.h"
#include "engine/Time.h"

namespace Engine {
namespace {
struct Timer {
    std::int64_t id;
    std::function<void()> callback;
};
std::mutex g_lock;
std::multimap<std::int64_t, Timer> g_timers;  // by due time, then insertion
// Lets Cancel find a timer without a search. Multimap iterators stay valid while other entries
// come and go, but both maps must change together.
std::map<std::int64_t, std::multimap<std::int64_t, Timer>::iterator> g_byId;
std::vector<std::function<void()>> g_nextFrame;
std::int64_t g_nextId = 1;

// Catches whatever a callback throws, so the rest of the pass still runs.
void RunGuarded(std::function<void()>& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        Debug::LogException(std::string("Exception in a timer: ") + e.what());
    } catch (...) {
        Debug::LogException("Exception in a timer");
    }
}
}  // namespace

std::int64_t TimerQueue::Schedule(std::int64_t due, std::function<void()> callback) {
    std::lock_guard<std::mutex> guard(g_lock);
    std::int64_t id = g_nextId++;
    auto it = g_timers.emplace(due, Timer{id, std::move(callback)});
    g_byId.emplace(id, it);
    return id;
}

std::int64_t TimerQueue::ScheduleAfterMilliseconds(std::int64_t milliseconds, std::function<void()> callback) {
    // Milliseconds become nanoseconds: 5 gives 5,000,000.
    return Schedule(Time::realtimeSinceStartupNanoseconds() + milliseconds * 1'000'000, std::move(callback));
}

void TimerQueue::ScheduleNextFrame(std::function<void()> callback) {
    std::lock_guard<std::mutex> guard(g_lock);
    g_nextFrame.push_back(std::move(callback));
}

// Returns false for an id that is unknown, already cancelled or already taken by Process.
// Next-frame callbacks have no id and cannot be cancelled.
bool TimerQueue::Cancel(std::int64_t id) {
    std::function<void()> dropped;  // destroyed outside the lock: it may cancel a source
    {
        std::lock_guard<std::mutex> guard(g_lock);
        auto found = g_byId.find(id);
        if (found == g_byId.end()) return false;
        dropped = std::move(found->second->second.callback);
        g_timers.erase(found->second);
        g_byId.erase(found);
    }
    return true;
}

int TimerQueue::Process(std::int64_t now) {
    std::vector<std::function<void()>> due;
    {
        std::lock_guard<std::mutex> guard(g_lock);
        due.swap(g_nextFrame);
        // Next-frame callbacks come first, then timers due at or before now, earliest first.
        // Whatever a callback schedules waits for the next Process, even if already due.
        while (!g_timers.empty() && g_timers.begin()->first <= now) {
            auto it = g_timers.begin();
            g_byId.erase(it->second.id);
            due.push_back(std::move(it->second.callback));
            g_timers.erase(it);
        }
    }
    for (auto& fn : due) RunGuarded(fn);
    return static_cast<int>(due.size());
}

void TimerQueue::Clear() {
    // The bound keeps callbacks that schedule new ones on destruction from looping for ever.
    for (int round = 0; round < 100; ++round) {
        std::vector<std::function<void()>> dropped;
        {
            std::lock_guard<std::mutex> guard(g_lock);
            if (g_timers.empty() && g_nextFrame.empty()) return;
            for (auto& [due, timer] : g_timers) dropped.push_back(std::move(timer.callback));
            for (auto& fn : g_nextFrame) dropped.push_back(std::move(fn));
            g_timers.clear();
            g_byId.clear();
            g_nextFrame.clear();
        }
        dropped.clear();  // cancels the sources they held; continuations may schedule anew
    }
}

int TimerQueue::PendingCount() {
    std::lock_guard<std::mutex> guard(g_lock);
    return static_cast<int>(g_timers.size() + g_nextFrame.size());
}

}  // namespace Engine
