/*
 * Checks when the service agrees to show an interstitial, given the delay before the first ad, the
 * interval between ads and the counts of won and lost games. A test starts the service with
 * StartPacing, moves game time forward with At, and sends a request or asks the rule alone through
 * CanDisplay. Shown decides by the provider's display calls whether an ad appeared and checks that
 * the returned status agrees. Requests change the pacing state, so the order of steps within a
 * test matters.
 */
#include "ads/mechanisms/InterstitialTypeMechanism.h"
#include "tests/ads/AdsFixture.h"

namespace AdsTests {
namespace {

class InterstitialPacingTest : public AdsFixture {
protected:
    // The configuration has to be written before the start that reads it. ASSERT_TRUE leaves just
    // this helper, not the calling test.
    void StartPacing(const std::string& config = "") {
        WriteConfig(config);
        ScriptedAdsProvider::Script script;
        // Rewarded ads pay out in these runs, which the test of the restarted interval depends on.
        script.types[AD_TYPE::REWARDED].outcome = ScriptedAdsProvider::Outcome::Reward;
        StartAndSettle(script);
        ASSERT_TRUE(Ads()->IsInitialized());
        createdAt = Ads()->OnGameStartTime();
    }
    // Moves the clock to `seconds` of game time after the mechanism was created (and a
    // microsecond on, so float rounding cannot turn an equality into a shortfall).
    void At(double seconds) {
        double target = createdAt + seconds + 1e-6;
        double gameNow = Ads()->GameTime();
        ASSERT_LE(gameNow, target + 1e-6) << "the table runs forward";
        // Only the difference between target and current game time is added to Now(), so the two
        // clocks need not share a zero point.
        JumpTo(Now() + (target - gameNow));
    }
    // A request through `show`, then frames until it has answered; true when it was shown.
    bool Shown(const std::function<Engine::Task<AD_STATUS>()>& show) {
        // Comparing the count before and after, not against a fixed number, lets one test send
        // several requests.
        int before = Provider()->DisplayCalls(AD_TYPE::INTERSTITIAL);
        auto status = show();
        Engine::EngineLoop::RunFramesUntil([&] { return status.IsCompleted(); }, 1000);
        EXPECT_TRUE(status.IsCompleted());
        bool shown = Provider()->DisplayCalls(AD_TYPE::INTERSTITIAL) > before;
        // The status must be SUCCESS exactly when the provider was asked to display, so a refusal
        // can't pass for a display or the reverse.
        EXPECT_EQ(status.Result() == AD_STATUS::SUCCESS, shown);
        Frames(12);  // the reload after the request
        return shown;
    }
    bool Plain() {
        return Shown([this] { return Ads()->ShowInterstitial("endgame"); });
    }
    double createdAt = 0;
};

TEST_F(InterstitialPacingTest, DefaultTimersCountFromCreationAndFromTheLastReset) {
    StartPacing();
    // The registry's completion already reset the pacing once, at creation; a reset 3 s in
    // stands for services that finished later.
    At(3.0);
    // This moves the start of the interval to 3 s but leaves the first-ad delay counting from
    // creation. At 32 s the delay is therefore over, while the interval stands at 29 of 30 and
    // still refuses.
    Ads()->InterstitialMechanism()->ResetConditionalParametersAfterDisplay();
    At(18.0);
    EXPECT_FALSE(Ads()->CanDisplay(AD_TYPE::INTERSTITIAL)) << "first-ad delay: 18 < 30";
    EXPECT_FALSE(Plain());
    At(32.0);
    // Asked of the rule only: a request here would make the next one a repeat within 2.0 s.
    EXPECT_FALSE(Ads()->CanDisplay(AD_TYPE::INTERSTITIAL)) << "delay latched; interval 29 < 30";
    At(33.0);
    EXPECT_TRUE(Ads()->CanDisplay(AD_TYPE::INTERSTITIAL)) << "interval 30 >= 30";
    EXPECT_TRUE(Plain());
}

TEST_F(InterstitialPacingTest, AnEarnedRewardedAdRestartsTheInterval) {
    StartPacing();
    At(100.0);
    auto rewarded = Ads()->ShowRewarded("DailyRetry", [] {});
    Engine::EngineLoop::RunFramesUntil([&] { return rewarded.IsCompleted(); }, 1000);
    ASSERT_EQ(rewarded.Result(), AD_STATUS::SUCCESS_REWARD);
    // The rewarded ad sets the last-seen time to about 100 s, so 120 s is 20 s into the interval
    // and refused. The extra 0.1 s at 130.1 covers the frames the display took.
    EXPECT_NEAR(Ads()->LastTimeAdsSeen(), createdAt + 100.0, 0.05);
    At(120.0);
    EXPECT_FALSE(Plain());
    At(130.1);
    EXPECT_TRUE(Plain());
}

TEST_F(InterstitialPacingTest, LostAndWonGamesUnderTheLoseSwitch) {
    const std::string config = R"("printWhenTimersAndGamesConditionsAreFulfilled": false,
        "onlyPrintAfterLoseWhenMaxLoseReached": true, "lostGamesCountBetweenAds": 2,
        "wonGamesCountBetweenAds": 5, "gamesCountBetweenAds": 0)";
    auto lost = [this] { return Shown([this] { return Ads()->ShowInterstitialAfterLostGame("endgame"); }); };
    auto won = [this] { return Shown([this] { return Ads()->ShowInterstitialAfterWonGame("endgame"); }); };

    StartPacing(config);
    // Both 30 s timers are over by now, which leaves the loss count, one of two, as the reason for
    // the refusal.
    At(40.0);
    EXPECT_FALSE(lost()) << "one loss of two: refused though the timers hold";
    Engine::EngineLoop::Shutdown();
    // The second half needs a service whose loss count starts at zero again, hence the full
    // shutdown before the next StartPacing.
    ClearStatics();

    StartPacing(config);
    At(5.0);
    EXPECT_FALSE(lost());
    At(8.0);
    EXPECT_TRUE(lost()) << "the second loss satisfies the game condition, timers unmet";
    EXPECT_EQ(Ads()->LostGamesCount(), 0) << "the display reset the counters";
    At(12.0);
    // One win is far below the five configured and 12 s is short of the timers, so neither of them
    // explains this display.
    EXPECT_TRUE(won()) << "after a won game the win/lose condition holds";
}

TEST_F(InterstitialPacingTest, TimersOnlyModeStaysOnForPlainRequests) {
    StartPacing(R"("wonGamesCountBetweenAds": 5, "lostGamesCountBetweenAds": 5, "gamesCountBetweenAds": 3)");
    At(40.0);
    EXPECT_FALSE(Plain()) << "no game counted yet";
    At(45.0);
    EXPECT_TRUE(Shown([this] { return Ads()->ShowInterstitialWithTimerConditionOnly("endgame"); }));
    At(75.0);
    // This is 30 s after the display at 45 s and still no game has been counted. The plain request
    // passes because the timer-only mode set by the previous call stays in force.
    EXPECT_TRUE(Plain());
}

TEST_F(InterstitialPacingTest, RefusedRequestsCountTheirGamesAndCarryThePacingContext) {
    StartPacing();
    At(10.0);
    Hub()->events.clear();
    std::vector<Engine::Task<AD_STATUS>> requests;
    // All three requests go out without a frame between them, so the second and third count as
    // repeats, which gives the two spamming events below.
    for (int i = 0; i < 3; ++i) requests.push_back(Ads()->ShowInterstitialAfterWonGame("endgame"));
    EXPECT_FALSE(Ads()->IsAdReady(AD_TYPE::INTERSTITIAL)) << "every request consumes the loaded flag";
    Frames(30);
    EXPECT_EQ(Ads()->WonGamesCount(), 3) << "the guard does not stop the count";
    EXPECT_EQ(Provider()->DisplayCalls(AD_TYPE::INTERSTITIAL), 0);
    for (auto& request : requests) EXPECT_EQ(request.Result(), AD_STATUS::FAILURE_RETRYABLE);
    EXPECT_EQ(Count("spamming display interstitial"), 2);
    auto requestEvents = Events("request display interstitial");
    ASSERT_EQ(requestEvents.size(), 1u);
    const auto& p = requestEvents[0].parameters;
    EXPECT_TRUE(Get<bool>(p, "ads_manager_initialized"));
    EXPECT_NEAR(Get<float>(p, "time_since_startup"), 10.0f, 0.05f);
    EXPECT_NEAR(Get<float>(p, "time_since_last_ad"), 10.0f, 0.05f);
    EXPECT_TRUE(Get<bool>(p, "last_game_won"));
    // The one request event was built for the first call, so it shows one win although the count
    // ends at three.
    EXPECT_EQ(Get<std::int32_t>(p, "won_count"), 1);
    EXPECT_EQ(Get<std::int32_t>(p, "lost_count"), 0);
    EXPECT_EQ(Count("should display interstitial"), 0) << "a refusal stops after the request event";
    EXPECT_TRUE(Ads()->IsAdReady(AD_TYPE::INTERSTITIAL)) << "the reload found one again";
}

}  // namespace
}  // namespace AdsTests
