/*
 * Checks how interface panels and the banner strip are anchored within the screen's safe area. A
 * scene builder from the fixture makes a canvas with one container panel and one strip; the tests
 * set the screen's size, safe area and orientation, run frames and compare the resulting anchors.
 * Anchors are fractions, so the expected values are written as pixels over the size they are
 * measured against. The screen settings, the detected device class and the banner height are
 * static, so tests set or reset them before relying on them.
 */
#include <glm/vec2.hpp>

#include "ads/safearea/BannerAutoPosition.h"
#include "ads/safearea/BannerSafeAreaContainer.h"
#include "ads/safearea/SafeAreaCanvas.h"
#include "ads/safearea/SimpleSafeAreaContainer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "tests/ads/ApplovinFixture.h"

namespace AdsTests {
namespace {

using Engine::Rect;
using Engine::Screen;
using Zarvex::Ads::BannerSafeAreaContainer;

// A 1080 x 2340 phone: 6.1 inches at 420 dpi.
constexpr float PhoneDpi = 420.0f;

// Gives null if the object has a plain transform; the objects here are created with a
// RectTransform.
Engine::RectTransform* RectOf(Engine::GameObject* object) {
    return dynamic_cast<Engine::RectTransform*>(object->transform());
}

class SafeAreaTest : public ApplovinFixture {
protected:
    // The canvas's statics, such as its orientation flag and change callbacks, outlive a scene, so
    // they are cleared both before and after each test.
    void SetUp() override {
        ApplovinFixture::SetUp();
        Zarvex::Ads::SafeAreaCanvas::ResetStatics();
    }
    void TearDown() override {
        ApplovinFixture::TearDown();
        // The safe area and orientation set by a test would otherwise stay in force for the next
        // one.
        Screen::ClearSafeArea();
        Screen::ClearOrientation();
        Zarvex::Ads::SafeAreaCanvas::ResetStatics();
    }
    // A canvas holding a panel with the container T and a banner strip.
    template <class T>
    std::function<void(Engine::Scene&)> CanvasWith(std::function<void(T&)> configure = nullptr) {
        // The builder runs later, when the scene is made, so it holds its own copy of configure.
        // It captures this to hand the created objects back through the fixture's fields, so the
        // fixture must outlive it.
        return [this, configure](Engine::Scene& scene) {
            auto* canvas = Engine::GameObject::CreateWith<Engine::RectTransform>("Canvas", &scene);
            canvas->AddComponent<Engine::Canvas>();
            canvasHelper = canvas->AddComponent<Zarvex::Ads::SafeAreaCanvas>();
            auto* panel = Engine::GameObject::CreateWith<Engine::RectTransform>("Panel", &scene);
            panel->transform()->SetParent(canvas->transform());
            auto* container = panel->AddComponent<T>();
            // Settings are applied straight after the component is added, before the test runs any
            // frames.
            if (configure) configure(*container);
            // The local panel hides the field of the same name, hence the explicit this.
            this->panel = RectOf(panel);
            auto* strip = Engine::GameObject::CreateWith<Engine::RectTransform>("BannerStrip", &scene);
            strip->transform()->SetParent(canvas->transform());
            this->strip = strip->AddComponent<Zarvex::Ads::BannerAutoPosition>();
        };
    }
    // One pixel of a 2340 px screen is about 0.0004, well above the 0.00001 tolerance, so an error
    // of a single pixel fails.
    static void ExpectAnchors(const Engine::RectTransform* rect, glm::vec2 min, glm::vec2 max) {
        EXPECT_NEAR(rect->anchorMin().x, min.x, 1e-5f);
        EXPECT_NEAR(rect->anchorMin().y, min.y, 1e-5f);
        EXPECT_NEAR(rect->anchorMax().x, max.x, 1e-5f);
        EXPECT_NEAR(rect->anchorMax().y, max.y, 1e-5f);
    }

    // Null until the scene builder has run, and pointing to that scene's objects afterwards; each
    // new start replaces them.
    Engine::RectTransform* panel = nullptr;
    Zarvex::Ads::BannerAutoPosition* strip = nullptr;
    Zarvex::Ads::SafeAreaCanvas* canvasHelper = nullptr;
};

// Phones use 50/320 of the width and tablets 90/728, with the fraction dropped: 720 x 50 / 320 =
// 112.5 gives 112, and 2048 x 90 / 728 = 253.2 gives 253.
TEST_F(SafeAreaTest, TheStripIsAFixedShareOfTheScreenWidthByDeviceClass) {
    struct Case {
        int width;
        int height;
        float dpi;
        int strip;
    };
    const Case cases[] = {
        {1080, 2340, PhoneDpi, 168},  // 1080 x 50 / 320 = 168.75
        {720, 1560, 280.0f, 112},
        {1536, 2048, 264.0f, 189},  // a tablet: 1536 x 90 / 728 = 189.9
        {2048, 2732, 264.0f, 253},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        Screen::SetResolution(c.width, c.height, c.dpi);
        // The device class and the height are both kept in statics, so they are reset to let each
        // resolution be judged afresh.
        Zarvex::Utils::DeviceDetector::active_device = Zarvex::Utils::DeviceDetector::DEVICE_TYPE::UNKNOWN;
        BannerSafeAreaContainer::ResetBannerHeight();
        BannerSafeAreaContainer::SetBannerHeight();
        EXPECT_EQ(BannerSafeAreaContainer::BannerHeight(), c.strip);
    }
}

TEST_F(SafeAreaTest, TheInterfaceKeepsToTheSafeAreaAndLeavesTheBannerStripFree) {
    for (const char* position : {"BOTTOM", "TOP"}) {
        SCOPED_TRACE(position);
        Screen::SetResolution(1080, 2340, PhoneDpi);
        // The area starts at the bottom edge and is 2250 px high, which leaves 90 px of the 2340
        // px screen outside it at the top.
        Screen::SetSafeArea(Rect(0, 0, 1080, 2250));
        Zarvex::Utils::DeviceDetector::active_device = Zarvex::Utils::DeviceDetector::DEVICE_TYPE::UNKNOWN;
        BannerSafeAreaContainer::ResetBannerHeight();
        WriteConfig(std::string(R"("bannerPosition": ")") + position + "\"");
        StartBridge(QuickSdk(), BridgeServices, CanvasWith<BannerSafeAreaContainer>());
        Frames(1);
        // Before the services are up: the plain safe area.
        ExpectAnchors(panel, {0, 0}, {1, 2250.0f / 2340});
        // The strip is reserved only once the services are up; the frames that follow let the
        // container anchor itself again.
        ASSERT_TRUE(Engine::EngineLoop::RunFramesUntil([this] { return registry->IsInitialized(); }, 5000));
        Frames(2);
        EXPECT_EQ(BannerSafeAreaContainer::BannerHeight(), 168);
        if (std::string(position) == "BOTTOM") {
            // The panel's lower edge rises by the 168 px strip while its top stays at the safe
            // area's limit.
            ExpectAnchors(panel, {0, 168.0f / 2340}, {1, 2250.0f / 2340});
        } else {
            // The strip comes off the top of the safe area: 2250 - 168 = 2082 px, and the bottom
            // stays at 0.
            ExpectAnchors(panel, {0, 0}, {1, 2082.0f / 2340});
        }
        ASSERT_TRUE(strip->Place());
        // The strip's height is a share of the 2250 px safe area, not of the 2340 px screen used
        // for the panel: 168 / 2250 is about 0.075.
        auto* stripRect = RectOf(strip->gameObject());
        if (std::string(position) == "BOTTOM")
            ExpectAnchors(stripRect, {0, 0}, {1, 168.0f / 2250});
        else
            ExpectAnchors(stripRect, {0, 1 - 168.0f / 2250}, {1, 1});
        EXPECT_FLOAT_EQ(stripRect->localScale().x, 0.95f);
        // The second position needs a new start with its own config, so the first run is ended
        // here.
        Engine::EngineLoop::Shutdown();
        Zarvex::Ads::SafeAreaCanvas::ResetStatics();
    }
}

TEST_F(SafeAreaTest, WithoutABannerUnitOrAnAdsServiceTheContainerFitsThePlainSafeArea) {
    Screen::SetResolution(1080, 2340, PhoneDpi);
    Screen::SetSafeArea(Rect(0, 0, 1080, 2250));
    // The config names a rewarded and an interstitial unit but no banner unit, so no strip may be
    // reserved.
    WriteAsset("Ads/ApplovinMAXConfig",
               R"({"androidRewardedVideoId": "r", "androidInterstitialVideoId": "i"})");
    StartBridge(QuickSdk(), BridgeServices, CanvasWith<BannerSafeAreaContainer>());
    ASSERT_TRUE(Engine::EngineLoop::RunFramesUntil([this] { return registry->IsInitialized(); }, 5000));
    Frames(2);
    ExpectAnchors(panel, {0, 0}, {1, 2250.0f / 2340});
    auto* container = panel->gameObject()->GetComponent<BannerSafeAreaContainer>();
    // The two flags tell the cases apart: the ads manager was found, and it is the banner that
    // cannot be shown.
    EXPECT_TRUE(container->_hasValidAdsManager);
    EXPECT_FALSE(container->_canDisplayBanner);
}

TEST_F(SafeAreaTest, MarginsConformFlagsAndRotation) {
    Screen::SetResolution(1080, 2340, PhoneDpi);
    Screen::SetSafeArea(Rect(80, 0, 1000, 2340));
    // Only the main thread executor is started, so these anchors do not depend on an ads service.
    StartBridge(QuickSdk(), {"Zarvex.Executor.MainThreadExecutor"},
                CanvasWith<Zarvex::Ads::SimpleSafeAreaContainer>([](Zarvex::Ads::SimpleSafeAreaContainer& c) {
                    c._conformX = false;
                    // The safe area reaches the bottom edge and gives an offset of 0 there, so the
                    // 50 px minimum applies.
                    c._minimumOffset.bottom = 50;
                }));
    // The counters are not reset before the rotation below, so the totals checked there also show
    // that the first frames reported no change.
    int orientationChanges = 0;
    int resolutionChanges = 0;
    Zarvex::Ads::SafeAreaCanvas::AddOnOrientationChange([&] { ++orientationChanges; });
    Zarvex::Ads::SafeAreaCanvas::AddOnResolutionChange([&] { ++resolutionChanges; });
    Frames(2);
    // The full width despite the 80 px indent; the bottom margin at least 50 px.
    ExpectAnchors(panel, {0, 50.0f / 2340}, {1, 1});
    auto* container = panel->gameObject()->GetComponent<Zarvex::Ads::SimpleSafeAreaContainer>();
    EXPECT_EQ(container->GetSafeAreaOffset().bottom, 50);

    // Rotated: re-anchored in the next frame, one orientation change and no resolution change.
    Screen::SetOrientation(Engine::ScreenOrientation::LandscapeLeft);
    // Width and height trade places with the orientation, which must count as a rotation and not
    // as a new resolution.
    Screen::SetResolution(2340, 1080, PhoneDpi);
    Screen::SetSafeArea(Rect(0, 0, 2250, 1080));
    Frames(1);
    // The safe area is now 2250 of 2340 px wide, yet the right anchor stays at 1 because the
    // horizontal axis is not conformed. The 50 px margin is now measured against a height of 1080.
    ExpectAnchors(panel, {0, 50.0f / 1080}, {1, 1});
    EXPECT_EQ(orientationChanges, 1);
    EXPECT_EQ(resolutionChanges, 0);
    EXPECT_TRUE(Zarvex::Ads::SafeAreaCanvas::isLandscape);

    // A zero-sized screen gives no anchors: they stay.
    Screen::SetResolution(0, 0, PhoneDpi);
    // Anchors are pixels divided by the screen size, so a size of zero has no usable result.
    Frames(1);
    ExpectAnchors(panel, {0, 50.0f / 1080}, {1, 1});
}

}  // namespace
}  // namespace AdsTests
