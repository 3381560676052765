/*
 * Checks the window and its device by pushing hand-made SDL events into SDL's queue and comparing
 * what PollEvents turns them into. The helpers build one raw event each, and the tests cover
 * mouse, touch, keys, focus, closing and resizing. Tests that inspect events first poll once to
 * empty the queue, since leftovers would upset the expected counts and order. The last test needs
 * no window: it checks the placement arithmetic alone.
 */
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "tests/render/GlTestContext.h"

using namespace Engine;

namespace {
// The type tells press from release. Mouse 0 is not the id SDL gives to mouse events it makes up
// from touches, so this counts as a real mouse.
SDL_Event MouseButton(Uint32 type, int x, int y, Uint32 windowId) {
    SDL_Event e{};
    e.type = type;
    e.button.windowID = windowId;
    e.button.which = 0;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    return e;
}
SDL_Event MouseMotion(int x, int y, Uint32 windowId) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = windowId;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}
// SDL gives finger positions as 0..1 fractions of the window from its top left, not as pixels. No
// window id is filled in here.
SDL_Event Finger(Uint32 type, float x, float y, SDL_FingerID id) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}
SDL_Event Key(SDL_Keycode key, SDL_Scancode scancode, bool repeat = false) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    e.key.keysym.scancode = scancode;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}
SDL_Event WindowChange(Uint8 what, Uint32 windowId) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    e.window.windowID = windowId;
    return e;
}
}  // namespace

TEST_F(GlTest, OffscreenWindowHasARealContextOfTheAskedSize) {
    EXPECT_EQ(window->Width(), 320);
    EXPECT_EQ(window->Height(), 240);
    device->Clear({1, 0, 0, 1});
    EXPECT_EQ(device->ReadPixels().PixelAt(0, 0), glm::u8vec4(255, 0, 0, 255));
}

// A drag with the mouse: press, hold while moving (hover alone is not a hold), release.
// Positions come out bottom-left based in pixels and in 0..1 viewport units.
TEST_F(GlTest, MouseDragBecomesPressHoldRelease) {
    const Uint32 id = window->Id();
    window->PollEvents();  // whatever the window sent on opening
    // Four events go in and three come out, because the first motion happens with no button down.
    // SDL counts y from the top, so the press at (80, 60) in 320 x 240 becomes y = 240 - 60 = 180,
    // or 0.25 and 0.75 in viewport units. The release on the far corner stays at 320 and is not
    // pulled in to 319.
    SDL_Event events[] = {MouseMotion(10, 10, id), MouseButton(SDL_MOUSEBUTTONDOWN, 80, 60, id),
                          MouseMotion(160, 120, id), MouseButton(SDL_MOUSEBUTTONUP, 320, 240, id)};
    for (auto& e : events) SDL_PushEvent(&e);
    const auto out = window->PollEvents();
    ASSERT_EQ(out.size(), 3u);
    struct Expected {
        PointerPhase phase;
        glm::vec2 pixels, viewport;
    } expected[] = {{PointerPhase::Press, {80, 180}, {0.25f, 0.75f}},
                    {PointerPhase::Hold, {160, 120}, {0.5f, 0.5f}},
                    {PointerPhase::Release, {320, 0}, {1.0f, 0.0f}}};
    for (size_t i = 0; i < 3; ++i) {
        ASSERT_EQ(out[i].Type, WindowEventType::Pointer) << i;
        EXPECT_EQ(out[i].Pointer.Phase, expected[i].phase) << i;
        EXPECT_FALSE(out[i].Pointer.IsTouch);
        EXPECT_EQ(out[i].Pointer.Position, expected[i].pixels) << i;
        EXPECT_EQ(out[i].Pointer.Viewport, expected[i].viewport) << i;
    }
    EXPECT_FALSE(window->IsPointerDown());
}

// Finger 3 keeps pointer id 4, one above SDL's, through the whole touch. Its y is flipped as for
// the mouse: 0.25 from the top becomes 0.75, which is pixel 180 of 240.
TEST_F(GlTest, TouchesBecomePointersOfTheirOwn) {
    window->PollEvents();
    SDL_Event events[] = {Finger(SDL_FINGERDOWN, 0.5f, 0.25f, 3), Finger(SDL_FINGERMOTION, 0.75f, 0.5f, 3),
                          Finger(SDL_FINGERUP, 1.0f, 1.0f, 3)};
    for (auto& e : events) SDL_PushEvent(&e);
    const auto out = window->PollEvents();
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[0].Pointer.Phase, PointerPhase::Press);
    EXPECT_EQ(out[1].Pointer.Phase, PointerPhase::Hold);
    EXPECT_EQ(out[2].Pointer.Phase, PointerPhase::Release);
    for (const auto& e : out) {
        EXPECT_TRUE(e.Pointer.IsTouch);
        EXPECT_EQ(e.Pointer.PointerId, 4);
    }
    EXPECT_EQ(out[0].Pointer.Viewport, glm::vec2(0.5f, 0.75f));
    EXPECT_EQ(out[0].Pointer.Position, glm::vec2(160, 180));
    EXPECT_EQ(out[2].Pointer.Viewport, glm::vec2(1.0f, 0.0f));
}

// Seven events give five. The held-down repeat of Escape and the letter key are dropped, while
// Escape and the Android back key both become BackKey. The order of the rest is kept.
TEST_F(GlTest, BackKeyFocusAndCloseRequests) {
    const Uint32 id = window->Id();
    window->PollEvents();
    SDL_Event events[] = {
        Key(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE),        Key(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, /*repeat=*/true),
        Key(SDLK_AC_BACK, SDL_SCANCODE_AC_BACK),      Key(SDLK_a, SDL_SCANCODE_A),
        WindowChange(SDL_WINDOWEVENT_FOCUS_LOST, id), WindowChange(SDL_WINDOWEVENT_FOCUS_GAINED, id),
        WindowChange(SDL_WINDOWEVENT_CLOSE, id)};
    for (auto& e : events) SDL_PushEvent(&e);
    const auto out = window->PollEvents();
    std::vector<WindowEventType> types;
    for (const auto& e : out) types.push_back(e.Type);
    EXPECT_EQ(types, (std::vector<WindowEventType>{WindowEventType::BackKey, WindowEventType::BackKey,
                                                   WindowEventType::FocusLost, WindowEventType::FocusGained,
                                                   WindowEventType::CloseRequested}));
    EXPECT_TRUE(window->HasFocus());
    EXPECT_TRUE(window->CloseRequested());
}

TEST_F(GlTest, ResizeReportsTheNewSizeAndTheDeviceFollows) {
    window->PollEvents();
    window->SetSize(200, 100);
    // Without this flag the test would pass when no resize event arrives, as the checks inside the
    // loop would not run.
    bool resized = false;
    for (const auto& e : window->PollEvents())
        if (e.Type == WindowEventType::Resized) {
            resized = true;
            EXPECT_EQ(e.Width, 200);
            EXPECT_EQ(e.Height, 100);
        }
    EXPECT_TRUE(resized);
    EXPECT_EQ(window->Width(), 200);
    // The device is told the new size by hand, and this must come before the clear and the
    // read-back that check it.
    device->SetScreenSize(window->Width(), window->Height());
    device->Clear({0, 0, 1, 1});
    const Bitmap frame = device->ReadPixels();
    EXPECT_EQ(frame.Width(), 200);
    EXPECT_EQ(frame.Height(), 100);
}

// A 540x960 window on a 720-line screen with a panel: scaled to the usable height, same shape,
// centred; a window that fits keeps its size.
TEST(WindowPlacement, FitsTheUsableAreaKeepingItsShape) {
    struct Case {
        std::array<int, 4> area;
        std::array<int, 4> expected;
    };
    // Areas and results are x, y, width, height. In the first case the scale is 693 / 960, so the
    // width is 389.8, cut to 389, and x is (1280 - 389) / 2 = 445. In the third the width limits:
    // 960 x 300 / 540 gives 533, and y is (2000 - 533) / 2 = 733.
    const Case cases[] = {
        {{0, 27, 1280, 693}, {445, 27, 389, 693}},
        {{0, 0, 1920, 1080}, {690, 60, 540, 960}},
        {{1920, 0, 300, 2000}, {1920, 733, 300, 533}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Engine::Window::PlaceInArea(540, 960, c.area[0], c.area[1], c.area[2], c.area[3]),
                  c.expected)
            << c.area[2] << "x" << c.area[3];
}
