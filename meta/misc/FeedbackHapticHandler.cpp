/*
 * Maps kinds of haptic feedback to vibrations and offers the on/off switch to the game through a
 * port. Trigger checks the switch, sets up once through Init, then calls TriggerFeedbackGenerator,
 * which picks a length or a pattern for the platform vibrator. The instantiate, prepare and
 * release methods only write log lines. All state is static and is reset at each run start by the
 * hook that Install registers.
 */
#include "meta/misc/FeedbackHapticHandler.h"

#include <string>

#include "foundation/shell/ShellLog.h"
#include "game/common/SceneSingleton.h"
#include "game/ports/IHapticSwitch.h"
#include "platform/Vibrator.h"

namespace Zarvex {

using Shell::ShellLog;

namespace {
// Holds no state: both methods use the handler's static flag, so a direct change to canHaptic
// shows here too.
class Switch : public Game::Ports::IHapticSwitch {
public:
    void SetCanHaptic(bool enabled) override { FeedbackHapticHandler::SetCanHaptic(enabled); }
    bool CanHaptic() const override { return FeedbackHapticHandler::canHaptic; }
};

// Two pulses of 70 ms, 50 ms apart; three of 75 ms for a warning or a failure.
const std::vector<std::int64_t> SelectionPattern = {0, 70, 50, 70};
// Waits and pulses alternate, starting with a wait of 0, so 0 + 75 + 50 + 75 + 50 + 75 lasts 325
// ms in all.
const std::vector<std::int64_t> WarningPattern = {0, 75, 50, 75, 50, 75};
}  // namespace

void FeedbackHapticHandler::Trigger(FeedbackHapticType kind) {
    if (!canHaptic) return;
    Init();
    TriggerFeedbackGenerator(kind, false);
}

void FeedbackHapticHandler::Init() {
    if (_feedbackGeneratorsSetUp) return;
    for (int kind = 0; kind <= static_cast<int>(FeedbackHapticType::Success); ++kind)
        InstantiateFeedbackGenerator(static_cast<FeedbackHapticType>(kind));
    _feedbackGeneratorsSetUp = true;
}

void FeedbackHapticHandler::InstantiateFeedbackGenerator(FeedbackHapticType kind) {
    if (Debug) ShellLog::Log("Instantiate iOS feedback generator " + FeedbackHapticTypeName(kind));
}

void FeedbackHapticHandler::PrepareFeedbackGenerator(FeedbackHapticType kind) {
    if (Debug) ShellLog::Log("Prepare iOS feedback generator " + FeedbackHapticTypeName(kind));
}

void FeedbackHapticHandler::ReleaseFeedbackGenerator(FeedbackHapticType kind) {
    if (Debug) ShellLog::Log("Release iOS feedback generator " + FeedbackHapticTypeName(kind));
}

void FeedbackHapticHandler::TriggerFeedbackGenerator(FeedbackHapticType kind, bool advanced) {
    if (Debug)
        ShellLog::Log("Trigger iOS feedback generator " + FeedbackHapticTypeName(kind) +
                      ", advanced mode: " + (advanced ? "True" : "False"));
    // Tested again because callers can reach this method without Trigger. The log line above is
    // written even with the switch off, and `advanced` matters only there.
    if (!canHaptic) return;
    switch (kind) {
        case FeedbackHapticType::SelectionChange:
        case FeedbackHapticType::Success:
            AndroidVibrate(SelectionPattern);
            break;
        case FeedbackHapticType::ImpactLight:
            AndroidVibrate(300);
            break;
        case FeedbackHapticType::ImpactMedium:
            AndroidVibrate(500);
            break;
        case FeedbackHapticType::ImpactHeavy:
            AndroidVibrate(1000);
            break;
        case FeedbackHapticType::Warning:
        case FeedbackHapticType::Failure:
            AndroidVibrate(WarningPattern);
            break;
        case FeedbackHapticType::None:
            break;
    }
}

void FeedbackHapticHandler::AndroidVibrate(std::int64_t milliseconds) {
    Platform::Vibrator::Vibrate(milliseconds);
}

void FeedbackHapticHandler::AndroidVibrate(const std::vector<std::int64_t>& pattern) {
    // The -1 is the repeat index, which for Android's vibrator means the pattern plays once.
    Platform::Vibrator::Vibrate(pattern, -1);
}

void FeedbackHapticHandler::Install() {
    // The static initialiser runs once, so further Install calls don't add the hook again.
    static const bool hooked = [] {
        Game::SceneSingletonDetail::OnEveryRunStart([] {
            canHaptic = true;
            Debug = true;
            _feedbackGeneratorsSetUp = false;
        });
        return true;
    }();
    (void)hooked;
    // Static, since the provider hands out its address after Install has returned.
    static Switch hapticSwitch;
    Game::Ports::IHapticSwitch::SetProvider([]() -> Game::Ports::IHapticSwitch* { return &hapticSwitch; });
}

}  // namespace Zarvex
