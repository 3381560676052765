#pragma once
#include <cstdint>
#include <functional>

#include "foundation/services/IService.h"
#include "foundation/time/GameTimerDelegate.h"

namespace Engine {
class TypeRegistry;
}  // namespace Engine

namespace Zarvex::Executor {
class MainThreadExecutor;
}

namespace Zarvex::Time {

// Play time: seconds of the engine's real-time counter since the app started and since the
// last reset, each with and without the time spent out of focus. One timer per run: the
// state is class-wide, the service object carries the interface. Focus changes are counted
// through the executor's focus queue.
class GameTimer : public virtual Services::IService {
public:
    static void RegisterType(Engine::TypeRegistry& registry);

    enum class FOCUS_STATE : std::int32_t { UNKNOWN = 0, ON = 1, OFF = 2 };
    using OnFocusChangedHandler = GameTimerDelegate::OnFocusChangedHandler;

    // Follows focus changes from now on; SUCCESS. Without a started executor it writes an
    // error line and counts no focus change.
    Services::ServiceStatus Init() override;
    // Restarts the since-reset figures; the since-start figures and the focus state are kept.
    void ResetService() override;

    float GetTime() const;
    float GetRealtimeSinceReset() const;
    float GetTimeSinceReset() const;
    float GetTimeSpentBackground() const;
    float GetTimeSpentBackgroundSinceReset() const;

    static float timeOffFocusSinceReset();
    static FOCUS_STATE LastFocusState();

    // GameTimerDelegate::OnFocusChanged, raised once per counted focus change, after the totals
    // are updated, on the main thread.
    static int AddOnFocusChanged(OnFocusChangedHandler handler);
    static void RemoveOnFocusChanged(int id);

    // Back to the state of a fresh start (the engine calls it before each run's first scene).
    static void ClearForNewRun();

private:
    static void OnAppFocus(bool hasFocus, std::uint64_t generation);
    static void Register(std::uint64_t generation);
    static float Now();
};

}  // namespace Zarvex::Time
