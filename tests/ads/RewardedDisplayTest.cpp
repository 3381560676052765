/*
 * Drives the rewarded ad display against a scripted provider and checks the returned status, the
 * reward callback and the recorded analytics events. Each test starts the service with a script
 * that fixes the outcome and length of a display, calls ShowRewarded, then moves the clock forward
 * and looks at what has been recorded. The tests cover one complete display, repeated requests
 * close together, the overlay shown while a reward is awaited, and the subscription port. Where a
 * test starts the service more than once, it shuts the engine loop down and clears the statics
 * between the starts.
 */
#include <thread>

#include "ads/mechanisms/RewardedTypeMechanism.h"
#include "ads/overlays/WaitingForRewardScreenScript.h"
#include "playerdata/store/DataCacheLocal.h"
#include "tests/ads/AdsFixture.h"

namespace AdsTests {
namespace {

using Outcome = ScriptedAdsProvider::Outcome;

class RewardedDisplayTest : public AdsFixture {
protected:
    // The display funnel's events of one type, in order.
    std::vector<RecordingHub::Event> DisplayEvents(const std::string& type = "rewarded") {
        // Events without an ad_event_action are skipped before the cast, because the end iterator
        // must not be dereferenced. The cast throws if the action is held as anything but a
        // std::string. The hub's order is kept, so callers can compare positions.
        std::vector<RecordingHub::Event> found;
        for (const auto& event : Hub()->events) {
            auto action = event.parameters.find("ad_event_action");
            if (action == event.parameters.end() || std::any_cast<std::string>(action->second) != "display")
                continue;
            if (Get<std::string>(event.parameters, "ad_type") == type) found.push_back(event);
        }
        return found;
    }
    // Only the rewarded entry is filled in, so the other ad types keep the script's defaults. The
    // script is returned by value, and a test can add to it, such as a paid event, before
    // starting.
    static ScriptedAdsProvider::Script RewardedScript(Outcome outcome, int displayMs) {
        ScriptedAdsProvider::Script script;
        auto& rewarded = script.types[AD_TYPE::REWARDED];
        rewarded.outcome = outcome;
        rewarded.displayMs = displayMs;
        return script;
    }
};

TEST_F(RewardedDisplayTest, AReadyAdRunsTheWholeFunnelPaysOnceOnTheMainThreadAndCountsTheDisplay) {
    // A count stored by an earlier run.
    Zarvex::Ads::AdsEvents::Counts stored{{AD_TYPE::REWARDED, 4}};
    // The count has to be in the store before the service starts, since the check after start-up
    // expects the 4 to have been loaded from there.
    Engine::PreferenceStore::Instance()->SetString(
        Zarvex::Ads::AdsEvents::CACHE_KEY, Zarvex::DataCacheNS::DataCacheLocal::SerializeDictionary(stored));
    auto script = RewardedScript(Outcome::Reward, 1000);
    // The payment falls at 300 ms of a 1000 ms display, so the paid event must come between start
    // and success.
    script.types[AD_TYPE::REWARDED].paid = {{300, 0.0125, "PaidNetwork"}};
    StartAndSettle(script);
    ASSERT_TRUE(Ads()->IsInitialized());
    EXPECT_EQ(Zarvex::Ads::AdsEvents::AdCounts(),
              (Zarvex::Ads::AdsEvents::Counts{
                  {AD_TYPE::REWARDED, 4}, {AD_TYPE::INTERSTITIAL, 0}, {AD_TYPE::BANNER, 0}}));
    ASSERT_TRUE(Ads()->IsAdReady(AD_TYPE::REWARDED)) << "the start-up load found an ad";
    // Start-up records events too; dropping them leaves just this display's funnel to compare.
    Hub()->events.clear();

    int rewards = 0;
    bool onMainThread = false;
    const auto mainThread = std::this_thread::get_id();
    // The callback notes the thread it runs on, to be compared with the thread of the test that
    // drives the frames.
    auto status = Ads()->ShowRewarded("DailyRetry", [&] {
        ++rewards;
        onMainThread = std::this_thread::get_id() == mainThread;
    });
    // No frame has run since ShowRewarded, so a display call counted here was made inside that
    // call and not queued for later.
    EXPECT_EQ(Provider()->DisplayCalls(AD_TYPE::REWARDED), 1) << "the display starts on the caller's thread";
    // Runs past the 1000 ms display, leaving half a second for the result and the reward to
    // arrive.
    RunFor(1.5);
    ASSERT_TRUE(status.IsCompleted());
    EXPECT_EQ(status.Result(), AD_STATUS::SUCCESS_REWARD);
    EXPECT_EQ(rewards, 1);
    EXPECT_TRUE(onMainThread);

    auto events = DisplayEvents();
    std::vector<std::string> names;
    for (const auto& event : events) names.push_back(event.name);
    EXPECT_EQ(names, (std::vector<std::string>{"request display rewarded", "should display rewarded",
                                               "ready display rewarded", "start display rewarded",
                                               "paid display rewarded", "success display rewarded",
                                               "got reward for display rewarded"}));
    // One id of 32 lowercase hex digits is taken from the first event; the loop below requires the
    // same id on each later event, which ties the funnel together.
    const std::string funnelId = Get<std::string>(events.front().parameters, "funnel_id");
    EXPECT_EQ(funnelId.size(), 32u);
    EXPECT_EQ(funnelId.find_first_not_of("0123456789abcdef"), std::string::npos);
    const std::vector<std::string> statuses = {"request", "should",  "ready",     "start",
                                               "paid",    "success", "got_reward"};
    // The statuses run parallel to the names checked above, so index 4 is the paid event and index
    // 5 the success.
    for (size_t i = 0; i < events.size(); ++i) {
        const auto& p = events[i].parameters;
        EXPECT_EQ(Get<std::string>(p, "ad_event_status"), statuses[i]);
        EXPECT_EQ(Get<std::string>(p, "ad_event_action"), "display");
        EXPECT_EQ(Get<std::string>(p, "funnel_id"), funnelId);
        EXPECT_EQ(Get<std::string>(p, "location"), "DailyRetry");
        EXPECT_GE(Get<float>(p, "duration"), 0.0f);
    }
    EXPECT_NEAR(Get<float>(events[4].parameters, "duration"), 0.3f, 0.05f) << "paid 300 ms into the display";
    const auto& success = events[5];
    // The stored 4 plus this display gives 5, sent as the event's value.
    EXPECT_EQ(success.value, 5.0f) << "the new count";
    EXPECT_EQ(Get<std::string>(success.parameters, "usd_revenue"), "0.0125");
    EXPECT_EQ(Get<std::string>(success.parameters, "network_name"), "PaidNetwork")
        << "the paid response's keys stay over the display response's";
    EXPECT_EQ(Get<std::string>(success.parameters, "status"), "SUCCESS")
        << "the paid response came first and its status key is kept";
    EXPECT_TRUE(Get<bool>(success.parameters, "ads_manager_initialized"));

    // Only the events were cleared after start-up, not the properties, so a single entry also
    // shows that none was left over from starting.
    ASSERT_EQ(Hub()->properties.size(), 1u);
    EXPECT_EQ(Hub()->properties[0].first, "rewarded count");
    EXPECT_EQ(std::any_cast<std::int32_t>(Hub()->properties[0].second), 5);
    // The stored text must equal the serialized counts in memory, so a count raised without being
    // saved fails here.
    auto reread =
        Zarvex::DataCacheNS::DataCacheLocal::SerializeDictionary(Zarvex::Ads::AdsEvents::AdCounts());
    EXPECT_EQ(Engine::PreferenceStore::Instance()->GetString(Zarvex::Ads::AdsEvents::CACHE_KEY), reread);
    EXPECT_EQ(Zarvex::Ads::AdsEvents::AdCounts().at(AD_TYPE::REWARDED), 5);
}

// The window runs from the first request, not from the end of its display, and includes its upper
// bound: a request at 2.0 s still shares, one at 2.01 s starts a display of its own.
TEST_F(RewardedDisplayTest, RepeatedRequestsWithinTwoSecondsShareTheFirstDisplayAndItsRewardOnly) {
    // The time is in seconds after the first request; the other fields are the totals expected
    // once both requests are done.
    struct Case {
        double secondRequestAt;
        int displays;
        int spams;
        int rewards;
    };
    const Case cases[] = {{1.5, 1, 1, 1}, {2.0, 1, 1, 1}, {2.01, 2, 0, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.secondRequestAt);
        StartAndSettle(RewardedScript(Outcome::Reward, 500));
        Hub()->events.clear();
        int rewards = 0;
        double start = Now();
        auto first = Ads()->ShowRewarded("DailyRetry", [&] { ++rewards; });
        // The display takes 500 ms, so it is over by 1.0 s and the second request never meets one
        // still running.
        RunTo(start + 1.0);
        // The first display has ended; the reload made the ad ready again.
        JumpTo(start + c.secondRequestAt);
        // Inside the window this call still completes with SUCCESS_REWARD, but its callback is not
        // run: at 1.5 s there is one display, one spam event and one reward for two requests.
        auto second = Ads()->ShowRewarded("DailyRetry", [&] { ++rewards; });
        RunFor(1.5);
        ASSERT_TRUE(first.IsCompleted() && second.IsCompleted());
        EXPECT_EQ(first.Result(), AD_STATUS::SUCCESS_REWARD);
        EXPECT_EQ(second.Result(), AD_STATUS::SUCCESS_REWARD);
        EXPECT_EQ(Provider()->DisplayCalls(AD_TYPE::REWARDED), c.displays);
        EXPECT_EQ(rewards, c.rewards);
        auto spams = Events("spamming display rewarded");
        ASSERT_EQ(static_cast<int>(spams.size()), c.spams);
        // The list is empty in the 2.01 s case, so the first element is read only when a spam
        // event is expected.
        if (c.spams) {
            EXPECT_EQ(Get<int>(spams[0].parameters, "nb_spams"), 1);
        }
        // Each case needs a fresh start, or the previous request's time and the provider's display
        // count could reach into the next one.
        Engine::EngineLoop::Shutdown();
        ClearStatics();
    }
}

TEST_F(RewardedDisplayTest, TheRewardWaitingOverlayAppearsOnlyUnderADisplayStillRunningAt2000Ms) {
    // Fails at 500 ms: no overlay ever.
    StartAndSettle(RewardedScript(Outcome::Fail, 500));
    auto* rewarded = Ads()->RewardedMechanism();
    int rewards = 0;
    auto failed = Ads()->ShowRewarded("FreeSkin", [&] { ++rewards; });
    // Looking after each single frame catches an overlay that appears and goes again, which one
    // check at the end would miss.
    for (int i = 0; i < 240; ++i) {
        Frames(1);
        ASSERT_EQ(rewarded->RewardWaitingScreenInstance(), nullptr);
    }
    ASSERT_TRUE(failed.IsCompleted());
    EXPECT_EQ(failed.Result(), AD_STATUS::FAILURE_RETRYABLE);
    EXPECT_EQ(rewards, 0);
    EXPECT_EQ(Count("display waiting for reward popup while display rewarded"), 0);
    Engine::EngineLoop::Shutdown();
    ClearStatics();

    // Never ends: the overlay at 2000 ms, then a claim pays once however often it is clicked.
    StartAndSettle(RewardedScript(Outcome::Never, 0));
    // The service was started anew, so the mechanism has to be fetched again; the earlier pointer
    // belongs to the previous run.
    rewarded = Ads()->RewardedMechanism();
    int closed = 0;
    AdsManager::OnRewardedClosed().Subscribe(
        [&](const std::string&, const Zarvex::Ads::AdResponse& response) {
            ++closed;
            EXPECT_EQ(response.placement.value_or(""), "force_get_reward_loading");
        });
    double start = Now();
    auto pending = Ads()->ShowRewarded("FreeSkin", [&] { ++rewards; });
    // The checks at 1.95 s and 2.1 s bracket the 2000 ms threshold.
    RunTo(start + 1.95);
    EXPECT_EQ(rewarded->RewardWaitingScreenInstance(), nullptr);
    RunTo(start + 2.1);
    auto* overlay = rewarded->RewardWaitingScreenInstance();
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(Count("display waiting for reward popup while display rewarded"), 1);
    // Both clicks come before the next frame, while the overlay still exists. Both are counted as
    // clicks, but only the first may force the reward and complete the pending display.
    overlay->OnGetRewardClick();
    overlay->OnGetRewardClick();
    Frames(5);
    ASSERT_TRUE(pending.IsCompleted());
    EXPECT_EQ(pending.Result(), AD_STATUS::SUCCESS_REWARD);
    // The counter is shared with the failed display above, which left it at 0, so this 1 comes
    // from the claim alone.
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(Count("get reward button click while display rewarded"), 2);
    EXPECT_EQ(Count("forced reward for display rewarded"), 1);
    EXPECT_EQ(Count("got reward for display rewarded"), 1);
    EXPECT_EQ(Count("close waiting reward popup for display rewarded"), 1)
        << "the overlay's removal closes it";
    EXPECT_EQ(rewarded->RewardWaitingScreenInstance(), nullptr);
}

// Callers below the ads service see its loaded and closed events through the port.
TEST_F(RewardedDisplayTest, ThePortPassesOnTheLoadedAndClosedEventsUntilUnsubscribed) {
    StartAndSettle(RewardedScript(Outcome::Reward, 500));
    Game::Ports::IAdsService* port = Ads();
    std::vector<std::pair<std::string, AD_STATUS>> closed;
    std::vector<AD_STATUS> loaded;
    // A subscription returns a non-zero id, which is needed to unsubscribe. The cross promo type
    // below gets 0, meaning nothing was subscribed.
    const int closedId = port->SubscribeClosed(
        AD_TYPE::REWARDED,
        [&](const std::string& location, AD_STATUS status) { closed.emplace_back(location, status); });
    const int loadedId =
        port->SubscribeLoaded(AD_TYPE::REWARDED, [&](AD_STATUS status) { loaded.push_back(status); });
    // Listens on another ad type to show that a rewarded close is not passed to interstitial
    // subscribers.
    int interstitialsClosed = 0;
    port->SubscribeClosed(AD_TYPE::INTERSTITIAL,
                          [&](const std::string&, AD_STATUS) { ++interstitialsClosed; });
    EXPECT_NE(closedId, 0);
    EXPECT_NE(loadedId, 0);
    EXPECT_EQ(port->SubscribeClosed(AD_TYPE::CROSS_PROMO, [](const std::string&, AD_STATUS) {}), 0);

    auto status = Ads()->ShowRewarded("DailyRetry", [] {});
    RunFor(1.0);
    ASSERT_TRUE(status.IsCompleted());
    ASSERT_EQ(closed.size(), 1u);
    EXPECT_EQ(closed[0], (std::pair<std::string, AD_STATUS>{"DailyRetry", AD_STATUS::SUCCESS_REWARD}));
    EXPECT_EQ(interstitialsClosed, 0);
    // Raised directly, without waiting for a load. A reload after the display may already have
    // added entries, so only the last one is compared.
    AdsManager::TriggerOnRewardedLoaded(Zarvex::Ads::AdResponse(AD_STATUS::SUCCESS));
    ASSERT_FALSE(loaded.empty());
    EXPECT_EQ(loaded.back(), AD_STATUS::SUCCESS);

    port->UnsubscribeClosed(AD_TYPE::REWARDED, closedId);
    port->UnsubscribeLoaded(AD_TYPE::REWARDED, loadedId);
    // The number of loads so far is not fixed, so the check after unsubscribing compares against
    // this count.
    const std::size_t loadsBefore = loaded.size();
    AdsManager::TriggerOnRewardedClosed("Again", Zarvex::Ads::AdResponse(AD_STATUS::SUCCESS));
    AdsManager::TriggerOnRewardedLoaded(Zarvex::Ads::AdResponse(AD_STATUS::SUCCESS));
    EXPECT_EQ(closed.size(), 1u);
    EXPECT_EQ(loaded.size(), loadsBefore);
}

}  // namespace
}  // namespace AdsTests
