/*
 * Gives the system clock plus a measured offset, and switches between live and frozen on the
 * online clock service's events. A background event stores the current dates and freezes the
 * clock; a successful measurement replaces the offset and sets it running again. The handlers
 * capture this, so Dispose must remove them before the object goes away.
 */
#include "foundation/dates/OnlineTimeController.h"

#include "engine/core/Time.h"
#include "foundation/dates/OnlineTimeService.h"

namespace Zarvex::Dates {

OnlineTimeController::OnlineTimeController() {
    _backgroundSubscription =
        OnlineTimeService::OnlineTimeBackgroundEvent().Add([this] { SetInBackground(); });
    _endedSubscription = OnlineTimeService::OnlineTimeUpdateEndedEvent().Add(
        [this](OnlineTimeResult result) { OnOnlineTimeUpdateEnded(result); });
}

OnlineTimeController::~OnlineTimeController() {
    Dispose();
}

void OnlineTimeController::Dispose() {
    if (_backgroundSubscription)
        OnlineTimeService::OnlineTimeBackgroundEvent().Remove(_backgroundSubscription);
    if (_endedSubscription) OnlineTimeService::OnlineTimeUpdateEndedEvent().Remove(_endedSubscription);
    _backgroundSubscription = _endedSubscription = 0;
}

void OnlineTimeController::SetInBackground() {
    if (IsFrozen()) return;
    // Both dates are read while the clock is still live; once the flags change, Now and UtcNow
    // return the stored values.
    DateTime now = Now();
    DateTime utcNow = UtcNow();
    _lastOnlineTime = now;
    _lastUtcOnlineTime = utcNow;
    _hasLastOnlineTime = true;
    _hasOnlineTime = false;
}

void OnlineTimeController::OnOnlineTimeUpdateEnded(const OnlineTimeResult& result) {
    if (result.resultCode == Result::SUCCESS) {
        _timeOffset = result.timespan;
        _hasOnlineTime = true;
        // A later failure must fall back to live time on this offset, not to an old freeze.
        _hasLastOnlineTime = false;
    } else if (result.resultCode == Result::FAILED) {
        // A frozen clock stays frozen here, and a live one keeps running on its last offset.
        _hasOnlineTime = false;
    } else {
        return;
    }
    _onTimeUpdated.Raise(*this);
}

DateTime OnlineTimeController::Now() {
    // The stored date includes the cheat offset of the moment of freezing, so a later change shows
    // only when the clock runs live again.
    if (IsFrozen()) return _lastOnlineTime;
    return DateTime::FromSystemClock(Engine::Time::UtcNow()).ToLocalTime() + _timeOffset + _cheatTimeOffset;
}

DateTime OnlineTimeController::UtcNow() {
    if (IsFrozen()) return _lastUtcOnlineTime;
    return DateTime::FromSystemClock(Engine::Time::UtcNow()) + _timeOffset + _cheatTimeOffset;
}

}  // namespace Zarvex::Dates
