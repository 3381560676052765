#pragma once

namespace Zarvex {

// The haptic patterns of the meta-game. So far only the switch: while canHaptic is false no
// pattern is played; the game's haptic setting writes it. Main thread only.
class FeedbackHapticHandler {
public:
    static bool canHaptic;

    // Makes the switch the game's haptic setting writes (the game's haptic switch port).
    static void Install();
};

}  // namespace Zarvex
