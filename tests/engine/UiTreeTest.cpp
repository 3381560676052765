/*
 * Checks how rectangles are placed on a canvas: the canvas against the screen, the scaler, anchors
 * with pivot and offsets, and the reaction of children to a resized parent. The tests set layout
 * values on a RectTransform and compare its world rectangle, which is in screen pixels with y
 * growing upwards. The fixture supplies a 1080 x 1920 screen, the canvas with its root, and
 * MakeRect. Only the scaler test has to run a frame before it reads; the others read straight
 * after the setters.
 */
#include <gtest/gtest.h>

#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/UiFixture.h"

using namespace Engine;

class UiTreeTest : public UiFixture {};

TEST_F(UiTreeTest, CanvasCoversTheScreenInPixels) {
    // The corners come in the order lower left, upper left, upper right, lower right.
    auto c = root()->GetWorldCorners();
    EXPECT_EQ(glm::vec2(c[0]), glm::vec2(0.0f, 0.0f));
    EXPECT_EQ(glm::vec2(c[1]), glm::vec2(0.0f, 1920.0f));
    EXPECT_EQ(glm::vec2(c[2]), glm::vec2(1080.0f, 1920.0f));
    EXPECT_EQ(glm::vec2(c[3]), glm::vec2(1080.0f, 0.0f));
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1.0f);
}

TEST_F(UiTreeTest, ScalerFollowsTheScreenByWidthHeightOrBlend) {
    // The reference is 1080 x 1920, and match goes from 0 (width) to 1 (height). In the last case
    // the width ratio is 2160 / 1080 = 2 and the height ratio 960 / 1920 = 0.5; averaging their
    // logarithms gives 2^((1 - 1) / 2) = 1, where a plain average would give 1.25.
    struct Case {
        int w, h;
        float match;
        float expected;
    } cases[] = {
        {540, 960, 0.0f, 0.5f},    // half the reference on both axes
        {2160, 1920, 0.0f, 2.0f},  // width rules
        {2160, 1920, 1.0f, 1.0f},  // height rules
        {2160, 960, 0.5f, 1.0f},   // log blend of 2 and 0.5
    };
    auto* scaler = canvas->GetComponent<CanvasScaler>();
    for (const auto& c : cases) {
        Screen::SetResolution(c.w, c.h, 320.0f);
        scaler->matchWidthOrHeight = c.match;
        // The new scale is read after a frame has run with both the resolution and the match value
        // in place.
        EngineLoop::RunFrame();
        EXPECT_NEAR(canvas->scaleFactor(), c.expected, 1e-5f) << c.w << "x" << c.h << " match " << c.match;
        // Canvas units times the scale give the screen back.
        EXPECT_NEAR(root()->rect().width * canvas->scaleFactor(), static_cast<float>(c.w), 1e-3f);
        // World corners are already in pixels, so they must equal the screen size without being
        // multiplied by the scale.
        auto corners = root()->GetWorldCorners();
        EXPECT_NEAR(corners[2].x, static_cast<float>(c.w), 1e-3f);
        EXPECT_NEAR(corners[2].y, static_cast<float>(c.h), 1e-3f);
    }
}

TEST_F(UiTreeTest, AnchorsPivotAndOffsetsPlaceTheRectangle) {
    // The size is the parent's span between the anchors plus sizeDelta, and the pivot lands at the
    // anchor point plus anchoredPosition. For the top-right case: (1080, 1920) + (-10, -20) =
    // (1070, 1900), less the full size (100, 50) for pivot (1, 1), gives (970, 1850). Stretched,
    // the size is 1080 - 40 by 1920 - 100, which leaves 20 at the sides and 50 above and below.
    struct Case {
        const char* what;
        glm::vec2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
        Rect world;
    } cases[] = {
        {"centred fixed size",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {200, 100},
         {0, 0},
         {440, 910, 200, 100}},
        {"top-right corner, pivot at its corner",
         {1, 1},
         {1, 1},
         {1, 1},
         {100, 50},
         {-10, -20},
         {970, 1850, 100, 50}},
        {"stretched with insets", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-40, -100}, {0, 0}, {20, 50, 1040, 1820}},
        {"bottom band", {0, 0}, {1, 0}, {0.5f, 0}, {0, 200}, {0, 0}, {0, 0, 1080, 200}},
    };
    for (const auto& c : cases) {
        auto* rt = GameObject::CreateWith<RectTransform>(c.what)->transform();
        // The cast holds because the object was created with a RectTransform as its transform.
        auto* r = static_cast<RectTransform*>(rt);
        // The parent comes first, since the anchors are fractions of its rectangle.
        r->SetParent(root(), false);
        r->SetAnchors(c.anchorMin, c.anchorMax);
        r->SetPivot(c.pivot);
        r->SetSizeDelta(c.sizeDelta);
        r->SetAnchoredPosition(c.anchoredPosition);
        EXPECT_EQ(r->WorldRect(), c.world) << c.what;
        EXPECT_EQ(r->anchoredPosition(), c.anchoredPosition) << c.what;
    }
}

TEST_F(UiTreeTest, OffsetsMoveOneEdgeEach) {
    // Size 100 around (200, 200) spans 150 to 250 on both axes. Moving the lower-left corner to
    // 100 keeps the upper-right one at 250, so the size grows to 150; the offsetMax step then
    // moves just the other corner.
    auto* r = MakeRect("r", root(), {100, 100}, {200, 200});
    r->SetOffsetMin({100.0f, 100.0f});  // lower-left corner to (100,100)
    EXPECT_EQ(r->WorldRect(), Rect(100, 100, 150, 150));
    r->SetOffsetMax({300.0f, 260.0f});
    EXPECT_EQ(r->WorldRect(), Rect(100, 100, 200, 160));
    EXPECT_EQ(r->offsetMin(), glm::vec2(100, 100));
    EXPECT_EQ(r->offsetMax(), glm::vec2(300, 260));
}

TEST_F(UiTreeTest, ResizingAParentKeepsChildrenOnTheirAnchors) {
    auto* panel = MakeRect("panel", root(), {400, 400}, {540, 960});
    auto* corner = MakeRect("corner", panel, {50, 50}, {0, 0});
    // The new anchors change what the anchored position is measured from, so the position is set
    // after them.
    corner->SetAnchors({1, 1}, {1, 1});
    corner->SetAnchoredPosition({-25, -25});
    auto* fill = MakeRect("fill", panel, {0, 0}, {0, 0});
    fill->Stretch();
    // The panel spans x 340 to 740 and y 760 to 1160. The corner's centre lies 25 inside (740,
    // 1160), at (715, 1135), and half its size of 50 less gives (690, 1110).
    EXPECT_EQ(corner->WorldRect(), Rect(690, 1110, 50, 50));

    // The panel now spans 240 to 840 and 860 to 1060, so its right edge moves out while its top
    // edge comes down, and the corner must follow both.
    panel->SetSizeDelta({600, 200});
    EXPECT_EQ(corner->WorldRect(), Rect(790, 1010, 50, 50));  // still in the top-right corner
    EXPECT_EQ(fill->WorldRect(), panel->WorldRect());
    EXPECT_EQ(corner->anchoredPosition(), glm::vec2(-25, -25));
}

TEST_F(UiTreeTest, MovingTheTransformMovesTheAnchoredPosition) {
    // Animations write local positions; the anchored position must follow them.
    auto* r = MakeRect("r", root(), {100, 100}, {100, 100});
    // Adding a difference to the current local position keeps the test independent of the point
    // that local positions are measured from.
    glm::vec3 lp = r->localPosition();
    r->SetLocalPosition(lp + glm::vec3(30, -10, 0));
    EXPECT_EQ(r->anchoredPosition(), glm::vec2(130, 90));
}

TEST_F(UiTreeTest, SafeAreaAndOrientationDefaultToTheWholePortraitScreen) {
    EXPECT_EQ(Screen::safeArea(), Rect(0, 0, 1080, 1920));
    EXPECT_EQ(Screen::orientation(), ScreenOrientation::Portrait);
    // The inset is 80 at the bottom and also 1920 - 80 - 1760 = 80 at the top.
    Screen::SetSafeArea({0, 80, 1080, 1760});
    EXPECT_EQ(Screen::safeArea(), Rect(0, 80, 1080, 1760));
    // A screen wider than it is high counts as landscape; nothing sets the orientation itself.
    Screen::SetResolution(1920, 1080, 420.0f);
    EXPECT_EQ(Screen::orientation(), ScreenOrientation::LandscapeLeft);
}
