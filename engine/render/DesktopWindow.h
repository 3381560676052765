#pragma once
#include <memory>
#include <optional>
#include <string>

#include "engine/core/IWindow.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Window.h"

namespace Engine {

// The program's window as the frame loop sees it: a GL window with its render device, which
// the scene renderer draws with while it is open. Its events go where the engine wants them:
// focus to Application::SetFocus, a close to Application::Quit, a resize to the device and the
// screen size, mouse and touch to the interface's Input as the one pointer, the back key as Escape.
class DesktopWindow : public IWindow {
public:
    // Null, with the reason in *error and on the log, when no window or device can be had.
    static std::unique_ptr<DesktopWindow> Open(const WindowOptions& options, std::string* error = nullptr);
    ~DesktopWindow() override;
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;

    void PollEvents() override;
    void Present() override;
    int Width() const override { return _window->Width(); }
    int Height() const override { return _window->Height(); }

    // One event as PollEvents handles it.
    void Handle(const WindowEvent& event);

    // Writes what the screen shows to a PNG just before the frames-th present (1: the first frame).
    void ScreenshotAt(int frames, std::string pngPath);
    // None until the screenshot's frame; then whether the file was written.
    std::optional<bool> ScreenshotWritten() const { return _screenshotWritten; }
    int PresentedFrames() const { return _presented; }

    Window& NativeWindow() { return *_window; }
    RenderDevice& Device() { return *_device; }

private:
    DesktopWindow() = default;
    void UpdateScreen();

    std::unique_ptr<Window> _window;
    std::unique_ptr<RenderDevice> _device;
    int _presented = 0;
    int _screenshotFrame = 0;
    std::string _screenshotPath;
    std::optional<bool> _screenshotWritten;
    int _activeFinger = -1;  // the touch that drives the pointer, -1: none
};

}  // namespace Engine
