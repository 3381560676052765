/*
 * Plays a scripted finger and scripted button presses into the engine's input from one PreUpdate
 * hook. Start and PressButton each add the hook if it is not there yet, and Step then runs once
 * per frame until Stop removes it. Step presses the queued buttons first, then asks the steering
 * for a drag and queues the matching pointer event.
 */
#include "platform/ScriptedInput.h"

#include <utility>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/EngineLoop.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Input.h"
#include "engine/ui/Screen.h"

namespace Platform {

namespace {
// `hook` is -1 while none is registered; `held` is true between a queued press and its release.
struct State {
    ScriptedInput::Steering steering;
    std::vector<std::string> buttons;
    int hook = -1;
    bool held = false;
};
State& Get() {
    static State state;
    return state;
}

// Viewport fractions to pixels: on a screen 1000 wide, 0.5 gives 500.
glm::vec2 Pixels(float viewportX, float viewportY) {
    return {viewportX * static_cast<float>(Engine::Screen::width()),
            viewportY * static_cast<float>(Engine::Screen::height())};
}

// The names are moved out before the loop, so a button handler that calls PressButton queues for
// the next frame instead of changing the list being walked. If several active buttons share a
// name, the last one found is pressed.
void PressButtons(State& state) {
    std::vector<std::string> names = std::move(state.buttons);
    state.buttons.clear();
    for (const std::string& name : names) {
        Engine::Button* found = nullptr;
        for (Engine::Button* button : Engine::FindObjectsOfType<Engine::Button>())
            if (button->gameObject()->name() == name && button->gameObject()->activeInHierarchy())
                found = button;
        if (found)
            found->Press();
        else
            Engine::Debug::LogError("[ScriptedInput] No active button '" + name + "' to press.");
    }
}

// Queued before the frame's Update, so the events land in the next frame's input phase.
void Step() {
    State& state = Get();
    PressButtons(state);
    if (!state.steering) return;
    const std::optional<float> drag = state.steering();
    if (!drag) {
        if (state.held) Engine::Input::QueuePointerUp(Pixels(ScriptedInput::OriginX, ScriptedInput::OriginY));
        state.held = false;
        return;
    }
    // The first frame of a drag just presses at the origin; its drag value is not used, and moves
    // begin on the next frame.
    if (!state.held) {
        Engine::Input::QueuePointerDown(Pixels(ScriptedInput::OriginX, ScriptedInput::OriginY));
        state.held = true;
        return;
    }
    // Drags are measured from the origin, not from the last move: 0.2 puts the finger at 0.5 + 0.2
    // = 0.7 of the width.
    Engine::Input::QueuePointerMove(Pixels(ScriptedInput::OriginX + *drag, ScriptedInput::OriginY));
}
}  // namespace

void ScriptedInput::Start(Steering steering) {
    State& state = Get();
    state.steering = std::move(steering);
    if (state.hook < 0) state.hook = Engine::EngineLoop::AddHook(Engine::EngineLoop::Phase::PreUpdate, Step);
}

void ScriptedInput::Stop() {
    State& state = Get();
    // The release has to be queued before `held` is cleared, or the engine would be left with a
    // pointer down.
    if (state.held) Engine::Input::QueuePointerUp(Pixels(OriginX, OriginY));
    state.held = false;
    state.steering = nullptr;
    state.buttons.clear();
    if (state.hook >= 0) Engine::EngineLoop::RemoveHook(state.hook);
    state.hook = -1;
}

bool ScriptedInput::IsActive() {
    return Get().hook >= 0;
}

void ScriptedInput::PressButton(std::string name) {
    State& state = Get();
    state.buttons.push_back(std::move(name));
    if (state.hook < 0) state.hook = Engine::EngineLoop::AddHook(Engine::EngineLoop::Phase::PreUpdate, Step);
}

}  // namespace Platform
