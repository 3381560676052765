/*
 * Drives scripted steering and scripted button presses through the real engine loop with a
 * simulated clock, and looks at the resulting input state. A test changes the steering value or
 * asks for a press, runs frames, then checks what the engine sees.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "engine/core/EngineLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SimulatedClockSource.h"
#include "engine/ui/Button.h"
#include "engine/ui/Input.h"
#include "engine/ui/Screen.h"
#include "platform/ScriptedInput.h"
#include "tests/foundation/LogTranscript.h"

namespace {

using Platform::ScriptedInput;

class Scripted : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::SceneManager::ClearSceneList();
        Engine::EngineLoop::Initialize(std::make_shared<Engine::SimulatedClockSource>());
        Engine::SceneManager::CreateScene("Input");
    }
    void TearDown() override {
        // The script is stopped while the engine is still up, then the input state is cleared,
        // then the loop shuts down. Stop also runs here when the test has already stopped it or
        // never started it.
        ScriptedInput::Stop();
        Engine::Input::Reset();
        Engine::EngineLoop::Shutdown();
    }
    TestSupport::LogTranscript log;
};

// The steering becomes a press, then moves of the held pointer, then a release.
TEST_F(Scripted, SteeringBecomesPressMovesAndRelease) {
    std::optional<float> drag = 0.0f;
    // The callback reads drag by reference, so later assignments to it steer the pointer. A value
    // means held at that offset from OriginX, and an empty optional means released.
    ScriptedInput::Start([&] { return drag; });
    EXPECT_TRUE(ScriptedInput::IsActive());
    Engine::EngineLoop::RunFrames(2);  // queued, then applied
    EXPECT_TRUE(Engine::Input::GetMouseButton(0));
    EXPECT_NEAR(Engine::Input::viewportPosition().x, ScriptedInput::OriginX, 1e-4f);
    drag = 0.1f;
    // Each change needs two frames, as for the press, before the input state shows it.
    Engine::EngineLoop::RunFrames(2);
    EXPECT_TRUE(Engine::Input::GetMouseButton(0));
    EXPECT_NEAR(Engine::Input::viewportPosition().x, ScriptedInput::OriginX + 0.1f, 1e-3f);
    drag.reset();
    Engine::EngineLoop::RunFrames(2);
    EXPECT_FALSE(Engine::Input::GetMouseButton(0));
    ScriptedInput::Stop();
    EXPECT_FALSE(ScriptedInput::IsActive());
}

TEST_F(Scripted, NamedButtonIsPressedAndAMissingOneReported) {
    auto* button = Engine::GameObject::Create("Go")->AddComponent<Engine::Button>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    ScriptedInput::PressButton("Go");
    ScriptedInput::PressButton("Nowhere");
    // Both presses are requested before the frame. The missing name only logs a line and does not
    // keep the existing button from getting its single click.
    Engine::EngineLoop::RunFrames(1);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(log.AnyLineHas("No active button 'Nowhere'"));
}

}  // namespace
