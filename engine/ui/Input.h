#pragma once
#include <string>

#include <glm/vec2.hpp>

namespace Engine {

enum class KeyCode { None, Escape, Return, Backspace, Tab, LeftArrow, RightArrow, UpArrow, DownArrow, Space };

// The pointer, wheel and keys as the frame sees them. Mouse and touch are one pointer (button 0
// is the finger on a phone). Positions are pixels with the origin at the bottom-left, y up.
//
// The window (or a test) queues what happened; each frame's input phase applies the queue up to
// the second pointer event, so a press, the moves of a drag and the release queued together land
// in successive frames, as a real gesture does.
class Input {
public:
    static glm::vec2 mousePosition();
    // Whether a pointer was ever seen (a move, press or release) since the last Reset: a
    // headless run or a touch screen before the first touch has none.
    static bool mousePresent();
    // The pointer in viewport units: 0..1 over the screen.
    static glm::vec2 viewportPosition();
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static glm::vec2 mouseScrollDelta();
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    // Text typed this frame (UTF-8).
    static const std::string& inputString();

    static void QueuePointerMove(glm::vec2 position);
    static void QueuePointerDown(glm::vec2 position, int button = 0);
    static void QueuePointerUp(glm::vec2 position, int button = 0);
    static void QueueScroll(glm::vec2 delta);
    static void QueueKeyDown(KeyCode key);
    static void QueueKeyUp(KeyCode key);
    static void QueueText(std::string utf8);

    // Drops the queue and every held button and key (a fresh run).
    static void Reset();
    // Applies the queue; the loop's input phase calls it (installed on first use).
    static void BeginFrame();
};

}  // namespace Engine
