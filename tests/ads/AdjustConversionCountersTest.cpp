/*
 * Plays scripted ads through the real ads service and checks that counted displays raise the
 * stored totals, and that a total reaching a milestone sends its Adjust event.
 * StartWithConversions has to run before a test fills the milestone tables, because it finds the
 * service that owns them. Show then plays one display at a time, and the results are read from
 * three places: the events tracked by Adjust, the events sent to the recording hub and the
 * preference store.
 */
#include "analytics/adjust/AdjustConversionEventsBehaviour.h"
#include "platform/adjust/Adjust.h"
#include "tests/ads/AdsFixture.h"

namespace AdsTests {
namespace {

using Outcome = ScriptedAdsProvider::Outcome;
using Zarvex::Analytics::AdjustConversionEventsBehaviour;

// The conversion milestones counted from the closed events of the real ads service.
class AdjustConversionCountersTest : public AdsFixture {
protected:
    void SetUp() override {
        AdsFixture::SetUp();
        auto& types = Engine::TypeRegistry::Main();
        // The main registry outlives each test, so the type is registered just once per program.
        if (!types.Find(Game::Ports::ILevelConversionEvents::ServiceTypeName))
            AdjustConversionEventsBehaviour::RegisterType(types);
        Platform::Adjust::Configure({});
        // Zero waits let the tests request one ad after another; the file is written before Start
        // so the services come up with it.
        WriteConfig(R"("timeBeforeFirstAd": 0, "timeBetweenAds": 0, "gamesCountBetweenAds": 0)");
    }
    // DefaultServices has no conversion service, so it is added at the end of a copy of the list.
    void StartWithConversions() {
        ScriptedAdsProvider::Script script;
        script.types[AD_TYPE::INTERSTITIAL].displayMs = 300;
        script.types[AD_TYPE::REWARDED].displayMs = 300;
        auto services = DefaultServices;
        services.push_back(Game::Ports::ILevelConversionEvents::ServiceTypeName);
        Start(script, services);
        ASSERT_TRUE(Engine::EngineLoop::RunFramesUntil([this] { return registry->IsInitialized(); }, 2000));
        Frames(10);
        // The port hands out the interface; the cast reaches the milestone tables and counters of
        // the concrete class.
        conversions = dynamic_cast<AdjustConversionEventsBehaviour*>(
            Zarvex::Ports::ServicePort::Get<Game::Ports::ILevelConversionEvents>(*registry));
        ASSERT_NE(conversions, nullptr);
        ASSERT_TRUE(conversions->IsListeningToAds());
    }
    // One display to its end, then past the repeat window so the next one is a display of its own.
    AD_STATUS Show(AD_TYPE type, Outcome outcome) {
        // Set before the request, so that this display ends the way the test asks.
        Provider()->Type(type).outcome = outcome;
        auto status = type == AD_TYPE::INTERSTITIAL ? Ads()->ShowInterstitial("endgame")
                                                    : Ads()->ShowRewarded("DailyRetry", [] {});
        Engine::EngineLoop::RunFramesUntil([&] { return status.IsCompleted(); }, 2000);
        EXPECT_TRUE(status.IsCompleted());
        RunFor(2.5);
        // A display that never ended has no result to read; the EXPECT above has already failed
        // the test, and this value merely lets it go on.
        return status.IsCompleted() ? status.Result() : AD_STATUS::FAILURE_DEFINITE;
    }
    static std::vector<std::string> TrackedTokens() {
        std::vector<std::string> tokens;
        for (const auto& tracked : Platform::Adjust::TrackedEvents())
            tokens.push_back(tracked.event.EventToken());
        return tokens;
    }
    // These events share one name, so the milestone is told from the "adjust_event_name"
    // parameter.
    std::vector<std::string> SentNames() {
        std::vector<std::string> names;
        for (const auto& event : Events("sent adjust conversion event"))
            names.push_back(Get<std::string>(event.parameters, "adjust_event_name"));
        return names;
    }
    // The default of -1 tells a key that was never stored from a stored 0.
    static int Stored(const char* key) { return Engine::PreferenceStore::Instance()->GetInt(key, -1); }

    AdjustConversionEventsBehaviour* conversions = nullptr;
};

TEST_F(AdjustConversionCountersTest,
       SuccessfulInterstitialsAndRewardedAdsWithTheirRewardReachTheirMilestones) {
    StartWithConversions();
    // The first value is the count to reach and the third the event token. With milestones at 1
    // and 3, the second counted interstitial must send nothing.
    conversions->InterstitialsSeen = {{1, "", "fs1", ""}, {3, "", "fs3", ""}};
    conversions->RewardedsSeen = {{1, "", "rv1", ""}};

    EXPECT_EQ(Show(AD_TYPE::INTERSTITIAL, Outcome::Shown), AD_STATUS::SUCCESS);
    EXPECT_EQ(Show(AD_TYPE::INTERSTITIAL, Outcome::Fail), AD_STATUS::FAILURE_RETRYABLE);
    EXPECT_EQ(Show(AD_TYPE::INTERSTITIAL, Outcome::Shown), AD_STATUS::SUCCESS);
    EXPECT_EQ(Show(AD_TYPE::REWARDED, Outcome::Shown), AD_STATUS::SUCCESS);  // closed before the reward
    // Three interstitials were requested, but the failed one does not count, so the total is 2.
    EXPECT_EQ(conversions->InterstitialSeen(), 2);
    EXPECT_EQ(conversions->RewardedSeen(), 0) << "a rewarded ad without its reward does not count";
    // Closing without the reward must not even create the key.
    EXPECT_FALSE(
        Engine::PreferenceStore::Instance()->HasKey(AdjustConversionEventsBehaviour::REWARDED_SEEN_KEY));

    EXPECT_EQ(Show(AD_TYPE::REWARDED, Outcome::Reward), AD_STATUS::SUCCESS_REWARD);
    EXPECT_EQ(Show(AD_TYPE::INTERSTITIAL, Outcome::Shown), AD_STATUS::SUCCESS);
    EXPECT_EQ(Stored(AdjustConversionEventsBehaviour::INTERSTITIAL_SEEN_KEY), 3);
    EXPECT_EQ(Stored(AdjustConversionEventsBehaviour::REWARDED_SEEN_KEY), 1);
    // The order follows the displays: fs1 at the first interstitial, rv1 at the rewarded ad with
    // its reward, fs3 at the third counted interstitial.
    EXPECT_EQ(TrackedTokens(), (std::vector<std::string>{"fs1", "rv1", "fs3"}));
    EXPECT_EQ(SentNames(), (std::vector<std::string>{"1 FS seen", "1 RV seen", "3 FS seen"}));
    for (const auto& event : Events("sent adjust conversion event")) EXPECT_EQ(event.value, 1);
    EXPECT_TRUE(HasLine("Send event $FS seen with threshold 3 with key $fs3"));
    EXPECT_TRUE(HasLine("Send event $RV seen with threshold 1 with key $rv1"));
}

TEST_F(AdjustConversionCountersTest, WithoutMilestonesNothingIsCountedAndLaterOnesGoOnFromTheStoredCount) {
    // Stored before the services start, so the behaviour begins at 4 as it would after an earlier
    // run.
    Engine::PreferenceStore::Instance()->SetInt(AdjustConversionEventsBehaviour::INTERSTITIAL_SEEN_KEY, 4);
    StartWithConversions();
    EXPECT_EQ(conversions->InterstitialSeen(), 4);

    EXPECT_EQ(Show(AD_TYPE::INTERSTITIAL, Outcome::Shown), AD_STATUS::SUCCESS);
    EXPECT_EQ(conversions->InterstitialSeen(), 4) << "an empty table counts nothing";
    EXPECT_EQ(Stored(AdjustConversionEventsBehaviour::INTERSTITIAL_SEEN_KEY), 4);

    // The count goes on from 4: the next display makes 5 and sends fs5, the one after makes 6,
    // which is stored but sends nothing for lack of a token.
    conversions->InterstitialsSeen = {{5, "", "fs5", ""}, {6, "", "", ""}};
    EXPECT_EQ(Show(AD_TYPE::INTERSTITIAL, Outcome::Shown), AD_STATUS::SUCCESS);
    EXPECT_EQ(Show(AD_TYPE::INTERSTITIAL, Outcome::Shown), AD_STATUS::SUCCESS);  // no token: silent
    EXPECT_EQ(Stored(AdjustConversionEventsBehaviour::INTERSTITIAL_SEEN_KEY), 6);
    EXPECT_EQ(TrackedTokens(), std::vector<std::string>{"fs5"});
    EXPECT_EQ(SentNames(), std::vector<std::string>{"5 FS seen"});

    // A reset stops the listening.
    conversions->ResetService();
    EXPECT_FALSE(conversions->IsListeningToAds());
    EXPECT_EQ(Show(AD_TYPE::INTERSTITIAL, Outcome::Shown), AD_STATUS::SUCCESS);
    // The reset clears the count in memory and leaves the stored 6; the display after it changes
    // neither.
    EXPECT_EQ(conversions->InterstitialSeen(), 0);
    EXPECT_EQ(Stored(AdjustConversionEventsBehaviour::INTERSTITIAL_SEEN_KEY), 6);
}

}  // namespace
}  // namespace AdsTests
