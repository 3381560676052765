/*
 * Checks that opening a desktop window ties the engine's shared screen size and render device to
 * it, and that the events it handles come out as engine state. The fixture opens a hidden 200 by
 * 300 window, then starts the loop on a simulated clock. Tests pass hand-made events to the
 * window's Handle. Focus, size and quit requests are read straight afterwards, while pointer and
 * key input is read after running a frame.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/EngineLoop.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SimulatedClockSource.h"
#include "engine/core/SystemInfo.h"
#include "engine/render/DesktopWindow.h"
#include "engine/render/SceneRenderer.h"
#include "engine/ui/Input.h"

using namespace Engine;

namespace {

class DesktopWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        Debug::SetPrintToStderr(false);
        WindowOptions options;
        options.Width = 200;
        options.Height = 300;
        options.Hidden = true;
        const char* driver = std::getenv("SDL_VIDEODRIVER");
        // An unset SDL_VIDEODRIVER counts as offscreen, while another value such as x11 turns the
        // offscreen option off.
        options.Offscreen = driver == nullptr || std::string(driver) == "offscreen";
        std::string error;
        window = DesktopWindow::Open(options, &error);
        // The skip returns from SetUp here, so the loop is not started without a window.
        if (!window) GTEST_SKIP() << "no OpenGL 3.3 context can be had here: " << error;
        SceneManager::ClearSceneList();
        Input::Reset();
        EngineLoop::Initialize(std::make_shared<SimulatedClockSource>());
    }
    void TearDown() override {
        // TearDown also runs after a skipped SetUp, when the window is null and the loop was never
        // started.
        if (!window) return;
        EngineLoop::Shutdown();
        Input::Reset();
        window.reset();
        // The screen size is shared state that opening the window changed, so a fixed one is put
        // back for later tests in the process.
        SystemInfo::SetScreen(1080, 1920, 320.0f);
    }

    static WindowEvent Event(WindowEventType type) {
        WindowEvent event;
        event.Type = type;
        return event;
    }
    static WindowEvent Touch(PointerPhase phase, int finger, glm::vec2 position) {
        WindowEvent event = Event(WindowEventType::Pointer);
        event.Pointer.Phase = phase;
        event.Pointer.PointerId = finger;
        event.Pointer.IsTouch = true;
        event.Pointer.Position = position;
        return event;
    }

    std::unique_ptr<DesktopWindow> window;
};

}  // namespace

TEST_F(DesktopWindowTest, OpensWithTheScreenSizeAndDrawsWithItsDevice) {
    EXPECT_EQ(SystemInfo::ScreenWidth(), window->Width());
    EXPECT_EQ(SystemInfo::ScreenHeight(), window->Height());
    EXPECT_EQ(SceneRenderer::Device(), &window->Device());
    window.reset();
    EXPECT_EQ(SceneRenderer::Device(), nullptr) << "a closed window leaves nothing to draw with";
}

TEST_F(DesktopWindowTest, WindowEventsReachTheEngine) {
    window->Handle(Event(WindowEventType::FocusLost));
    EXPECT_FALSE(Application::isFocused());
    window->Handle(Event(WindowEventType::FocusGained));
    EXPECT_TRUE(Application::isFocused());

    // The checks below compare with the window's own size, not with 240 by 320, so they hold for
    // whatever size it ends up with.
    window->NativeWindow().SetSize(240, 320);
    window->Handle(Event(WindowEventType::Resized));
    EXPECT_EQ(SystemInfo::ScreenWidth(), window->Width());
    EXPECT_EQ(SystemInfo::ScreenHeight(), window->Height());
    EXPECT_EQ(window->Device().ScreenWidth(), window->Width());

    // The first finger is the pointer; a second one is ignored until the first lifts.
    window->Handle(Touch(PointerPhase::Press, 1, {10, 20}));
    window->Handle(Touch(PointerPhase::Press, 2, {100, 100}));
    window->Handle(Touch(PointerPhase::Hold, 1, {30, 40}));
    window->Handle(Touch(PointerPhase::Release, 2, {100, 100}));
    window->Handle(Touch(PointerPhase::Release, 1, {30, 40}));
    // Finger 1's press, move and release were all handled before this frame, yet they come out one
    // per frame: down at (10, 20), held at (30, 40), then up at (30, 40).
    EngineLoop::RunFrame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition(), glm::vec2(10, 20));
    EngineLoop::RunFrame();
    EXPECT_EQ(Input::mousePosition(), glm::vec2(30, 40));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EngineLoop::RunFrame();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::mousePosition(), glm::vec2(30, 40));

    window->Handle(Event(WindowEventType::BackKey));
    EngineLoop::RunFrame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));

    EXPECT_FALSE(Application::isQuitRequested());
    window->Handle(Event(WindowEventType::CloseRequested));
    EXPECT_TRUE(Application::isQuitRequested());
    EngineLoop::RunFrame();
    EXPECT_FALSE(Application::isPlaying()) << "the close ends the run at the end of the frame";
}
