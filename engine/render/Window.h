#pragma once
#include <array>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

struct SDL_Window;
union SDL_Event;

namespace Engine {

enum class PointerPhase { Press, Hold, Release };

// One press/hold/release of the mouse or a finger. Positions have their origin at the
// bottom-left of the window, y up, like the overlay's pixel space.
struct PointerEvent {
    PointerPhase Phase = PointerPhase::Press;
    int PointerId = 0;  // 0 for the mouse, 1 + finger index for touches
    bool IsTouch = false;
    glm::vec2 Position{0.0f};  // pixels
    glm::vec2 Viewport{0.0f};  // 0..1 over the window
};

enum class WindowEventType { Resized, CloseRequested, FocusGained, FocusLost, Pointer, BackKey };

struct WindowEvent {
    WindowEventType Type = WindowEventType::Resized;
    int Width = 0;  // Resized: the new drawable size in pixels
    int Height = 0;
    PointerEvent Pointer;
};

struct WindowOptions {
    std::string Title;  // empty: Application::productName()
    int Width = 1080 / 2;
    int Height = 1920 / 2;
    bool Resizable = true;
    bool Hidden = false;
    // Uses SDL's offscreen video driver: a real GL context with no display.
    bool Offscreen = false;
    bool VSync = true;
};

// An SDL window with an OpenGL 3.3 core context made current on the calling thread.
// Only one window is open at a time.
class Window {
public:
    // Null, with the reason in *error and on the log, when no window or GL context can be had.
    static std::unique_ptr<Window> Open(const WindowOptions& options, std::string* error = nullptr);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Where a window of that size goes inside a display's usable area (x, y, width, height): the
    // size scaled down, keeping its shape, until it fits, then centred in the area.
    static std::array<int, 4> PlaceInArea(int width, int height, int areaX, int areaY, int areaWidth,
                                          int areaHeight);

    // Drains the system's event queue into window events, in arrival order.
    std::vector<WindowEvent> PollEvents();
    void Swap();
    void SetSize(int width, int height);

    int Width() const { return _width; }
    int Height() const { return _height; }
    bool IsOffscreen() const { return _offscreen; }
    bool CloseRequested() const { return _closeRequested; }
    bool HasFocus() const { return _focused; }
    // Where the mouse is and whether its button is down.
    bool IsPointerDown() const { return _mouseDown; }
    glm::vec2 PointerPosition() const { return _mousePosition; }
    uint32_t Id() const;
    SDL_Window* Handle() const { return _window; }

    // Translates one system event; false when it is not one of ours.
    bool Translate(const SDL_Event& event, WindowEvent& out);

private:
    Window() = default;
    PointerEvent MakePointer(PointerPhase phase, int id, bool touch, glm::vec2 topLeftPixels) const;

    SDL_Window* _window = nullptr;
    void* _context = nullptr;
    int _width = 0;
    int _height = 0;
    bool _offscreen = false;
    bool _closeRequested = false;
    bool _focused = true;
    bool _mouseDown = false;
    glm::vec2 _mousePosition{0.0f};
};

}  // namespace Engine
