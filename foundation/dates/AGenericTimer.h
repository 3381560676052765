#pragma once
#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/OperationCanceledException.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Task.h"
#include "engine/core/Tasks.h"
#include "foundation/dates/DateTime.h"
#include "foundation/dates/MulticastEvent.h"
#include "foundation/tasks/TasksExtensions.h"

namespace Zarvex::Dates {

// A countdown over whole UTC seconds of a date facade's clock (DateUtilities or
// OnlineDateUtilities). At now = StartTime it waits, up to EndTime it runs, from EndTime + 1 it
// has finished; a Duration of 0 or less is endless (never waiting, never finished). While
// started it raises StartedEvent once it runs, UpdatedEvent after every pause and FinishedEvent
// at the end. Main thread.
template <class TFacade>
class AGenericTimer {
public:
    explicit AGenericTimer(float updateDeltaTime) : _updateDeltaTime(updateDeltaTime) {}
    AGenericTimer(std::int64_t startTime, std::int64_t duration, float updateDeltaTime)
        : _updateDeltaTime(updateDeltaTime) {
        SetTimer(startTime, duration);
    }
    virtual ~AGenericTimer() {
        Dispose();
        _link->timer = nullptr;
    }
    AGenericTimer(const AGenericTimer&) = delete;
    AGenericTimer& operator=(const AGenericTimer&) = delete;

    std::int64_t StartTime = 0;
    std::int64_t Duration = 0;
    bool HasBeenStarted() const { return _hasBeenStarted; }

    MulticastEvent<> StartedEvent;
    MulticastEvent<> UpdatedEvent;
    MulticastEvent<> FinishedEvent;

    std::int64_t EndTime() const { return StartTime + Duration; }
    // Negative once passed.
    std::int32_t TimeLeft() const { return ClampToInt32(EndTime() - Now()); }
    // 0 for an endless timer.
    float ProgressionRatio() const {
        return IsInfinite() ? 0.0f : 1.0f - static_cast<float>(TimeLeft()) / static_cast<float>(Duration);
    }
    bool IsInfinite() const { return Duration <= 0; }
    bool IsFinished() const { return !IsInfinite() && EndTime() < Now(); }
    bool IsInProgress() {
        _currentEpoch = Now();
        return IsInfinite() ? StartTime < _currentEpoch
                            : StartTime < _currentEpoch && _currentEpoch <= EndTime();
    }
    bool IsWaitingToStart() {
        _currentEpoch = Now();
        return !IsInfinite() && StartTime >= _currentEpoch;
    }

    // Starts the updates unless already started, or finished and not forced.
    void Start(bool forceIfFinished = false) {
        if (_hasBeenStarted || (!forceIfFinished && IsFinished())) return;
        _hasBeenStarted = true;
        if (auto* runner = _routineRunner.Get()) {
            _routine = runner->StartRoutine(UpdateTimerRoutine());
        } else {
            Tasks::TasksExtensions::HandleBackgroundException(UpdateLoop(_link, ++_generation));
        }
    }
    // Ends the updates without FinishedEvent.
    void Stop() {
        _hasBeenStarted = false;
        if (auto* runner = _routineRunner.Get()) runner->StopRoutine(_routine);
        _routine = {};
    }
    // Ends the timer that much sooner, but not before now; a finished timer stays finished.
    void RemoveTime(std::int32_t seconds) {
        std::int64_t amount = std::min<std::int64_t>(TimeLeft(), seconds);
        if (amount > 0) StartTime -= amount;
    }
    // The updates run as a step routine on this component from the next Start.
    void UseRoutineForUpdate(Engine::Component* runner) { _routineRunner = runner; }

    void SetTimer() { StartTime = Now(); }
    void SetTimer(DateTime start) { StartTime = TFacade::GetTimestampSecondsForDateUtc(start); }
    void SetTimer(DateTime start, std::int64_t duration) {
        SetTimer(start);
        Duration = duration;
    }
    void SetTimer(std::int64_t start, std::int64_t duration) {
        Duration = duration;
        StartTime = start;
    }
    void SetTimer(std::int64_t start) { StartTime = start; }

    void Dispose() {
        Stop();
        _routineRunner = nullptr;
    }

    std::string ToString() {
        auto flag = [](bool value) { return value ? "True" : "False"; };
        return "[Timer StartTime=" + std::to_string(StartTime) + ", Duration=" + std::to_string(Duration) +
               ", HasBeenStarted=" + flag(_hasBeenStarted) + ", IsInProgress=" + flag(IsInProgress()) +
               ", IsFinished=" + flag(IsFinished()) + "]";
    }

private:
    // What the update loop reaches after each pause; the timer may be gone by then.
    struct Link {
        AGenericTimer* timer = nullptr;
    };

    static std::int64_t Now() { return TFacade::GetTimestampSecondsUtc(); }
    static std::int32_t ClampToInt32(std::int64_t value) {
        return static_cast<std::int32_t>(std::clamp<std::int64_t>(
            value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
    }
    int PauseMilliseconds() const { return std::max(0, static_cast<int>(_updateDeltaTime * 1000.0f + 0.5f)); }

    // A loop belongs to one Start: once stopped (or restarted) it ends at its next wake-up
    // without another update, so a stop and a quick restart never leave two loops ticking.
    static Engine::Task<> UpdateLoop(std::shared_ptr<Link> link, std::uint64_t generation) {
        auto current = [&] {
            AGenericTimer* timer = link->timer;
            return timer && timer->_hasBeenStarted && timer->_generation == generation ? timer : nullptr;
        };
        bool started = false;
        for (;;) {
            AGenericTimer* timer = current();
            if (!timer || timer->IsFinished()) break;
            if (!started && timer->IsInProgress()) {
                started = true;
                timer->StartedEvent.Raise();
            }
            try {
                co_await Engine::Tasks::Delay(timer->PauseMilliseconds());
            } catch (const Engine::OperationCanceledException&) {
                co_return;  // the engine shut down
            }
            if (!current()) co_return;
            current()->UpdatedEvent.Raise();
        }
        if (AGenericTimer* timer = current()) {
            timer->Stop();
            timer->FinishedEvent.Raise();
        }
    }

    Engine::Routine UpdateTimerRoutine() {
        Engine::WaitForSecondsRealtime wait{_updateDeltaTime};
        bool started = false;
        for (;;) {
            if (IsFinished()) {
                // Stop would end this routine while it runs; the flag alone is enough here.
                _hasBeenStarted = false;
                _routine = {};
                FinishedEvent.Raise();
                co_return;
            }
            if (!started && IsInProgress()) {
                started = true;
                StartedEvent.Raise();
            }
            co_await wait;
            UpdatedEvent.Raise();
        }
    }

    bool _hasBeenStarted = false;
    float _updateDeltaTime;
    std::int64_t _currentEpoch = 0;
    Engine::Ref<Engine::Component> _routineRunner;
    Engine::RoutineHandle _routine;
    std::uint64_t _generation = 0;
    std::shared_ptr<Link> _link = std::make_shared<Link>(Link{this});
};

}  // namespace Zarvex::Dates
