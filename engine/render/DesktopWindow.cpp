/*
 * Ties a native window to its render device and passes window events on to the engine. Open
 * creates the window, then the device, sets the screen size and attaches the device to
 * SceneRenderer; the destructor undoes this in reverse. PollEvents feeds each event to Handle,
 * which updates the screen, calls Application or queues Input. Present counts frames, takes a
 * requested screenshot and swaps.
 */
#include "engine/render/DesktopWindow.h"

#include <SDL2/SDL.h>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/SystemInfo.h"
#include "engine/render/SceneRenderer.h"
#include "engine/ui/Input.h"

namespace Engine {

namespace {

float DisplayDpi(SDL_Window* window) {
    float dpi = 0.0f;
    // A null window takes the same 96 dpi fallback as a failed query. The negated comparison below
    // also turns away NaN.
    const int display = window ? SDL_GetWindowDisplayIndex(window) : -1;
    // Virtual and offscreen displays often report nothing useful.
    if (display < 0 || SDL_GetDisplayDPI(display, &dpi, nullptr, nullptr) != 0 || !(dpi > 1.0f)) return 96.0f;
    return dpi;
}

}  // namespace

std::unique_ptr<DesktopWindow> DesktopWindow::Open(const WindowOptions& options, std::string* error) {
    // The constructor is private, so std::make_unique could not call it.
    std::unique_ptr<DesktopWindow> self(new DesktopWindow());
    self->_window = Window::Open(options, error);
    if (!self->_window) return nullptr;
    self->_device = RenderDevice::Create(self->_window->Width(), self->_window->Height());
    if (!self->_device) {
        const std::string why = "the window has no usable OpenGL 3.3 renderer";
        Debug::LogError("DesktopWindow: " + why);
        if (error) *error = why;
        return nullptr;
    }
    // Needs both the window and the device, and runs before Attach so that the renderer gets a
    // device whose screen size is already set.
    self->UpdateScreen();
    SceneRenderer::Attach(self->_device.get());
    return self;
}

DesktopWindow::~DesktopWindow() {
    // Detaches only its own device, since another one may have been attached in the meantime.
    // After a failed Open there may be no device at all.
    if (_device && SceneRenderer::Device() == _device.get()) SceneRenderer::Attach(nullptr);
    // The device goes first, while the window it draws to still exists.
    _device.reset();
    _window.reset();
}

void DesktopWindow::UpdateScreen() {
    _device->SetScreenSize(_window->Width(), _window->Height());
    SystemInfo::SetScreen(_window->Width(), _window->Height(), DisplayDpi(_window->Handle()));
}

void DesktopWindow::PollEvents() {
    for (const WindowEvent& event : _window->PollEvents()) Handle(event);
}

void DesktopWindow::Handle(const WindowEvent& event) {
    switch (event.Type) {
        case WindowEventType::Resized:
            UpdateScreen();
            break;
        case WindowEventType::CloseRequested:
            Application::Quit();
            break;
        case WindowEventType::FocusGained:
            Application::SetFocus(true);
            break;
        case WindowEventType::FocusLost:
            Application::SetFocus(false);
            break;
        case WindowEventType::BackKey:
            // One event stands for the whole key press, so the release is queued too; otherwise
            // Escape would stay down.
            Input::QueueKeyDown(KeyCode::Escape);
            Input::QueueKeyUp(KeyCode::Escape);
            break;
        case WindowEventType::Scroll:
            // The wheel turns what is under the mouse, which a hovering mouse does not report
            // otherwise.
            Input::QueuePointerMove(event.Pointer.Position);
            Input::QueueScroll(event.ScrollDelta);
            break;
        case WindowEventType::Pointer: {
            const PointerEvent& p = event.Pointer;
            // A phone has one pointer: the first finger down drives it until it lifts.
            if (p.IsTouch) {
                if (p.Phase == PointerPhase::Press && _activeFinger < 0) _activeFinger = p.PointerId;
                // If finger 0 is down and finger 1 joins, finger 1 is ignored, even after 0 lifts,
                // until it presses anew. Mouse events skip this filter.
                if (p.PointerId != _activeFinger) break;
                // Frees the slot but carries on to the switch below, so the pointer still gets its
                // release.
                if (p.Phase == PointerPhase::Release) _activeFinger = -1;
            }
            switch (p.Phase) {
                case PointerPhase::Press:
                    Input::QueuePointerDown(p.Position);
                    break;
                case PointerPhase::Hold:
                    Input::QueuePointerMove(p.Position);
                    break;
                case PointerPhase::Release:
                    Input::QueuePointerUp(p.Position);
                    break;
            }
            break;
        }
    }
}

void DesktopWindow::ScreenshotAt(int frames, std::string pngPath) {
    // Present increments its counter before comparing, so the first frame is 1 and a smaller
    // request is raised to it. Frames count from the window's first present, not from this call.
    _screenshotFrame = frames < 1 ? 1 : frames;
    _screenshotPath = std::move(pngPath);
}

void DesktopWindow::Present() {
    ++_presented;
    if (!_screenshotPath.empty() && _presented == _screenshotFrame) {
        // Taken before Swap, because the back buffer's contents are undefined afterwards.
        _screenshotWritten = _device->Screenshot(_screenshotPath);
        if (*_screenshotWritten)
            Debug::Log("DesktopWindow: screenshot of frame " + std::to_string(_presented) + " written to " +
                       _screenshotPath);
        else
            Debug::LogError("DesktopWindow: could not write the screenshot " + _screenshotPath);
    }
    _window->Swap();
}

}  // namespace Engine
