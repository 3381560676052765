/*
 * Checks the small parts around the ads service: the response record and its dictionary,
 * configuration defaults and clamping, the events of the service's and the SDK's funnels, and the
 * overlay scripts. The first two tests use plain objects, while the others build on AdsFixture,
 * which gives them a controllable clock and a hub that keeps sent events in order. The funnel
 * tests that index into that list start the service, clear the hub so that start-up events drop
 * out, and only then make their calls. The overlay tests copy the shipped templates and let time
 * pass around each delay to see both sides of it.
 */
#include <glm/gtc/quaternion.hpp>

#include "ads/core/AdResponse.h"
#include "ads/core/AdsManagerVersion.h"
#include "ads/mechanisms/RewardedTypeMechanism.h"
#include "ads/overlays/LoadingScreenScript.h"
#include "ads/overlays/UIRotator.h"
#include "ads/overlays/WaitingForRewardScreenScript.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "tests/ads/AdsFixture.h"

namespace AdsTests {
namespace {

using Zarvex::Ads::AdResponse;
using Zarvex::Ads::AdsConfigProvider;
using Zarvex::Ads::AdsEvents;
using Zarvex::Ads::SDKEvents;

TEST(AdResponseTest, TheDictionaryKeepsItsOwnKeysAndAddsRevenueOnlyWhenAsked) {
    AdResponse response(AD_STATUS::SUCCESS_REWARD);
    response.adUnitIdentifier = "unit";
    response.networkName = "net";
    // Fifteen significant digits: a default stream or std::to_string would cut this to about
    // 0.000123, so the text form has to keep more precision than either.
    response.revenue = 0.000123456789012345;
    response.errorCode = 7;
    // This custom key collides with one the record writes itself. The record's own value has to
    // win, whereas "extra" has no rival and passes through.
    response.customFields["status"] = std::string("custom");
    response.customFields["extra"] = 3;
    auto without = response.ToDictionary(false);
    EXPECT_EQ(without.count("usd_revenue"), 0u);
    // std::any_cast matches the exact stored type and throws std::bad_any_cast otherwise, so these
    // reads pin the value types as well as the values.
    EXPECT_EQ(std::any_cast<std::string>(without.at("status")), "SUCCESS_REWARD");
    EXPECT_EQ(std::any_cast<int>(without.at("extra")), 3);
    EXPECT_EQ(std::any_cast<std::int32_t>(without.at("error_code")), 7);
    ASSERT_EQ(without.count("ad_format"), 1u) << "absent texts stay as keys";
    // An unset text leaves an empty std::any under its key, so a reader has to test has_value()
    // before casting.
    EXPECT_FALSE(without.at("ad_format").has_value());
    auto with = response.ToDictionary(true);
    EXPECT_EQ(std::any_cast<std::string>(with.at("usd_revenue")), "0.000123456789012345");
    AdResponse whole(AD_STATUS::SUCCESS);
    whole.revenue = 2.5;
    // Short values get no padding: 2.5 becomes "2.5", not "2.500000".
    EXPECT_EQ(std::any_cast<std::string>(whole.ToDictionary(true).at("usd_revenue")), "2.5");

    response.errorMessage = "boom";
    response.errorCodeName = "NO_FILL";
    // Unset texts print as nothing between their separators. The error part joins message and code
    // name; the numeric code 7 and the custom fields stay out of the line.
    EXPECT_EQ(response.ToString(),
              "Status: SUCCESS_REWARD | AdUnitId: unit | AdFormat:  | Network: net | NetworkPlacement:  | "
              "Placement:  | CreativeIdentifier:  | Revenue: 0.000123456789012345 | Error: boom (NO_FILL)");
    EXPECT_STREQ(Zarvex::Ads::AdsManagerVersion::Version, "6.1.0");
}

TEST(AdsConfigurationTest, DefaultsApplyWithoutAssetsAndSettingsAreClampedBeforeTheyBecomeMilliseconds) {
    AdsConfigProvider config;
    config.SetupConfiguration();
    EXPECT_EQ(config.timeBeforeFirstAd, 30);
    EXPECT_EQ(config.timeBetweenAds, 30);
    EXPECT_EQ(config.loadingScreenMaxTime, 3.0f);
    EXPECT_EQ(config.splashScreenAdsLoadingTimeout, 0.0f);
    EXPECT_FALSE(config.loadingScreenTemplate);
    EXPECT_EQ(config.BannerLoadConfig()->Name(), "Banner");
    EXPECT_EQ(config.InterstitialLoadConfig()->Name(), "Interstitial");
    EXPECT_EQ(config.RewardedLoadConfig()->Name(), "Rewarded");
    EXPECT_EQ(config.RewardedLoadConfig()->TimeoutDelayInSeconds(), 10.0f);
    EXPECT_EQ(config.RewardedLoadConfig()->MaximumRepetition(), -1);
    // Negative settings are stored as zero, not rejected, so the getters return 0 for both -5 and
    // -1.0.
    config.SetTimeBetweenAds(-5);
    EXPECT_EQ(config.TimeBetweenAds(), 0);
    config.SetLoadingScreenMaxTime(-1.0f);
    EXPECT_EQ(config.LoadingScreenMaxTime(), 0.0f);

    // The fraction is dropped before multiplying: 2.9 becomes 2 and then 2000, and 0.5 becomes 0.
    // Negative input and NaN give 0, and huge input stops at 2147483000, the largest whole number
    // of seconds in milliseconds that fits a 32-bit int.
    const std::pair<float, int> whole[] = {{3.0f, 3000}, {2.9f, 2000}, {10.7f, 10000},     {0.5f, 0},
                                           {-4.0f, 0},   {NAN, 0},     {1e30f, 2147483000}};
    for (auto [seconds, ms] : whole)
        EXPECT_EQ(Zarvex::Ads::WholeSecondsToMilliseconds(seconds), ms) << seconds;
    // Here the fraction survives, so 2.5 gives 2500. The upper bound 2147483520 is the largest
    // float below 2^31; the next float up would already overflow an int.
    const std::pair<float, int> scaled[] = {{2.5f, 2500}, {0.0f, 0}, {-1.0f, 0}, {INFINITY, 2147483520}};
    for (auto [seconds, ms] : scaled) EXPECT_EQ(Zarvex::Ads::SecondsToMilliseconds(seconds), ms) << seconds;
}

class FunnelTest : public AdsFixture {};

// One ad type stands for each level. The banner has both sources and takes 6 from the authored
// asset over 5 from the resource, the interstitial has just the resource and takes 4, and the
// rewarded type has neither and falls back to 10.
TEST_F(FunnelTest, AnAuthoredLoadingConfigWinsOverTheResourceAndTheResourceOverTheDefaults) {
    WriteAsset("Ads/InterstitialLoadingConfig", R"({"timeoutDelayInSeconds": 4, "maximumRepetition": 3})");
    WriteAsset("Ads/BannerLoadingConfig", R"({"timeoutDelayInSeconds": 5})");
    WriteAsset("Ads/OwnBanner", R"({"timeoutDelayInSeconds": 6})");
    WriteAsset("Ads/AdsConfig",
               R"({"bannerLoadingConfig": {"asset": "Ads/OwnBanner"}, "timeBetweenAds": 12})");
    auto config = AdsConfigProvider::Instance();
    EXPECT_EQ(config->TimeBetweenAds(), 12);
    EXPECT_EQ(config->InterstitialLoadConfig()->TimeoutDelayInSeconds(), 4.0f);
    EXPECT_EQ(config->InterstitialLoadConfig()->MaximumRepetition(), 3);
    // The resource gives no name, so a partly filled asset still keeps the name that belongs to
    // its type.
    EXPECT_EQ(config->InterstitialLoadConfig()->Name(), "Interstitial");
    EXPECT_EQ(config->BannerLoadConfig()->TimeoutDelayInSeconds(), 6.0f);
    EXPECT_EQ(config->RewardedLoadConfig()->TimeoutDelayInSeconds(), 10.0f);
    EXPECT_FALSE(config->LoadingScreenTemplate()) << "an authored configuration without templates has none";
}

TEST_F(FunnelTest, StepsCarryTheirDurationTheirOwnKeysFirstAndNoEmptyLocation) {
    StartAndSettle();
    Hub()->events.clear();
    // The caller's map reuses "funnel_id" and "duration" on purpose. The event must report f1 and
    // about 0 s in their place and take over just the new key "mine".
    AnalyticsMap caller{{"funnel_id", std::string("caller's")}, {"duration", 99.0f}, {"mine", 1}};
    AdsEvents::RequestDisplayAd(AD_TYPE::INTERSTITIAL, "f1", "", &caller);
    // Duration counts from the request with the same funnel id, so this pause has to reappear as
    // 1.5 in the second event.
    RunFor(1.5);
    AdsEvents::StartDisplayAd(AD_TYPE::INTERSTITIAL, "f1", "menu", nullptr);
    // An id that was never requested has no starting time, which the event reports as a duration
    // of -1.
    AdsEvents::StartDisplayAd(AD_TYPE::INTERSTITIAL, "never requested", "menu", nullptr);
    AnalyticsMap loadParameters;
    // The response time goes in as seconds and comes out as whole milliseconds, 1.2345 s as 1234.
    // This call also writes into the map it is given, so a caller that reuses the map will find
    // "error" in it.
    AdsEvents::FailedLoadAd(AD_TYPE::BANNER, "l1", "no fill", 1.2345f, &loadParameters);

    const auto& events = Hub()->events;
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0].name, "request display interstitial");
    EXPECT_EQ(Get<std::string>(events[0].parameters, "funnel_id"), "f1");
    EXPECT_NEAR(Get<float>(events[0].parameters, "duration"), 0.0f, 1e-6);
    EXPECT_EQ(Get<int>(events[0].parameters, "mine"), 1);
    // The empty location leaves the key out altogether; it is not sent as an empty text.
    EXPECT_EQ(events[0].parameters.count("location"), 0u);
    EXPECT_NEAR(Get<float>(events[1].parameters, "duration"), 1.5f, 0.02f);
    EXPECT_EQ(Get<std::string>(events[1].parameters, "location"), "menu");
    EXPECT_EQ(Get<float>(events[2].parameters, "duration"), -1.0f);
    EXPECT_EQ(events[3].name, "failed load banner");
    EXPECT_EQ(Get<int>(events[3].parameters, "response time"), 1234);
    EXPECT_EQ(Get<std::string>(loadParameters, "error"), "no fill") << "the caller's map keeps the error";
    EXPECT_EQ(Get<std::string>(events[3].parameters, "ad_event_status"), "failed");
    EXPECT_EQ(Get<std::string>(events[3].parameters, "ad_event_action"), "load");
}

TEST_F(FunnelTest, EachLoadTriggerStartsANewSdkFunnel) {
    StartAndSettle();
    Hub()->events.clear();
    SDKEvents::Init("Scripted");
    // A trigger draws a new funnel id for its ad type, and later events of that type reuse it. The
    // success therefore carries the first id, and the paid event, sent after the second trigger,
    // carries the second.
    SDKEvents::LoadTriggeredEvent(AD_TYPE::REWARDED);
    AnalyticsMap parameters{{"extra", 1}};
    SDKEvents::OnLoadSuccessEvent(AD_TYPE::REWARDED, &parameters);
    SDKEvents::LoadTriggeredEvent(AD_TYPE::REWARDED);
    // A null parameter map is allowed; the event still gets its funnel id.
    SDKEvents::OnDisplayPaidEvent(AD_TYPE::REWARDED, nullptr);
    const auto& events = Hub()->events;
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0].name, "sdk_load_triggered");
    EXPECT_EQ(events[1].name, "sdk_load_success");
    EXPECT_EQ(events[3].name, "sdk_display_paid");
    auto first = Get<std::string>(events[0].parameters, "funnel_id");
    auto second = Get<std::string>(events[2].parameters, "funnel_id");
    EXPECT_EQ(first.size(), 32u);
    EXPECT_NE(first, second);
    EXPECT_EQ(Get<std::string>(events[1].parameters, "funnel_id"), first);
    EXPECT_EQ(Get<std::string>(events[3].parameters, "funnel_id"), second);
    EXPECT_EQ(Get<std::string>(events[1].parameters, "ad_type"), "REWARDED");
    EXPECT_EQ(Get<std::string>(events[1].parameters, "provider_name"), "Scripted");
    EXPECT_EQ(Get<int>(events[1].parameters, "extra"), 1);
}

// Overlay tests begin with the service already started. The base SetUp runs first because
// StartAndSettle works on what the fixture prepares.
class OverlayTest : public AdsFixture {
protected:
    void SetUp() override {
        AdsFixture::SetUp();
        StartAndSettle();
    }
    // Makes a live copy of a named template. EXPECT_TRUE records a missing template without
    // leaving the helper, so the null result is what lets a test stop with ASSERT_NE.
    Engine::GameObject* Copy(const std::string& name) {
        auto overlay = Engine::Template::Load(name);
        EXPECT_TRUE(overlay);
        return overlay ? Engine::Instantiate(*overlay) : nullptr;
    }
};

TEST_F(OverlayTest, TheLoadingOverlayStaysInvisibleForItsDelay) {
    auto* object = Copy("Ads/LoadingScreen");
    ASSERT_NE(object, nullptr);
    auto* group = object->GetComponent<Engine::CanvasGroup>();
    ASSERT_NE(group, nullptr);
    Frames(1);
    EXPECT_EQ(group->alpha, 0.0f) << "the shipped overlay waits 0.5 s";
    // The two steps of 0.3 s lie on either side of the 0.5 s delay: still hidden at about 0.3 s,
    // shown at about 0.6 s.
    RunFor(0.3);
    EXPECT_EQ(group->alpha, 0.0f);
    RunFor(0.3);
    EXPECT_EQ(group->alpha, 1.0f);
    // A copy removed before its delay never shows and its delayed step does nothing.
    auto* quick = Copy("Ads/LoadingScreen");
    Frames(1);
    Engine::Object::Destroy(quick);
    // Time runs past the 0.5 s point so that the delayed step comes due after its object is gone.
    // Nothing is asserted; a step that touched the destroyed overlay would fail here.
    RunFor(1.0);
}

TEST_F(OverlayTest, TheClaimButtonAppearsAfterItsDelayAndItsClickReachesTheRewardedMechanism) {
    auto* object = Copy("Ads/RewardWaitingScreen");
    ASSERT_NE(object, nullptr);
    auto* script = object->GetComponent<Zarvex::Ads::WaitingForRewardScreenScript>();
    ASSERT_NE(script, nullptr);
    auto* button = object->transform()->Find("GetRewardButton");
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->gameObject()->activeSelf()) << "the shipped button waits 3 s";
    Hub()->events.clear();
    // The button's 3 s count from this call, so the event is missing after 2.9 s and present after
    // 3.1 s.
    script->Init("FreeSkin", "f1", std::make_shared<AnalyticsMap>());
    EXPECT_EQ(Count("display waiting for reward popup while display rewarded"), 1);
    RunFor(2.9);
    EXPECT_EQ(Count("display claim reward button while display rewarded"), 0);
    RunFor(0.2);
    EXPECT_EQ(Count("display claim reward button while display rewarded"), 1);
    EXPECT_TRUE(button->gameObject()->activeSelf());

    int claims = 0;
    // The event is static and the lambda holds a reference to a local, so the subscription must
    // end before this test returns.
    int id = Zarvex::Ads::RewardedTypeMechanism::onLoadingScreenGetReward().Subscribe([&] { ++claims; });
    button->gameObject()->GetComponent<Engine::Button>()->Press();
    Zarvex::Ads::RewardedTypeMechanism::onLoadingScreenGetReward().Unsubscribe(id);
    EXPECT_EQ(claims, 1) << "the template binds the button to OnGetRewardClick";
    EXPECT_EQ(Count("get reward button click while display rewarded"), 1);
    // The close event belongs to the removal and needs no click: the second copy below gets one
    // without its button ever being pressed.
    Engine::Object::Destroy(object);
    Frames(2);
    EXPECT_EQ(Count("close waiting reward popup for display rewarded"), 1);

    // Removed after 1 s of a 3 s button delay: closed, never the claim-button event.
    auto* early = Copy("Ads/RewardWaitingScreen");
    early->GetComponent<Zarvex::Ads::WaitingForRewardScreenScript>()->Init("FreeSkin", "f2", nullptr);
    RunFor(1.0);
    Engine::Object::Destroy(early);
    RunFor(3.0);
    // The hub was not cleared between the copies, so these are totals: still the one claim event
    // of the first copy, and one close for each.
    EXPECT_EQ(Count("display claim reward button while display rewarded"), 1);
    EXPECT_EQ(Count("close waiting reward popup for display rewarded"), 2);
}

TEST_F(OverlayTest, TheRotatorTurnsAQuarterEveryHalfSecondOfRealTime) {
    auto* object = Engine::GameObject::Create("Spinner");
    auto* rotator = object->AddComponent<Zarvex::Ads::UIRotator>();
    ASSERT_NE(rotator, nullptr);
    Frames(1);
    // The first angle is read after a single frame, so adding 90 degrees stays below 180, where
    // Euler angles would wrap and spoil the difference.
    float before = glm::degrees(glm::eulerAngles(object->transform()->rotation())).z;
    // One frame now lasts half a second, so a single update has to make the whole quarter turn,
    // which is 180 degrees per second.
    clock->SetFrameStepSeconds(0.5);
    Frames(1);
    float after = glm::degrees(glm::eulerAngles(object->transform()->rotation())).z;
    EXPECT_NEAR(after - before, 90.0f, 0.5f);
}

}  // namespace
}  // namespace AdsTests
