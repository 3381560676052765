/*
 * Exercises the helpers for scene objects, rectangles, touches, colours and device type, with
 * emphasis on destroyed objects, null arguments and values at an edge. The scene and UI tests
 * build their objects on a shared UI fixture and run frames where a destroy or a touch has to take
 * effect. The colour tests are plain calculations that need no scene. The device tests change a
 * cached answer and the screen size, both shared, and reset them around each test.
 */
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "foundation/utils/ColorExtensions.h"
#include "foundation/utils/DeviceDetector.h"
#include "foundation/utils/DeviceNotchChecker.h"
#include "foundation/utils/EventSystemExtensions.h"
#include "foundation/utils/RectTransformExtensions.h"
#include "foundation/utils/SceneObjectExtensions.h"
#include "foundation/utils/ShellRectTransformExtensions.h"
#include "foundation/utils/TransformUtils.h"
#include "tests/engine/UiFixture.h"

using namespace Engine;
using namespace Zarvex::Utils;

// Positions below are in pixels of a screen 1080 wide and 1920 high, with y growing upwards from
// the bottom edge.
class UtilsExtensionsTest : public UiFixture {};

TEST_F(UtilsExtensionsTest, HierarchyNamesAndActiveFlags) {
    auto* a = GameObject::Create("A");
    auto* b = GameObject::Create("B");
    auto* c = GameObject::Create("C");
    b->transform()->SetParent(a->transform());
    c->transform()->SetParent(b->transform());
    EXPECT_EQ(SceneObjectExtensions::GetHierarchyName(c), "A/B/C");
    EXPECT_EQ(SceneObjectExtensions::GetHierarchyName(a), "A");
    EXPECT_EQ(SceneObjectExtensions::GetRectTransform(a), nullptr);

    SceneObjectExtensions::SetActiveIfNeeded(c, false);
    EXPECT_FALSE(c->activeSelf());
    // A destroyed object is reached through its weak handle, which then reads as none.
    Ref<GameObject> cRef(c);
    EXPECT_FALSE(SceneObjectExtensions::IsDestroyed(cRef.Get()));
    // The immediate form is needed because the next line already expects the handle to be empty;
    // Object::Destroy takes effect only once a frame has run.
    Object::DestroyImmediate(c);
    EXPECT_TRUE(SceneObjectExtensions::IsDestroyed(cRef.Get()));
    EXPECT_TRUE(SceneObjectExtensions::IsDestroyed(nullptr));
    EXPECT_FALSE(SceneObjectExtensions::IsSceneObject(cRef.Get()));
    EXPECT_TRUE(SceneObjectExtensions::IsSceneObject(b));
}

TEST_F(UtilsExtensionsTest, SetActiveIfNeededLeavesDestroyedObjectsAlone) {
    // A pending destroy still counts as alive; once gone, the call must not touch it.
    auto* go = GameObject::Create("gone");
    Ref<GameObject> ref(go);
    Object::Destroy(go);
    EngineLoop::RunFrame();
    ASSERT_FALSE(ref);
    // No expectation follows: the handle gives null here, and the test passes if the call returns
    // without touching an object.
    SceneObjectExtensions::SetActiveIfNeeded(ref.Get(), false);
}

TEST_F(UtilsExtensionsTest, ForAllChildrenMayReparentWhatItVisits) {
    auto* parent = GameObject::Create("P");
    auto* other = GameObject::Create("O");
    for (int i = 0; i < 3; ++i)
        GameObject::Create("c" + std::to_string(i))->transform()->SetParent(parent->transform());
    std::vector<std::string> seen;
    // Each visit takes the child away from the parent being walked. Stepping through the live list
    // by index would skip c1 once c0 had left, so the three names in order show that the walk
    // copes with its list shrinking.
    TransformUtils::ForAllChildren(parent->transform(), [&](Transform* t) {
        seen.push_back(t->gameObject()->name());
        t->SetParent(other->transform());
    });
    EXPECT_EQ(seen, (std::vector<std::string>{"c0", "c1", "c2"}));
    EXPECT_EQ(other->transform()->childCount(), 3);
    TransformUtils::SetScaleX(other->transform(), 2.0f);
    TransformUtils::SetScaleY(other->transform(), 3.0f);
    // Each setter changes its own axis and keeps the others: the second call leaves x at 2, and z
    // stays 1.
    EXPECT_EQ(other->transform()->localScale(), glm::vec3(2, 3, 1));
}

TEST_F(UtilsExtensionsTest, CornersAndVisibility) {
    // Each rectangle is 200 by 100, so it reaches 100 sideways and 50 up and down from its centre.
    // Centred on x = 0, its left corners lie at -100 and its right ones at 100, which leaves 2 on
    // screen. Centred on (1080, 0), only the corner at (980, 50) is inside.
    struct Case {
        const char* what;
        glm::vec2 center;
        int corners;
        bool visible, fully;
    } cases[] = {
        {"on screen", {540, 960}, 4, true, true},
        {"half off the left edge", {0, 960}, 2, true, false},
        {"past the bottom-right corner", {1080, 0}, 1, true, false},
        {"off screen", {-500, 960}, 0, false, false},
    };
    for (const auto& c : cases) {
        auto* rt = MakeRect(c.what, root(), {200, 100}, c.center);
        EXPECT_EQ(ShellRectTransformExtensions::CountCornersVisibleFrom(
                      rt, ShellRectTransformExtensions::MainCameraViewport),
                  c.corners)
            << c.what;
        EXPECT_EQ(ShellRectTransformExtensions::IsVisible(rt), c.visible) << c.what;
        EXPECT_EQ(ShellRectTransformExtensions::IsFullyVisible(rt), c.fully) << c.what;
    }
    // A camera on the left half of the screen sees only what lies there.
    auto* right = MakeRect("right", root(), {100, 100}, {800, 960});
    // The half-width viewport ends at x = 540, while this rectangle spans 750 to 850.
    EXPECT_EQ(ShellRectTransformExtensions::CountCornersVisibleFrom(right, {0, 0, 0.5f, 1}), 0);
    EXPECT_EQ(ShellRectTransformExtensions::CountCornersVisibleFrom(nullptr, {0, 0, 1, 1}), 0);

    auto* r = MakeRect("r", root(), {200, 100}, {540, 960});
    // The edges are the centre less or plus half the size: 540 - 100 = 440 across and 960 - 50 =
    // 910 up.
    EXPECT_FLOAT_EQ(RectTransformExtensions::MinX(r), 440.0f);
    EXPECT_FLOAT_EQ(RectTransformExtensions::MaxX(r), 640.0f);
    EXPECT_FLOAT_EQ(RectTransformExtensions::MinY(r), 910.0f);
    EXPECT_FLOAT_EQ(RectTransformExtensions::MaxY(r), 1010.0f);
    RectTransformExtensions::SetLeft(r, 300.0f);
    EXPECT_FLOAT_EQ(RectTransformExtensions::MinX(r), 300.0f);
    EXPECT_FLOAT_EQ(RectTransformExtensions::MinY(r), 910.0f);
}

TEST_F(UtilsExtensionsTest, TouchOverUiIsTrueOnlyOverAnActiveButton) {
    auto* button = MakeImage("button", {200, 100}, {540, 960});
    button->gameObject()->AddComponent<Button>();
    MakeImage("plain image", {200, 100}, {540, 300});
    // Press and release are queued together and taken in by the first frame, so the question must
    // be asked right after it. The second frame lets that touch pass before the next call queues
    // another.
    auto touch = [&](glm::vec2 p) {
        Input::QueuePointerDown(p);
        Input::QueuePointerUp(p);
        EngineLoop::RunFrame();
        bool over = EventSystemExtensions::IsTouchOverUIObject(nullptr);
        EngineLoop::RunFrame();
        return over;
    };
    EXPECT_TRUE(touch({540, 960}));
    EXPECT_FALSE(touch({540, 300}));  // an image without a button
    EXPECT_FALSE(touch({50, 50}));    // nothing
    button->gameObject()->SetActive(false);
    // The same point answered true while the button was active.
    EXPECT_FALSE(touch({540, 960}));
}

TEST_F(UtilsExtensionsTest, TouchOverUiWithoutEventSystemIsFalse) {
    Object::DestroyImmediate(EventSystem::current()->gameObject());
    EXPECT_FALSE(EventSystemExtensions::IsTouchOverUIObject(nullptr));
}

TEST(ColorExtensionsTest, HashAndUniqueColours) {
    EXPECT_EQ(ColorExtensions::GetHashCode(std::nullopt), 0);
    EXPECT_EQ(ColorExtensions::GetHashCode(""), 0);
    EXPECT_EQ(ColorExtensions::GetHashCode("a"), 97);
    // The hash multiplies by 31 and adds the next unit: 97 * 31 + 98 = 3105.
    EXPECT_EQ(ColorExtensions::GetHashCode("ab"), 97 * 31 + 98);
    // Wraps at 32 bits; "é" is one UTF-16 unit, an emoji two.
    EXPECT_EQ(ColorExtensions::GetHashCode("hello world, long enough to wrap"), [] {
        // The reference sum is unsigned because unsigned overflow wraps by definition, while
        // signed overflow is undefined in C++. The cast to signed comes only at the end.
        std::uint32_t h = 0;
        for (char ch : std::string("hello world, long enough to wrap"))
            h = h * 31u + static_cast<unsigned char>(ch);
        return static_cast<std::int32_t>(h);
    }());
    EXPECT_EQ(ColorExtensions::GetHashCode("\xC3\xA9"), 0xE9);
    // These four bytes are U+1F600, which UTF-16 stores as the pair D83D DE00, so the hash takes
    // two steps. The two bytes above are U+00E9, a single unit whose hash is its own value.
    EXPECT_EQ(ColorExtensions::GetHashCode("\xF0\x9F\x98\x80"),
              static_cast<std::int32_t>(0xD83Du * 31u + 0xDE00u));

    Color empty = ColorExtensions::GetUniqueColor("", 1.0f, 1.0f);
    // An empty name hashes to 0, and hue 0 at full saturation and brightness is pure red.
    EXPECT_EQ(empty, Color(1, 0, 0, 1));  // hue 0
    EXPECT_EQ(ColorExtensions::GetUniqueColor("Runner", 0.7f, 0.9f),
              ColorExtensions::GetUniqueColor("Runner", 0.7f, 0.9f));
    EXPECT_EQ(ColorExtensions::WithAlpha({0.1f, 0.2f, 0.3f, 1.0f}, 0.5f), Color(0.1f, 0.2f, 0.3f, 0.5f));
}

TEST(ColorExtensionsTest, BluesAndVioletsAreNeverProduced) {
    // Hashes that land in the band are moved past it; read the hue back from the colour.
    int moved = 0;
    for (int i = 0; i < 2000; ++i) {
        std::string name = "player" + std::to_string(i);
        Color c = ColorExtensions::GetUniqueColor(name, 1.0f, 1.0f);
        // The hash is read as unsigned before the division by 2^32; a negative hash would
        // otherwise give a negative hue instead of a fraction of the circle.
        float hue = static_cast<float>(static_cast<std::uint32_t>(ColorExtensions::GetHashCode(name))) /
                    4294967296.0f;
        // The bound is 220 of 360 degrees, the lower edge of the band that must stay empty.
        // Counting the names whose raw hue reaches it shows that the sample puts the shift to
        // work.
        if (hue >= 0.6111111f) ++moved;
        float mx = std::max({c.r, c.g, c.b}), mn = std::min({c.r, c.g, c.b});
        float h = 0.0f;
        // A grey has equal channels and no hue; skipping it also avoids a division by zero.
        if (mx > mn) {
            if (mx == c.r)
                h = std::fmod((c.g - c.b) / (mx - mn), 6.0f) / 6.0f;
            else if (mx == c.g)
                h = ((c.b - c.r) / (mx - mn) + 2.0f) / 6.0f;
            else
                h = ((c.r - c.g) / (mx - mn) + 4.0f) / 6.0f;
            // In the red sector, more blue than green gives a negative hue, and fmod keeps the
            // sign. For (1, 0, 0.5) the result is -0.083, which becomes 0.917.
            if (h < 0) h += 1.0f;
        }
        // The limits lie slightly inside the band from 220 to 270 degrees, so rounding on the way
        // to a colour and back cannot fail a hue that sits on its edge.
        EXPECT_FALSE(h > 0.6112f && h < 0.7499f) << name << " hue " << h;
    }
    // Without this the loop could pass on names that never came near the band.
    EXPECT_GT(moved, 0);
}

class DeviceDetectorTest : public ::testing::Test {
protected:
    // The detected type is kept in a static, so an answer cached by an earlier test would
    // otherwise decide this one.
    void SetUp() override { DeviceDetector::active_device = DeviceDetector::DEVICE_TYPE::UNKNOWN; }
    void TearDown() override {
        DeviceDetector::active_device = DeviceDetector::DEVICE_TYPE::UNKNOWN;
        Screen::SetResolution(1080, 1920, 320.0f);
    }
};

TEST_F(DeviceDetectorTest, DiagonalDecidesOncePerRun) {
    struct Case {
        int w, h;
        float dpi;
        DeviceDetector::DEVICE_TYPE expected;
    } cases[] = {
        {1080, 1920, 420.0f, DeviceDetector::DEVICE_TYPE::PHONE},   // about 5.2 in
        {1600, 2560, 280.0f, DeviceDetector::DEVICE_TYPE::TABLET},  // about 10.8 in
        {1080, 1920, 0.0f, DeviceDetector::DEVICE_TYPE::TABLET},    // no density reported
    };
    for (const auto& c : cases) {
        // The cache must be emptied for each case, or the first answer, PHONE, would be returned
        // for them all.
        DeviceDetector::active_device = DeviceDetector::DEVICE_TYPE::UNKNOWN;
        Screen::SetResolution(c.w, c.h, c.dpi);
        EXPECT_EQ(DeviceDetector::GetDeviceType(), c.expected) << c.w << "x" << c.h << "@" << c.dpi;
    }
    // This screen gave PHONE in the loop, but the cache still holds TABLET from the last case. The
    // answer stays TABLET, which shows that this second query reads the same cache.
    Screen::SetResolution(1080, 1920, 420.0f);
    EXPECT_EQ(DeviceDetector::GetDeviceTypeWithoutEditor(), DeviceDetector::DEVICE_TYPE::TABLET);  // cached
    EXPECT_FALSE(DeviceNotchChecker::HasNotch());
}
