#pragma once
#include <cstdint>
#include <vector>

#include "meta/misc/FeedbackHapticType.h"

namespace Zarvex {

// Haptic feedback: each kind plays its vibration on the device's vibrator while the switch is
// on. The game's haptic setting writes the switch, through `canHaptic` or SetCanHaptic alike.
// Every run of the app starts with the switch on, the debug lines on and no generator set up.
// Main thread only.
class FeedbackHapticHandler {
public:
    static constexpr bool IsSupportedForPlateform = true;

    // The haptic switch.
    static inline bool canHaptic = true;
    // The generator log lines.
    static inline bool Debug = true;

    static void SetCanHaptic(bool enabled) { canHaptic = enabled; }
    static void Trigger(FeedbackHapticType kind);
    // Sets the generators up once.
    static void Init();
    static bool FeedbackGeneratorsSetUp() { return _feedbackGeneratorsSetUp; }

    static void InstantiateFeedbackGenerator(FeedbackHapticType kind);
    static void PrepareFeedbackGenerator(FeedbackHapticType kind);
    static void ReleaseFeedbackGenerator(FeedbackHapticType kind);
    static void TriggerFeedbackGenerator(FeedbackHapticType kind, bool advanced);

    static void AndroidVibrate(std::int64_t milliseconds);
    static void AndroidVibrate(const std::vector<std::int64_t>& pattern);

    // Makes the switch the game's haptic setting writes (the game's haptic switch port).
    static void Install();

private:
    static inline bool _feedbackGeneratorsSetUp = false;
};

}  // namespace Zarvex
