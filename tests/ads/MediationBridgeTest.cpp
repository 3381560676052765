/*
 * Tests the bridge between the ads service and the mediation SDK against a simulated SDK whose
 * units follow scripts for fill, delay, failure and reward. A test adjusts the settings, starts
 * the bridge, and then loads, shows or hides ads through a unit's mechanism, the bridge or the
 * whole service, awaiting the returned tasks. What happened is read from three records: the
 * response of the task, the list of calls the SDK received, and the analytics events in the hub.
 * Several tests clear one of these records midway so that start-up traffic does not count. The
 * last test runs two units side by side against freely timed callbacks.
 */
#include <cmath>

#include "ads/applovin/AudienceNetwork.h"
#include "ads/applovin/BannerMechanism.h"
#include "ads/applovin/InterstitialMechanism.h"
#include "ads/applovin/RewardedMechanism.h"
#include "ads/mechanisms/RewardedTypeMechanism.h"
#include "tests/ads/ApplovinFixture.h"

namespace AdsTests {
namespace {

using Timing = MediationSdk::RewardTiming;
using Zarvex::Services::ServiceStatus;

class MediationBridgeTest : public ApplovinFixture {};

// Gives NaN when the field is missing. No comparison with NaN holds, so an EXPECT_NEAR on the
// result fails instead of passing by accident.
float ElapsedOf(const Zarvex::Ads::AdResponse& response) {
    auto found = response.customFields.find("elapsed_time");
    return found == response.customFields.end() ? NAN : std::any_cast<float>(found->second);
}

// An ad shown for 25 s or more earns the reward by time alone, and exactly 25 counts. Below that
// the SDK's reward callback decides, either before the close or shortly after it: 1 s later still
// pays, 4 s later is too late. Answers based on time carry "elapsed_time"; those given by the
// callback do not.
TEST_F(MediationBridgeTest, TheRewardFollowsTheTimeShownAndTheRewardCallback) {
    struct Case {
        const char* name;
        int hiddenAfterMs;
        Timing timing;
        int offsetMs;
        AD_STATUS expected;
        float elapsed;  // NAN: the answer is the reward callback's, which carries no time
    };
    const Case cases[] = {
        {"closed after 30 s, no callback", 30000, Timing::Never, 0, AD_STATUS::SUCCESS_REWARD, 30.0f},
        {"closed after exactly 25 s", 25000, Timing::Never, 0, AD_STATUS::SUCCESS_REWARD, 25.0f},
        {"closed after 10 s, callback 1 s later", 10000, Timing::AfterHidden, 1000, AD_STATUS::SUCCESS_REWARD,
         NAN},
        {"closed after 10 s, callback 4 s later", 10000, Timing::AfterHidden, 4000, AD_STATUS::SUCCESS,
         10.0f},
        {"closed after 10 s, callback before", 10000, Timing::BeforeHidden, 2000, AD_STATUS::SUCCESS_REWARD,
         NAN},
        {"closed after 10 s, no callback", 10000, Timing::Never, 0, AD_STATUS::SUCCESS, 10.0f},
    };
    StartAndSettleBridge();
    ASSERT_NE(Bridge(), nullptr);
    const std::string unit = "sim-rewarded-1";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from the current rewarded settings and replaces just the closing time
        // and the reward timing, so nothing carries over from the case before.
        MediationSdk::UnitScript script = MediationSdk::CurrentSettings().rewarded;
        script.hiddenAfterMs = c.hiddenAfterMs;
        script.rewardTimings = {c.timing};
        script.rewardOffsetMs = c.offsetMs;
        // The script has to be in place before the load and the display that follow it.
        MediationSdk::SetUnitScript(unit, script);
        ASSERT_TRUE(Game::Ports::IsSuccess(Await(Bridge()->LoadRewarded()).status));
        auto shown = Bridge()->DisplayRewarded();
        Zarvex::Ads::AdResponse response = Await(shown);
        EXPECT_EQ(response.status, c.expected);
        // NaN is never equal to anything, itself included, so isnan is the way to tell the two
        // kinds of case apart.
        if (std::isnan(c.elapsed))
            EXPECT_EQ(response.customFields.count("elapsed_time"), 0u);
        else
            EXPECT_NEAR(ElapsedOf(response), c.elapsed, 0.02f);
        EXPECT_EQ(response.adUnitIdentifier, unit);
        // Once the answer is given the start time is back at -1, so the next display can't measure
        // from an old one.
        EXPECT_DOUBLE_EQ(Bridge()->Rewarded()->startedAt, -1.0);
        RunFor(5.0);  // a late callback lands harmlessly before the next case
    }
}

TEST_F(MediationBridgeTest, ASecondDisplayWhileTheFirstRunsSharesItUntilTheUnitIsSpent) {
    auto sdk = QuickSdk();
    // Half a second between the show and its callback keeps the first display pending while the
    // others are requested.
    sdk.interstitial.displayedAfterMs = 500;
    StartAndSettleBridge(sdk);
    auto* inter = Bridge()->Interstitial();
    ASSERT_TRUE(Game::Ports::IsSuccess(Await(inter->Load()).status));
    // Start and load made calls of their own; after this the list holds nothing but what the
    // displays cause.
    MediationSdk::ClearCalls();
    auto first = inter->Display();
    // The SDK still says ready until it takes the show; the bridge does not ask it twice.
    auto second = inter->Display();
    EXPECT_EQ(MediationSdk::Calls(), std::vector<std::string>{"ShowInterstitial(sim-interstitial-1)"});
    EXPECT_FALSE(inter->IsReady());
    // Once the unit is no longer ready, a further request does not join the running display. It is
    // refused on the spot, while the first one still goes on to succeed.
    auto third = inter->Display();
    ASSERT_TRUE(third.IsCompleted());
    EXPECT_EQ(third.Result().status, AD_STATUS::FAILURE_RETRYABLE);
    EXPECT_EQ(third.Result().errorMessage, "Ad is not ready");
    (void)second;
    EXPECT_EQ(Await(first).status, AD_STATUS::SUCCESS);
}

TEST_F(MediationBridgeTest, SdkFailuresAnswerRetryableWithTheSdkErrorAndTheirFunnelEvent) {
    auto sdk = QuickSdk();
    // The first interstitial load gets no fill. The rewarded unit does load, but each of its shows
    // will fail, so the test sees both kinds of failure.
    sdk.interstitial.fills = {false};
    sdk.rewarded.showFailureRate = 1.0;
    StartBridge(sdk, BridgeServices);
    ASSERT_TRUE(Engine::EngineLoop::RunFramesUntil([this] { return registry->IsInitialized(); }, 5000));
    // The loads go on after the registry is ready; this second gives their callbacks time to
    // arrive.
    RunFor(1.0);
    // The service's start-up loads: the interstitial's first one had no fill.
    auto failed = Events("sdk_load_failed");
    ASSERT_FALSE(failed.empty());
    EXPECT_EQ(Get<std::string>(failed[0].parameters, "error_code_name"), "NO_FILL");
    EXPECT_EQ(Get<std::int32_t>(failed[0].parameters, "error_code"), 204);
    EXPECT_EQ(Get<std::string>(failed[0].parameters, "waterfall_info_name"), "Simulated waterfall");
    EXPECT_EQ(Get<std::string>(failed[0].parameters, "provider_name"), "AppLovinMAX");

    ASSERT_TRUE(Game::Ports::IsSuccess(Await(Bridge()->LoadRewarded()).status));
    auto shown = Await(Bridge()->DisplayRewarded());
    EXPECT_EQ(shown.status, AD_STATUS::FAILURE_RETRYABLE);
    EXPECT_EQ(shown.errorCodeName, "AD_DISPLAY_FAILED");
    auto displayFailed = Events("sdk_display_failed");
    ASSERT_EQ(displayFailed.size(), 1u);
    // The error's entries first, completed with the ad's.
    EXPECT_EQ(Get<std::string>(displayFailed[0].parameters, "status"), "FAILURE_RETRYABLE");
    EXPECT_EQ(Get<std::string>(displayFailed[0].parameters, "ad_unit_identifier"), "sim-rewarded-1");
    EXPECT_TRUE(HasLine("sim-rewarded-1 => The ad could not be shown"));

    // Without an ad unit id nothing reaches the SDK.
    Zarvex::Ads::InterstitialMechanism unset("");
    auto refused = unset.Load();
    // The refusal is immediate and definite, unlike the retryable SDK failures above, because
    // repeating a load without an id can't help.
    ASSERT_TRUE(refused.IsCompleted());
    EXPECT_EQ(refused.Result().status, AD_STATUS::FAILURE_DEFINITE);
    EXPECT_EQ(refused.Result().errorMessage, "Ad Id is null");
}

TEST_F(MediationBridgeTest, ConsentAndIdsReachTheSdkAndTheNetworksPrivacyOption) {
    using Dialog = Platform::MediationSdkConfiguration::ConsentDialogState;
    struct Case {
        bool consent;
        Dialog dialog;
        std::vector<std::string> options;
        const char* hasUserConsentCall;  // null: not called
    };
    // Refused consent sends the option "LDU", given consent an empty list. The dialog state
    // decides about the SDK's own consent call: an unknown state is treated like one that applies,
    // and where the dialog does not apply the call is left out entirely.
    const Case cases[] = {
        {false, Dialog::Applies, {"LDU"}, "SetHasUserConsent(false)"},
        {true, Dialog::Applies, {}, "SetHasUserConsent(true)"},
        {true, Dialog::Unknown, {}, "SetHasUserConsent(true)"},
        {true, Dialog::DoesNotApply, {}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.consent) + " " + std::to_string(static_cast<int>(c.dialog)));
        // This call list is static and outlives a round, so without clearing it the count of one
        // below would fail from the second case on.
        Platform::AndroidJavaClass::ClearCalls();
        auto sdk = QuickSdk();
        // Two seconds before the SDK reports back leave room to change the consent after the
        // bridge exists but before it is used.
        sdk.initDelayMs = 2000;
        sdk.consentDialogState = c.dialog;
        StartBridge(sdk);
        // The consent given before the SDK's callback is the one it gets.
        ASSERT_TRUE(Engine::EngineLoop::RunFramesUntil([this] { return Bridge() != nullptr; }, 200));
        Bridge()->SetUserConsent(c.consent);
        ASSERT_TRUE(Engine::EngineLoop::RunFramesUntil([this] { return registry->IsInitialized(); }, 5000));
        EXPECT_EQ(registry->GetServiceStatus<AdsManager>(), ServiceStatus::SUCCESS);

        auto privacy = Platform::AndroidJavaClass::Calls();
        // Exactly one call also proves that no option was sent earlier for a consent that was then
        // replaced.
        ASSERT_EQ(privacy.size(), 1u);
        EXPECT_EQ(privacy[0].className, "com.facebook.ads.AdSettings");
        EXPECT_EQ(privacy[0].method, "setDataProcessingOptions");
        ASSERT_EQ(privacy[0].arguments.size(), 1u);
        EXPECT_EQ(std::get<std::vector<std::string>>(privacy[0].arguments[0]), c.options);
        EXPECT_TRUE(Called("SetDoNotSell(false)"));
        EXPECT_TRUE(Called("SetIsAgeRestrictedUser(false)"));
        // Both forms are looked for, since the case without an expected call must see neither true
        // nor false.
        bool anyConsentCall = Called("SetHasUserConsent(true)") || Called("SetHasUserConsent(false)");
        if (c.hasUserConsentCall)
            EXPECT_TRUE(Called(c.hasUserConsentCall));
        else
            EXPECT_FALSE(anyConsentCall);
        Engine::EngineLoop::Shutdown();
    }
    // The option with the country and the state passes them along.
    Platform::AndroidJavaClass::ClearCalls();
    Zarvex::Ads::AudienceNetwork::SetDataProcessingOptions({"LDU"}, 1, 1000);
    auto privacy = Platform::AndroidJavaClass::Calls();
    ASSERT_EQ(privacy.size(), 1u);
    // This overload passes three arguments to the Java method, where the calls in the loop above
    // passed one.
    ASSERT_EQ(privacy[0].arguments.size(), 3u);
    EXPECT_EQ(std::get<int>(privacy[0].arguments[1]), 1);
    EXPECT_EQ(std::get<int>(privacy[0].arguments[2]), 1000);
}

TEST_F(MediationBridgeTest, TheUserIdIsStoredIdDeviceIdAndVersionAndTheLogLineMasksTheIds) {
    StartAndSettleBridge();
    auto* identity = registry->GetService<Zarvex::Identity::IdentityManager>();
    ASSERT_NE(identity, nullptr);
    const std::string device = identity->DeviceIdentifier();
    // The checks below need an id longer than the four characters the log may show; a shorter one
    // would appear in full in the masked line.
    ASSERT_GT(device.size(), 4u);
    // No stored user id: the id starts with the bar.
    EXPECT_EQ(Bridge()->UserIdSent(), "|" + device + "|1.2.0");
    EXPECT_TRUE(Called("SetUserId(|" + device + "|1.2.0)"));
    // The log shows the first four characters of the device id, and the check after it makes sure
    // that the full id appears nowhere.
    EXPECT_TRUE(HasLine("[ApplovinMAX] Set User Id to: |" + device.substr(0, 4)));
    EXPECT_FALSE(HasLine(device));
    // The content has no SDK key; a deployment gives one, which no line shows.
    EXPECT_TRUE(Called("SetSdkKey(absent)"));
    EXPECT_TRUE(Called("InitializeSdk()"));
    EXPECT_TRUE(Called("SetVerboseLogging(false)"));
    EXPECT_NE(Engine::FindObjectOfType<Zarvex::Ads::ApplovinCommand>(), nullptr);
}

TEST_F(MediationBridgeTest, TheDeploymentsSdkKeyReachesTheSdkButNoLogLine) {
    // The key is made up here so that the test can search the log for it. The simulated SDK's call
    // list itself notes only whether a key was present.
    const std::string key(86, 'k');
    WriteAsset("Ads/ApplovinMAXConfig", R"({"androidRewardedVideoId": "r", "androidInterstitialVideoId": "i",
        "androidBannerId": "b", "displayIntegrationHelper": true, "sdkKey": ")" +
                                            key + R"("})");
    StartAndSettleBridge();
    EXPECT_TRUE(Called("SetSdkKey(present)"));
    // The helper switch in the asset turns on verbose logging as well as the debugger; the
    // previous test, without this asset, saw verbose logging off.
    EXPECT_TRUE(Called("SetVerboseLogging(true)"));
    EXPECT_TRUE(Called("ShowMediationDebugger()")) << "the integration helper opens it at start";
    EXPECT_FALSE(HasLine(key));
    EXPECT_TRUE(Bridge()->IsInterstitialIdSetup());
    // The asset's ids replace the simulated ones used in the other tests.
    EXPECT_EQ(Bridge()->Interstitial()->AdId(), "i");
}

TEST_F(MediationBridgeTest, AnSdkThatNeverStartsEndsTheStartAfterTheBoundAndALateOneIsOnlyLogged) {
    struct Case {
        int initDelayMs;
        bool late;
    };
    // A delay of -1 stands for an SDK that never reports back, and 15 s for one that does so after
    // the start has already given up.
    for (const Case& c : {Case{-1, false}, Case{15000, true}}) {
        SCOPED_TRACE(c.initDelayMs);
        auto sdk = QuickSdk();
        sdk.initDelayMs = c.initDelayMs;
        StartBridge(sdk);
        ASSERT_TRUE(Engine::EngineLoop::RunFramesUntil([this] { return registry->IsInitialized(); }, 5000));
        // Both rounds expect about 10 s, the bound after which the bridge gives up and lets the
        // registry finish with a failed service.
        EXPECT_NEAR(Now(), 10.0, 0.2) << "the registry itself waits for ever";
        EXPECT_EQ(registry->GetServiceStatus<AdsManager>(), ServiceStatus::FAILURE);
        EXPECT_EQ(Count("initialize ad provider"), 2);
        // The bridge calls itself ready even though the service failed, so this flag says that the
        // wait is over, not that ads can be shown.
        EXPECT_TRUE(Bridge()->IsReady());
        // This brings the clock to about 20 s, past the late callback at 15 s, which must leave
        // its log line and nothing else.
        RunFor(10.0);
        EXPECT_EQ(HasLine("after Init gave up"), c.late);
        // A late callback must not apply the privacy settings, neither on the SDK nor on the
        // network.
        EXPECT_FALSE(Called("SetDoNotSell(false)"));
        EXPECT_TRUE(Platform::AndroidJavaClass::Calls().empty());
        Engine::EngineLoop::Shutdown();
        (void)log.Take();
    }
}

TEST_F(MediationBridgeTest, ABannerShowsOnceUntilHiddenAndAHideEndsOnCollapsed) {
    StartAndSettleBridge();
    auto* banner = Bridge()->Banner();
    ASSERT_TRUE(banner->IsReady()) << "created at start-up";
    RunFor(1.0);
    // One load each for the banner, the interstitial and the rewarded unit.
    EXPECT_EQ(Count("sdk_load_triggered"), 3) << "the three start-up loads";
    EXPECT_EQ(Count("sdk_load_success"), 3);
    Hub()->events.clear();
    EXPECT_EQ(MediationSdk::BannerPositionOf("sim-banner-1"), MediationSdk::BannerPosition::BottomCenter);
    EXPECT_TRUE(Called("SetBannerBackgroundColor(sim-banner-1,white)"));
    MediationSdk::ClearCalls();
    auto first = banner->Display();
    EXPECT_EQ(Await(first).status, AD_STATUS::SUCCESS);
    // While the banner is up, a second display returns the finished first one, and the SDK sees a
    // single ShowBanner.
    auto second = banner->Display();
    ASSERT_TRUE(second.IsCompleted()) << "the first, still set";
    EXPECT_EQ(MediationSdk::Calls(), std::vector<std::string>{"ShowBanner(sim-banner-1)"});

    auto hide = banner->Hide();
    // Hiding is not finished when the call returns; the task waits for the SDK's collapsed
    // callback.
    EXPECT_FALSE(hide.IsCompleted());
    EXPECT_EQ(banner->Hide().IsCompleted(), false) << "a pending hide answers its own task";
    auto hidden = Await(hide);
    EXPECT_EQ(static_cast<int>(hidden.status), 0);
    // Expanded and collapsed are the banner's display started and display success.
    EXPECT_EQ(Count("sdk_display_started"), 1);
    EXPECT_EQ(Count("sdk_display_success"), 1);
    EXPECT_EQ(hidden.adUnitIdentifier, "sim-banner-1");
    EXPECT_FALSE(MediationSdk::IsBannerShowing("sim-banner-1"));
}

TEST_F(MediationBridgeTest, ABannerWithoutExpandedStaysPendingWhileOtherAdsGoOn) {
    auto sdk = QuickSdk();
    // Without the expanded callback nothing completes the banner's display task.
    sdk.banner.sendExpanded = false;
    sdk.interstitial.hiddenAfterMs = 2000;
    StartAndSettleBridge(sdk);
    auto banner = Bridge()->Banner()->Display();
    ASSERT_TRUE(Game::Ports::IsSuccess(Await(Bridge()->LoadInterstitial()).status));
    auto inter = Bridge()->DisplayInterstitial();
    EXPECT_EQ(Await(inter).status, AD_STATUS::SUCCESS);
    // Half a minute passes without ending the display, so a caller must not count on a timeout
    // here; a hide is what releases it.
    RunFor(30.0);
    EXPECT_FALSE(banner.IsCompleted());
    auto hide = Bridge()->HideBanner();
    ASSERT_TRUE(banner.IsCompleted()) << "a hide ends the show that never came";
    EXPECT_EQ(banner.Result().status, AD_STATUS::FAILURE_RETRYABLE);
    EXPECT_EQ(static_cast<int>(Await(hide).status), 0);
}

TEST_F(MediationBridgeTest, ARewardedShowThroughTheServicePaysAndReportsEverySdkStep) {
    auto sdk = QuickSdk();
    // Eight seconds are well short of the 25 that earn a reward by time, so the reward here has to
    // come from the SDK's callback.
    sdk.rewarded.hiddenAfterMs = 8000;
    sdk.rewarded.clickAfterMs = 1000;
    StartAndSettleBridge(sdk);
    Hub()->events.clear();
    int clicked = 0;
    // A click ends nothing; it is reported on the side, after 1 s of the 8 s show.
    Bridge()->Rewarded()->SubscribeClicked([&] { ++clicked; });
    bool rewarded = false;
    auto status = Await(Ads()->ShowRewarded("FreeSkin", [&] { rewarded = true; }));
    EXPECT_EQ(status, AD_STATUS::SUCCESS_REWARD);
    Frames(2);  // the reward action runs in the executor's next update
    EXPECT_TRUE(rewarded);
    EXPECT_EQ(clicked, 1);
    // The steps of a complete show must each be reported exactly once, so neither a lost nor a
    // doubled callback goes unnoticed.
    for (const char* name : {"sdk_display_triggered", "sdk_display_started", "sdk_display_clicked",
                             "sdk_display_paid", "sdk_display_rewarded", "sdk_display_success"})
        EXPECT_EQ(Count(name), 1) << name;
    auto paid = Events("sdk_display_paid");
    ASSERT_EQ(paid.size(), 1u);
    EXPECT_EQ(Get<std::string>(paid[0].parameters, "usd_revenue"), "0.002");
    EXPECT_EQ(Get<std::string>(paid[0].parameters, "ad_type"), "REWARDED");
    // The service's own funnel got the revenue through the unit's paid event.
    EXPECT_EQ(Count("paid display rewarded"), 1);
}

TEST_F(MediationBridgeTest, ManyDisplaysRacingTheCallbackThreadAllEnd) {
    auto sdk = QuickSdk();
    // The clock no longer waits for the callbacks, so they can arrive at any point of a frame and
    // the interleaving differs between runs.
    sdk.holdClockForCallbacks = false;
    // A fixed seed does not fix the thread timing, so the checks at the end use sums and
    // inequalities and not exact counts per status.
    sdk.seed = 31;
    for (auto* unit : {&sdk.interstitial, &sdk.rewarded}) {
        unit->fillRate = 0.7;
        unit->latencyMinMs = 50;
        unit->latencyMaxMs = 800;
        unit->loadErrorRate = 0.1 / 0.3;  // a tenth of the loads, of the third that do not fill
        unit->showFailureRate = 0.05;
        unit->hiddenAfterMs = 3000;
    }
    // Three seconds never earn a reward by time, so the callback decides: two of these three
    // timings deliver one, and 500 ms after the close is still early enough.
    sdk.rewarded.rewardTimings = {Timing::BeforeHidden, Timing::AfterHidden, Timing::Never};
    sdk.rewarded.rewardOffsetMs = 500;
    StartAndSettleBridge(sdk);
    // The state of one ad unit in the race. An empty optional means that no such task is
    // outstanding, and a unit has at most one load or display running.
    struct Lane {
        Zarvex::Ads::AdMechanism* unit = nullptr;
        std::optional<Engine::Task<Zarvex::Ads::AdResponse>> load;
        std::optional<Engine::Task<Zarvex::Ads::AdResponse>> display;
        int displays = 0;
        std::map<AD_STATUS, int> statuses;
    };
    Lane lanes[2];
    lanes[0].unit = Bridge()->Rewarded();
    lanes[1].unit = Bridge()->Interstitial();
    // Runs as the stop condition of the frame loop: it collects finished displays, starts whatever
    // each unit needs next, and returns true once both have reached 200.
    auto step = [&] {
        for (Lane& lane : lanes) {
            if (lane.display && lane.display->IsCompleted()) {
                ++lane.statuses[lane.display->Result().status];
                ++lane.displays;
                lane.display.reset();
            }
            // A unit that has done its share stays idle while the other catches up, and one with a
            // running display starts nothing new.
            if (lane.displays >= 200 || lane.display) continue;
            if (lane.load && !lane.load->IsCompleted()) continue;
            // Readiness is asked afresh and the result of the load is not looked at, so a failed
            // load simply leads to another one.
            if (lane.unit->IsReady()) {
                lane.display = lane.unit->Display();
                lane.load.reset();
            } else {
                lane.load = lane.unit->Load();
            }
        }
        return lanes[0].displays >= 200 && lanes[1].displays >= 200;
    };
    // The limit is generous because 200 shows of 3 s and their loads take many frames; it is there
    // so that a display that never ends fails the test instead of hanging it.
    ASSERT_TRUE(Engine::EngineLoop::RunFramesUntil(step, 20000000));
    auto& rewarded = lanes[0].statuses;
    auto& inter = lanes[1].statuses;
    // The sum proves that no display was lost and none ended with another status. Reading a status
    // that never occurred adds it with a count of zero.
    EXPECT_EQ(rewarded[AD_STATUS::SUCCESS_REWARD] + rewarded[AD_STATUS::SUCCESS] +
                  rewarded[AD_STATUS::FAILURE_RETRYABLE],
              200);
    EXPECT_GT(rewarded[AD_STATUS::SUCCESS_REWARD], rewarded[AD_STATUS::SUCCESS])
        << "two timings in three reward";
    EXPECT_GT(rewarded[AD_STATUS::SUCCESS], 0);
    EXPECT_GT(rewarded[AD_STATUS::FAILURE_RETRYABLE] + inter[AD_STATUS::FAILURE_RETRYABLE], 0);
    EXPECT_EQ(inter[AD_STATUS::SUCCESS] + inter[AD_STATUS::FAILURE_RETRYABLE], 200);
    EXPECT_GT(Count("sdk_load_failed"), 0);
    // Of the 400 displays, those that did not fail must each have sent one success event, with or
    // without a reward.
    EXPECT_EQ(Count("sdk_display_success"),
              400 - rewarded[AD_STATUS::FAILURE_RETRYABLE] - inter[AD_STATUS::FAILURE_RETRYABLE]);
}

}  // namespace
}  // namespace AdsTests
