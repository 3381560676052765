#include <gtest/gtest.h>

#include "engine/ui/SafeArea.h"
#include "tests/engine/UiFixture.h"

using namespace Engine;

// A panel under a canvas that scales the screen by half, so canvas units are not pixels.
class UiSafeAreaTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        root()->gameObject()->GetComponent<CanvasScaler>()->referenceResolution = {2160.0f, 3840.0f};
        canvas->UpdateCanvasRect();
        panel = MakeRect("Panel", root(), {10.0f, 10.0f}, {0.0f, 0.0f});
    }
    RectTransform* panel = nullptr;
};

void ExpectNear(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.x, expected.x, 0.01f);
    EXPECT_NEAR(actual.y, expected.y, 0.01f);
    EXPECT_NEAR(actual.width, expected.width, 0.01f);
    EXPECT_NEAR(actual.height, expected.height, 0.01f);
}

TEST_F(UiSafeAreaTest, PanelCoversTheSafeAreaAndFollowsItsChanges) {
    Screen::SetSafeArea({0.0f, 100.0f, 1080.0f, 1700.0f});  // a notch on top, a bar below
    panel->gameObject()->AddComponent<SafeArea>();
    ExpectNear(panel->WorldRect(), Rect(0.0f, 100.0f, 1080.0f, 1700.0f));

    Screen::SetSafeArea({80.0f, 0.0f, 920.0f, 1920.0f});
    EngineLoop::RunFrame();
    ExpectNear(panel->WorldRect(), Rect(80.0f, 0.0f, 920.0f, 1920.0f));

    // A new screen size moves the canvas; the panel keeps to the safe area in pixels.
    Screen::ClearSafeArea();
    Screen::SetResolution(1920, 1080, 420.0f);
    EngineLoop::RunFrame();
    ExpectNear(panel->WorldRect(), Rect(0.0f, 0.0f, 1920.0f, 1080.0f));
}
