#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/EngineLoop.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SimulatedClockSource.h"
#include "engine/core/SystemInfo.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/Window.h"
#include "engine/ui/Screen.h"

// A hidden window with a GL context. Uses SDL's offscreen driver unless SDL_VIDEODRIVER says
// otherwise (CI may run the tests under xvfb-run).
inline std::unique_ptr<Engine::Window> OpenHiddenTestWindow(int width, int height, std::string* error) {
    Engine::WindowOptions options;
    options.Title = "render test";
    options.Width = width;
    options.Height = height;
    options.Hidden = true;
    options.Resizable = false;
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    options.Offscreen = driver == nullptr || std::string(driver) == "offscreen";
    return Engine::Window::Open(options, error);
}

// A hidden window with a GL context and a device for one test.
class GlTest : public ::testing::Test {
protected:
    void SetUp() override { Open(320, 240); }

    void Open(int width, int height) {
        Engine::Debug::SetPrintToStderr(false);
        device.reset();
        window.reset();
        std::string error;
        window = OpenHiddenTestWindow(width, height, &error);
        if (!window) GTEST_SKIP() << "no OpenGL 3.3 context can be had here: " << error;
        device = Engine::RenderDevice::Create(window->Width(), window->Height());
        ASSERT_NE(device, nullptr);
    }

    void TearDown() override {
        Engine::RenderTexture::ClearPool();
        device.reset();
        window.reset();
    }

    // Where screenshots of the tests go, to look at when a check fails.
    static std::string OutputPath(const std::string& name) {
        const char* dir = std::getenv("TEST_TMPDIR");
        return std::string(dir ? dir : "/tmp") + "/travor-render-" + name + ".png";
    }

    std::unique_ptr<Engine::Window> window;
    std::unique_ptr<Engine::RenderDevice> device;
};

// A GlTest whose device draws the engine's frames on the simulated clock, at the window's size.
class GlFrameTest : public GlTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        if (!device) return;
        Engine::SceneManager::ClearSceneList();
        Engine::EngineLoop::Initialize(std::make_shared<Engine::SimulatedClockSource>());
        Engine::Application::SetHeadless(false);
        Engine::Screen::SetResolution(window->Width(), window->Height(), 96.0f);
        Engine::RenderSettings::Reset();
        Engine::SceneRenderer::Attach(device.get());
    }
    void TearDown() override {
        if (device) {
            Engine::SceneRenderer::Attach(nullptr);
            Engine::EngineLoop::Shutdown();
            Engine::SceneManager::ClearSceneList();
            Engine::Application::SetHeadless(true);
            Engine::RenderSettings::Reset();
            Engine::SystemInfo::SetScreen(1080, 1920, 320.0f);
        }
        GlTest::TearDown();
    }
};
