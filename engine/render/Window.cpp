/*
 * Opens an SDL window with an OpenGL context, keeps track of its drawable size and turns SDL
 * events into window events. Open sets hints, starts SDL, creates the window and context, then
 * reads back the size and driver; SDL uses each setting at a later step, so the order matters.
 * PollEvents drains the queue through Translate, which also updates the close, focus and mouse
 * state behind the getters, so that state is as fresh as the last poll. Stored sizes and pointer
 * positions are in drawable pixels, not window units.
 */
#include "engine/render/Window.h"

#include <SDL2/SDL.h>
#include <dlfcn.h>
#include <epoxy/gl.h>
#include <link.h>

#include <algorithm>
#include <cstring>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/render/GlContext.h"

namespace Engine {
namespace {
bool Fail(std::string* error, const std::string& message) {
    Debug::LogError(message);
    if (error) *error = message;
    return false;
}

// The GL driver leaves a small allocation behind when it is unloaded at exit, which the leak
// checker then reports from an unknown module; keeping the driver loaded for the life of the
// process lets the checker see it as still reachable.
void PinGlDrivers() {
    // Walks the libraries loaded at this moment, so it has to run after the context is created,
    // when the driver is already in the process; returning 0 keeps the walk going.
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) {
            // RTLD_NOLOAD makes dlopen act only on a library that is already loaded, and
            // RTLD_NODELETE marks it as never to be unloaded. The handle needs no closing, as the
            // library is to stay.
            if (info->dlpi_name && std::strstr(info->dlpi_name, "_dri.so"))
                dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            return 0;
        },
        nullptr);
}
}  // namespace

std::array<int, 4> Window::PlaceInArea(int width, int height, int areaX, int areaY, int areaWidth,
                                       int areaHeight) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    // The 1.0 in the minimum means a window is shrunk but never enlarged. For 540x960 in a
    // 1280x720 area starting at (0, 24), the scale is min(1, 2.37, 0.75) = 0.75, which gives
    // 405x720 placed at (437, 24).
    double scale =
        std::min({1.0, static_cast<double>(areaWidth) / width, static_cast<double>(areaHeight) / height});
    int w = std::max(1, static_cast<int>(width * scale));
    int h = std::max(1, static_cast<int>(height * scale));
    return {areaX + (areaWidth - w) / 2, areaY + (areaHeight - h) / 2, w, h};
}

std::unique_ptr<Window> Window::Open(const WindowOptions& options, std::string* error) {
    // The driver is picked when the video system starts, so this hint has to come before
    // SDL_InitSubSystem.
    if (options.Offscreen) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    // Touches arrive as their own events; synthetic mouse copies would double every press.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Fail(error, std::string("Window: cannot start the video system: ") + SDL_GetError());
        return nullptr;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.Resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (options.Hidden) flags |= SDL_WINDOW_HIDDEN;
    // The desktop's panels and the window frame take part of the screen: keep the whole window
    // in what is left of the first display.
    int x = SDL_WINDOWPOS_CENTERED;
    int y = SDL_WINDOWPOS_CENTERED;
    int width = options.Width;
    int height = options.Height;
    SDL_Rect usable;
    if (!options.Offscreen && SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
        std::array<int, 4> placed = PlaceInArea(width, height, usable.x, usable.y, usable.w, usable.h);
        x = placed[0];
        y = placed[1];
        width = placed[2];
        height = placed[3];
    }
    std::unique_ptr<Window> window(new Window());
    const std::string& title = options.Title.empty() ? Application::productName() : options.Title;
    window->_window = SDL_CreateWindow(title.c_str(), x, y, width, height, flags);
    if (!window->_window) {
        Fail(error, std::string("Window: cannot create the window: ") + SDL_GetError());
        // With no window the destructor does nothing, so the video start made above is undone
        // here. Once _window is set, the destructor does it on each later early return.
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    window->_context = SDL_GL_CreateContext(window->_window);
    if (!window->_context) {
        Fail(error, std::string("Window: cannot create an OpenGL 3.3 core context: ") + SDL_GetError());
        return nullptr;  // the destructor closes the window
    }
    SDL_GL_MakeCurrent(window->_window, window->_context);
    // epoxy asks the current context for its version, as major * 10 + minor, so 3.3 reads as 33
    // and this has to follow SDL_GL_MakeCurrent.
    if (epoxy_gl_version() < 33) {
        Fail(error, "Window: the OpenGL context is older than 3.3");
        return nullptr;
    }
    GlContext::Opened();
    PinGlDrivers();
    SDL_GL_SetSwapInterval(options.VSync && !options.Offscreen ? 1 : 0);
    SDL_GL_GetDrawableSize(window->_window, &window->_width, &window->_height);
    const char* driver = SDL_GetCurrentVideoDriver();
    // Taken from the driver SDL really started, not from the option, since the driver can also be
    // chosen from the environment.
    window->_offscreen = driver && std::string(driver) == "offscreen";
    Debug::Log(std::string("Window: ") + std::to_string(window->_width) + "x" +
               std::to_string(window->_height) + " on " + (driver ? driver : "?") + ", " +
               reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    return window;
}

Window::~Window() {
    if (_context) {
        GlContext::Closed();
        SDL_GL_DeleteContext(_context);
    }
    if (_window) {
        SDL_DestroyWindow(_window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }
}

uint32_t Window::Id() const {
    return SDL_GetWindowID(_window);
}

void Window::Swap() {
    SDL_GL_SwapWindow(_window);
}

void Window::SetSize(int width, int height) {
    SDL_SetWindowSize(_window, width, height);
    // The arguments are in window units, while the stored size is in pixels, so it is read back
    // instead of copied.
    SDL_GL_GetDrawableSize(_window, &_width, &_height);
}

PointerEvent Window::MakePointer(PointerPhase phase, int id, bool touch, glm::vec2 topLeftPixels) const {
    PointerEvent pointer;
    pointer.Phase = phase;
    pointer.PointerId = id;
    pointer.IsTouch = touch;
    // Flips y from a top-left to a bottom-left origin: in a 1080x1920 drawable, (200, 400) from
    // the top left becomes Position (200, 1520) and Viewport about (0.19, 0.79). A size of zero
    // gives 0 instead of a division by zero.
    pointer.Position = {topLeftPixels.x, static_cast<float>(_height) - topLeftPixels.y};
    pointer.Viewport = {_width > 0 ? pointer.Position.x / _width : 0.0f,
                        _height > 0 ? pointer.Position.y / _height : 0.0f};
    return pointer;
}

bool Window::Translate(const SDL_Event& event, WindowEvent& out) {
    // Mouse positions come in window units; the drawable may be larger on high-density screens.
    int windowW = 0, windowH = 0;
    SDL_GetWindowSize(_window, &windowW, &windowH);
    // A 540x960 window with a 1080x1920 drawable gives 2 on both axes, so a click at (100, 200) is
    // pixel (200, 400). The stored drawable size is used, which the resize case below keeps
    // current.
    const float scaleX = windowW > 0 ? static_cast<float>(_width) / windowW : 1.0f;
    const float scaleY = windowH > 0 ? static_cast<float>(_height) / windowH : 1.0f;
    switch (event.type) {
        case SDL_QUIT:
            _closeRequested = true;
            out.Type = WindowEventType::CloseRequested;
            return true;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_CLOSE:
                    _closeRequested = true;
                    out.Type = WindowEventType::CloseRequested;
                    return true;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    SDL_GL_GetDrawableSize(_window, &_width, &_height);
                    out.Type = WindowEventType::Resized;
                    out.Width = _width;
                    out.Height = _height;
                    return true;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    _focused = true;
                    out.Type = WindowEventType::FocusGained;
                    return true;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    _focused = false;
                    out.Type = WindowEventType::FocusLost;
                    return true;
                default:
                    return false;
            }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // Besides the hint set in Open, events marked as made from a touch are dropped here
            // too. Buttons other than the left are ignored, so _mouseDown tracks the left one
            // alone.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT)
                return false;
            const bool down = event.type == SDL_MOUSEBUTTONDOWN;
            _mouseDown = down;
            out.Type = WindowEventType::Pointer;
            out.Pointer = MakePointer(down ? PointerPhase::Press : PointerPhase::Release, 0, false,
                                      {event.button.x * scaleX, event.button.y * scaleY});
            _mousePosition = out.Pointer.Position;
            return true;
        }
        case SDL_MOUSEMOTION: {
            if (event.motion.which == SDL_TOUCH_MOUSEID) return false;
            const PointerEvent moved =
                MakePointer(PointerPhase::Hold, 0, false, {event.motion.x * scaleX, event.motion.y * scaleY});
            // Stored before the test below, so PointerPosition() follows a hovering mouse even
            // though no event is sent.
            _mousePosition = moved.Position;
            if (!_mouseDown) return false;  // hovering is not a hold
            out.Type = WindowEventType::Pointer;
            out.Pointer = moved;
            return true;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const PointerPhase phase = event.type == SDL_FINGERDOWN ? PointerPhase::Press
                                       : event.type == SDL_FINGERUP ? PointerPhase::Release
                                                                    : PointerPhase::Hold;
            // Finger positions are already normalised over the window, top-left origin.
            out.Type = WindowEventType::Pointer;
            // Id 0 belongs to the mouse, so touches start at 1; the mask keeps the result between
            // 1 and 65536 however large SDL's finger id is.
            out.Pointer = MakePointer(phase, 1 + static_cast<int>(event.tfinger.fingerId & 0xffff), true,
                                      {event.tfinger.x * _width, event.tfinger.y * _height});
            return true;
        }
        case SDL_KEYDOWN:
            if (event.key.repeat) return false;
            if (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK ||
                event.key.keysym.scancode == SDL_SCANCODE_AC_BACK) {
                out.Type = WindowEventType::BackKey;
                return true;
            }
            return false;
        default:
            return false;
    }
}

std::vector<WindowEvent> Window::PollEvents() {
    std::vector<WindowEvent> events;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        WindowEvent out;
        // Events Translate refuses are dropped for good, since SDL_PollEvent has already taken
        // them off the queue. Some of them have still changed state, such as a hovering mouse
        // move.
        if (Translate(event, out)) events.push_back(out);
    }
    return events;
}

}  // namespace Engine
