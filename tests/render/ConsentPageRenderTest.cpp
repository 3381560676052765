#include <gtest/gtest.h>

#include "engine/render/RenderTexture.h"
#include "engine/render/UiRenderer.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "playerdata/consent/GdprLabel.h"
#include "tests/playerdata/ConsentFixture.h"
#include "tests/render/GlTestContext.h"
#include "tests/render/PixelChecks.h"

using namespace ConsentTests;
using namespace Zarvex::GDPR;

namespace {

// The consent pop-up built headless by the real services, then its interface drawn into a hidden
// window of the fixture's screen size.
class ConsentPageRender : public ConsentFixture {
protected:
    void SetUp() override {
        ConsentFixture::SetUp();
        if (!Engine::Font::Default()) GTEST_SKIP() << "the default font is not installed";
        std::string error;
        window = OpenHiddenTestWindow(Engine::Screen::width(), Engine::Screen::height(), &error);
        if (!window) GTEST_SKIP() << "no OpenGL 3.3 context can be had here: " << error;
        device = Engine::RenderDevice::Create(window->Width(), window->Height());
        ASSERT_NE(device, nullptr);
    }
    void TearDown() override {
        Engine::RenderTexture::ClearPool();
        device.reset();
        window.reset();
        ConsentFixture::TearDown();
    }

    // How many pixels of a screen rectangle (y up) are within tolerance of a colour.
    static int CountNear(const Engine::Bitmap& frame, const Engine::Rect& rect, glm::vec3 color,
                         float tolerance) {
        // Rectangles are y up, frames top row first.
        return PixelChecks::CountNear(
            frame, static_cast<int>(rect.x), frame.Height() - static_cast<int>(rect.yMax()),
            static_cast<int>(rect.xMax()), frame.Height() - static_cast<int>(rect.y), color, tolerance);
    }
    Engine::GameObject* Node(const std::string& path) {
        auto* found = Popup()->transform()->Find(path);
        return found ? found->gameObject() : nullptr;
    }

    std::unique_ptr<Engine::Window> window;
    std::unique_ptr<Engine::RenderDevice> device;
};

}  // namespace

TEST_F(ConsentPageRender, FirstPageDrawsItsBodyTextAndBothButtons) {
    Boot(ScenarioList());
    ASSERT_TRUE(RunUntil([&] { return Popup() != nullptr; }));
    Engine::EngineLoop::RunFrames(3);  // the layout groups size the body
    auto* body = Popup()->Page(PageName::FirstPage)->BodyLabel.Get();
    ASSERT_NE(body, nullptr);
    ASSERT_FALSE(body->runs().empty());

    device->Clear({1, 0, 1, 1});
    Engine::UiRenderer::Draw(*device);
    const Engine::Bitmap frame = device->ReadPixels();
    // Kept to look at when a check fails.
    const char* dir = std::getenv("TEST_TMPDIR");
    device->Screenshot(std::string(dir ? dir : "/tmp") + "/travor-render-consent-first-page.png");
    ASSERT_EQ(frame.Width(), Engine::Screen::width());

    // The body's dark text on the scroll view's light ground, where the view lets it show.
    Engine::Rect shown = body->rectTransform()->WorldRect();
    Engine::Rect clip;
    if (body->ClipRect(clip)) {
        const float x0 = std::max(shown.x, clip.x), y0 = std::max(shown.y, clip.y);
        shown = {x0, y0, std::min(shown.xMax(), clip.xMax()) - x0, std::min(shown.yMax(), clip.yMax()) - y0};
    }
    ASSERT_GT(shown.width * shown.height, 0.0f);
    EXPECT_GT(CountNear(frame, shown, glm::vec3(body->color), 0.1f), 500) << "body text";
    EXPECT_GT(CountNear(frame, shown, glm::vec3(0.96f), 0.02f), shown.width * shown.height / 2)
        << "body ground";

    // Each button's face covers most of its rectangle, with its label's text on it.
    for (const char* path : {"Window/FirstPage/Buttons/AcceptAll", "Window/FirstPage/Buttons/GoToDetails"}) {
        Engine::GameObject* button = Node(path);
        ASSERT_NE(button, nullptr) << path;
        auto* face = button->GetComponent<Engine::Image>();
        auto* label = Node(std::string(path) + "/Label")->GetComponent<GdprLabel>();
        ASSERT_TRUE(face && label) << path;
        const Engine::Rect rect = static_cast<Engine::RectTransform*>(button->transform())->WorldRect();
        const glm::vec3 faceColor = glm::vec3(face->color * face->stateTint);
        EXPECT_GT(CountNear(frame, rect, faceColor, 0.02f), rect.width * rect.height / 2) << path;
        EXPECT_GT(CountNear(frame, rect, glm::vec3(label->color), 0.1f), 50) << path << " label";
    }
}
