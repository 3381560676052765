#pragma once
#include <functional>
#include <optional>
#include <string>

namespace Platform {

// An input source for unattended runs: each frame it turns the steering it is given into a
// queued pointer press, moves of the held pointer and a release, and presses the buttons named
// to it. Off until a test or the program's option starts it. Main thread only.
class ScriptedInput {
public:
    // The drag wanted this frame, in viewport widths from the point of the press (positive to
    // the right); none lifts the finger.
    using Steering = std::function<std::optional<float>()>;

    static void Start(Steering steering);
    // Lifts a held finger and stops; the events already queued still land.
    static void Stop();
    static bool IsActive();
    // The active button of that object name is pressed at the next frame (an error line when
    // none is found then).
    static void PressButton(std::string name);
    // The viewport point where the finger goes down.
    static constexpr float OriginX = 0.5f;
    static constexpr float OriginY = 0.3f;
};

}  // namespace Platform
