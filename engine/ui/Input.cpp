/*
 * Turns queued window events into per-frame pointer, key, wheel and text state. The Queue methods
 * append to one queue, and BeginFrame, hooked into the loop's input phase, moves events from it
 * into the shared State that the getters read. Held flags last until a release, while down and up
 * flags, scroll and text last one frame.
 */
#include "engine/ui/Input.h"

#include <array>
#include <deque>
#include <variant>

#include "engine/core/EngineLoop.h"
#include "engine/ui/Screen.h"

namespace Engine {

namespace {

constexpr int ButtonCount = 3;
// Relies on Space being the last KeyCode; a key added after it would index past the key arrays.
constexpr int KeyCount = static_cast<int>(KeyCode::Space) + 1;

struct Move {
    glm::vec2 position;
};
struct Button {
    glm::vec2 position;
    int button;
    bool down;
};
struct Scroll {
    glm::vec2 delta;
};
struct Key {
    KeyCode key;
    bool down;
};
struct Typed {
    std::string text;
};
using Event = std::variant<Move, Button, Scroll, Key, Typed>;

struct State {
    glm::vec2 position{0.0f};
    bool present = false;
    std::array<bool, ButtonCount> held{}, down{}, up{};
    std::array<bool, KeyCount> keyHeld{}, keyDown{}, keyUp{};
    glm::vec2 scroll{0.0f};
    std::string text;
    std::deque<Event> queue;
    bool hooked = false;
};

State& S() {
    static State s;
    return s;
}

// Runs on each queued event but adds the hook once. Until something is queued, the getters return
// the defaults.
void EnsureHook() {
    State& s = S();
    if (s.hooked) return;
    s.hooked = true;
    EngineLoop::AddHook(EngineLoop::Phase::Input, [] { Input::BeginFrame(); });
}

void Queue(Event e) {
    EnsureHook();
    S().queue.push_back(std::move(e));
}

bool ValidButton(int b) {
    return b >= 0 && b < ButtonCount;
}

}  // namespace

bool Input::mousePresent() {
    return S().present;
}

glm::vec2 Input::mousePosition() {
    return S().position;
}
glm::vec2 Input::viewportPosition() {
    float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    glm::vec2 p = S().position;
    // A screen without width or height yields 0 instead of a division by zero. The result isn't
    // clamped, so a pointer outside the screen falls outside 0..1.
    return {w > 0 ? p.x / w : 0.0f, h > 0 ? p.y / h : 0.0f};
}
bool Input::GetMouseButton(int b) {
    return ValidButton(b) && S().held[b];
}
bool Input::GetMouseButtonDown(int b) {
    return ValidButton(b) && S().down[b];
}
bool Input::GetMouseButtonUp(int b) {
    return ValidButton(b) && S().up[b];
}
glm::vec2 Input::mouseScrollDelta() {
    return S().scroll;
}
bool Input::GetKey(KeyCode k) {
    return S().keyHeld[static_cast<int>(k)];
}
bool Input::GetKeyDown(KeyCode k) {
    return S().keyDown[static_cast<int>(k)];
}
bool Input::GetKeyUp(KeyCode k) {
    return S().keyUp[static_cast<int>(k)];
}
const std::string& Input::inputString() {
    return S().text;
}

void Input::QueuePointerMove(glm::vec2 p) {
    Queue(Move{p});
}
void Input::QueuePointerDown(glm::vec2 p, int b) {
    // Unknown buttons are dropped here, which lets BeginFrame index the button arrays without a
    // check.
    if (ValidButton(b)) Queue(Button{p, b, true});
}
void Input::QueuePointerUp(glm::vec2 p, int b) {
    if (ValidButton(b)) Queue(Button{p, b, false});
}
void Input::QueueScroll(glm::vec2 d) {
    Queue(Scroll{d});
}
void Input::QueueKeyDown(KeyCode k) {
    Queue(Key{k, true});
}
void Input::QueueKeyUp(KeyCode k) {
    Queue(Key{k, false});
}
void Input::QueueText(std::string utf8) {
    Queue(Typed{std::move(utf8)});
}

void Input::Reset() {
    State& s = S();
    // The hook outlives a reset, so the flag must too; otherwise the next event would add a second
    // hook, and its BeginFrame would wipe the flags the first had just set.
    bool hooked = s.hooked;
    s = State{};
    s.hooked = hooked;
}

void Input::BeginFrame() {
    State& s = S();
    s.down.fill(false);
    s.up.fill(false);
    s.keyDown.fill(false);
    s.keyUp.fill(false);
    s.scroll = glm::vec2(0.0f);
    s.text.clear();
    // One pointer event per frame, so every position of a drag is seen by one frame.
    bool pointerSeen = false;
    std::array<bool, KeyCount> keyFlipped{};
    while (!s.queue.empty()) {
        Event& e = s.queue.front();
        if (auto* b = std::get_if<Button>(&e)) {
            // The event stays at the front for the next frame, and everything queued behind it
            // waits too, which keeps the order. Press, move and release queued together take three
            // frames.
            if (pointerSeen) break;
            pointerSeen = true;
            s.present = true;
            s.position = b->position;
            // A repeated press of a held button moves the pointer but raises no new down flag.
            if (b->down != s.held[b->button]) {
                s.held[b->button] = b->down;
                (b->down ? s.down : s.up)[b->button] = true;
            }
        } else if (auto* k = std::get_if<Key>(&e)) {
            int i = static_cast<int>(k->key);
            if (k->down != s.keyHeld[i]) {
                // A key changes state at most once a frame: a press and release queued together
                // show as down in this frame and up in the next, so neither is lost.
                if (keyFlipped[i]) break;
                keyFlipped[i] = true;
                s.keyHeld[i] = k->down;
                (k->down ? s.keyDown : s.keyUp)[i] = true;
            }
        } else if (auto* m = std::get_if<Move>(&e)) {
            if (pointerSeen) break;
            pointerSeen = true;
            s.present = true;
            s.position = m->position;
        } else if (auto* sc = std::get_if<Scroll>(&e)) {
            // Scroll and text add up, so several of them can share one frame.
            s.scroll += sc->delta;
        } else if (auto* t = std::get_if<Typed>(&e)) {
            s.text += t->text;
        }
        s.queue.pop_front();
    }
}

}  // namespace Engine
