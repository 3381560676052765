/*
 * Measures play time by subtracting the time out of focus from the engine's real-time counter.
 * Init asks the executor for a focus callback; OnAppFocus books the change into two running
 * totals, registers for the next change and then raises the event. The getters work from the
 * counter and the totals when called, so nothing runs per frame. The state is shared by the whole
 * file, and ResetService touches only the since-reset part and the refocus mark.
 */
#include "foundation/time/GameTimer.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Guarded.h"
#include "engine/core/Time.h"
#include "engine/reflection/TypeBuilder.h"
#include "foundation/executor/MainThreadExecutor.h"
#include "foundation/services/ServicesManager.h"
#include "foundation/time/GameTimerDelegate.h"

namespace Zarvex::Time {
namespace {

using Executor::MainThreadExecutor;

// Written on the main thread only; atomics so that a getter on another thread reads whole values.
std::atomic<float> _timeAtLostFocus{0.0f};            // last counted loss, for the since-start total
std::atomic<float> _timeAtLostFocusSinceReset{0.0f};  // the same mark for the since-reset total
std::atomic<float> _timeAtRefocus{0.0f};
std::atomic<float> _timeOffFocusSinceStart{0.0f};
std::atomic<float> _timeOffFocusSinceReset{0.0f};
std::atomic<float> _realtimeAtReset{0.0f};
std::atomic<GameTimer::FOCUS_STATE> _lastFocusState{GameTimer::FOCUS_STATE::UNKNOWN};
MainThreadExecutor* _mainThreadExecutor = nullptr;
// A registration made before the latest Init stops re-registering itself, so a second Init
// never doubles the handler.
std::uint64_t _generation = 0;

// A load followed by a store, not one atomic step; it loses nothing only because a single thread
// writes.
void Add(std::atomic<float>& total, float amount) {
    total.store(total.load() + amount);
}

}  // namespace

float GameTimer::Now() {
    // The float grows coarser with the run: after a day, 86,400 s, neighbouring values lie about
    // 0.008 s apart.
    return static_cast<float>(Engine::Time::realtimeSinceStartup());
}

Services::ServiceStatus GameTimer::Init() {
    auto* registry = Services::ServicesManager::Instance();
    _mainThreadExecutor = registry ? registry->GetService<MainThreadExecutor>() : nullptr;
    if (!_mainThreadExecutor) {
        Engine::Debug::LogError(
            "[GameTimer] No started MainThreadExecutor: focus changes will not be counted.");
        return Services::ServiceStatus::SUCCESS;
    }
    Register(++_generation);
    return Services::ServiceStatus::SUCCESS;
}

// One registration serves one focus change, so OnAppFocus has to call this again each time to keep
// listening.
void GameTimer::Register(std::uint64_t generation) {
    if (!_mainThreadExecutor) return;
    _mainThreadExecutor->ExecuteOnApplicationFocus(
        [generation](bool hasFocus) { OnAppFocus(hasFocus, generation); });
}

void GameTimer::OnAppFocus(bool hasFocus, std::uint64_t generation) {
    // After a second Init the number is 2, so the callback still waiting with 1 ends here and one
    // chain of registrations remains.
    if (generation != _generation) return;
    const FOCUS_STATE state = hasFocus ? FOCUS_STATE::ON : FOCUS_STATE::OFF;
    // A repeated state adds no time and raises no event, but its registration is used up and must
    // be renewed.
    if (state == _lastFocusState.load()) {
        Register(generation);
        return;
    }
    _lastFocusState.store(state);
    const float t = Now();
    if (hasFocus) {
        _timeAtRefocus.store(t);
        // If the first change seen is a gain of focus, the mark is still 0 and the whole time so
        // far counts as away: a gain at 3 s adds 3.
        Add(_timeOffFocusSinceStart, t - _timeAtLostFocus.load());
        // The two marks differ after a reset while away. Focus lost at 100 s, reset at 130 s and
        // focus back at 150 s adds 50 to the since-start total but 20 to this one.
        Add(_timeOffFocusSinceReset, t - _timeAtLostFocusSinceReset.load());
    } else {
        _timeAtLostFocus.store(t);
        _timeAtLostFocusSinceReset.store(t);
    }
    // Renewed before the handlers run, so listening on does not wait for them.
    Register(generation);

    GameTimerDelegate::OnFocusChanged.Raise(hasFocus);
}

void GameTimer::ResetService() {
    const float now = Now();
    _timeAtRefocus.store(0.0f);
    _timeOffFocusSinceReset.store(0.0f);
    _realtimeAtReset.store(now);
    // Out of focus (or before the first focus change), the time away since the reset is
    // counted from the reset itself, not from the loss before it.
    _timeAtLostFocusSinceReset.store(now);
}

float GameTimer::GetTime() const {
    // An absence enters the total when focus returns, so a read while still away includes the
    // current absence.
    return Now() - _timeOffFocusSinceStart.load();
}
float GameTimer::GetRealtimeSinceReset() const {
    // Before the first reset the mark is 0, which makes this the full counter value.
    return Now() - _realtimeAtReset.load();
}
float GameTimer::GetTimeSinceReset() const {
    // With a reset at 130 s and 20 s away since, a read at 200 s gives 70 - 20 = 50.
    return GetRealtimeSinceReset() - _timeOffFocusSinceReset.load();
}
float GameTimer::GetTimeSpentBackground() const {
    return _timeOffFocusSinceStart.load();
}
float GameTimer::GetTimeSpentBackgroundSinceReset() const {
    return _timeOffFocusSinceReset.load();
}
float GameTimer::timeOffFocusSinceReset() {
    return _timeOffFocusSinceReset.load();
}
GameTimer::FOCUS_STATE GameTimer::LastFocusState() {
    return _lastFocusState.load();
}

int GameTimer::AddOnFocusChanged(OnFocusChangedHandler handler) {
    return GameTimerDelegate::OnFocusChanged.Add(std::move(handler));
}

void GameTimer::RemoveOnFocusChanged(int id) {
    GameTimerDelegate::OnFocusChanged.Remove(id);
}

// Drops the executor too, so focus changes are counted again only after another Init. Handlers
// added to the event stay.
void GameTimer::ClearForNewRun() {
    _timeAtLostFocus.store(0.0f);
    _timeAtLostFocusSinceReset.store(0.0f);
    _timeAtRefocus.store(0.0f);
    _timeOffFocusSinceStart.store(0.0f);
    _timeOffFocusSinceReset.store(0.0f);
    _realtimeAtReset.store(0.0f);
    _lastFocusState.store(FOCUS_STATE::UNKNOWN);
    _mainThreadExecutor = nullptr;
    // Raised and not set back to 0, so a callback left from the run before cannot match a later
    // number.
    ++_generation;
}

void GameTimer::RegisterType(Engine::TypeRegistry& registry) {
    registry.Enum<FOCUS_STATE>("Zarvex.Time.GameTimer+FOCUS_STATE", {{"UNKNOWN", 0}, {"ON", 1}, {"OFF", 2}});
    registry.Class<GameTimer>("Zarvex.Time.GameTimer").Implements<Services::IService>();
}

}  // namespace Zarvex::Time
