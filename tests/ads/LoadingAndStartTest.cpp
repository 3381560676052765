/*
 * Covers the start of the ads service and the loading of ads: the retry loop, loads on demand with
 * their overlay, failed and slow starts, stored consent, the splash wait and the banner's life. A
 * test scripts the provider's answers and delays, starts the service, and compares the returned
 * status with the analytics events and the provider's call counts. Tests that run a table of cases
 * restart the engine for each one, ending the round with Shutdown and ClearStatics so that no
 * state reaches the next. The registry's status and the service's own IsInitialized are separate
 * answers and can differ.
 */
#include "ads/mechanisms/BannerTypeMechanism.h"
#include "ads/mechanisms/InterstitialTypeMechanism.h"
#include "ads/mechanisms/RewardedTypeMechanism.h"
#include "playerdata/store/DataCacheLocal.h"
#include "tests/ads/AdsFixture.h"

namespace AdsTests {
namespace {

using Outcome = ScriptedAdsProvider::Outcome;
using Zarvex::Services::ServiceStatus;

// A script whose types have no ad unit id, so nothing loads at start.
ScriptedAdsProvider::Script WithoutStartupLoads() {
    ScriptedAdsProvider::Script script;
    // The reference binding matters, since a copy would leave the script unchanged. The flag holds
    // back just the start-up loads; the tests below still load these types on request.
    for (auto& [type, typeScript] : script.types) typeScript.idSet = false;
    return script;
}

class LoadingAndStartTest : public AdsFixture {
protected:
    // The registry's view of the service, which can be SUCCESS while the service itself is not
    // initialized, as the faulted start below shows.
    ServiceStatus Status() { return registry->GetServiceStatus<AdsManager>(); }
};

TEST_F(LoadingAndStartTest, TheLoadingLoopBacksOffExponentiallyUntilAnAdIsReady) {
    auto script = WithoutStartupLoads();
    // Each pair is the load's answer and its delay in milliseconds. Four failures followed by a
    // success make the loop go through all four waits.
    script.types[AD_TYPE::REWARDED].loads = {{false, 0}, {false, 0}, {false, 0}, {false, 0}, {true, 0}};
    StartAndSettle(script);
    Hub()->events.clear();
    auto load = Ads()->RewardedMechanism()->LoadAd();
    RunFor(10.0);
    ASSERT_TRUE(load.IsCompleted());
    EXPECT_EQ(load.Result(), AD_STATUS::SUCCESS);
    EXPECT_TRUE(Ads()->IsAdReady(AD_TYPE::REWARDED));

    auto retries = Events("retry load rewarded");
    // The first attempt sends this event too, with index 0, so five attempts give five events and
    // not four.
    ASSERT_EQ(retries.size(), 5u);
    // Each attempt adds the 100 ms readiness check to the waits of 0.5, 1, 2 and 4 s.
    const float expectedStart[] = {0.0f, 0.6f, 1.7f, 3.8f, 7.9f};
    const std::string loopId = Get<std::string>(retries[0].parameters, "funnel_id");
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(Get<int>(retries[i].parameters, "index"), i);
        EXPECT_EQ(Get<std::string>(retries[i].parameters, "funnel_id"), loopId) << "one loop id";
        EXPECT_NEAR(Get<float>(retries[i].parameters, "duration"), expectedStart[i], 0.05f) << i;
    }
    EXPECT_EQ(Count("start load rewarded"), 1);
    EXPECT_EQ(Count("failed load rewarded"), 4);
    auto success = Events("success load rewarded");
    ASSERT_EQ(success.size(), 1u);
    // The retry number counts from zero, so success on the fifth attempt reports 4.
    EXPECT_EQ(Get<int>(success[0].parameters, "retry"), 4);
    EXPECT_FALSE(Get<bool>(success[0].parameters, "timed_out"));
    EXPECT_FALSE(Get<bool>(success[0].parameters, "load_status_discrepancy"));
    // The response time covers the whole loop, not just the last load: 7.9 s plus the final 0.1 s
    // readiness check, in milliseconds.
    EXPECT_NEAR(Get<int>(success[0].parameters, "response time"), 8000, 60);
}

TEST_F(LoadingAndStartTest, ASuccessfulLoadWithoutReadinessIsADiscrepancyAndRetried) {
    auto script = WithoutStartupLoads();
    // The load will report success while the provider keeps saying that no ad is ready.
    script.types[AD_TYPE::INTERSTITIAL].readyAfterSuccess = false;
    script.types[AD_TYPE::INTERSTITIAL].loads = {{true, 0}};
    StartAndSettle(script);
    (void)Ads()->InterstitialMechanism()->LoadAd();
    // The first readiness check ends at about 0.1 s and the next attempt starts at about 0.6 s, so
    // exactly one failure is on record here.
    RunFor(0.3);
    auto failed = Events("failed load interstitial");
    ASSERT_EQ(failed.size(), 1u);
    EXPECT_TRUE(Get<bool>(failed[0].parameters, "load_status_discrepancy"));
    // The status stays what the load answered; the discrepancy flag is what tells this failure
    // from a load that really failed.
    EXPECT_EQ(Get<std::string>(failed[0].parameters, "status"), "SUCCESS");
    RunFor(1.0);
    EXPECT_GE(Provider()->LoadCalls(AD_TYPE::INTERSTITIAL), 2);
}

TEST_F(LoadingAndStartTest, LoadBeforeDisplayWaitsWholeSecondsOfTheLimitOrNotAtAll) {
    struct Case {
        std::string config;
        bool network;
        double answeredAfter;
        std::string error;
        std::string event;
    };
    // The scripted load takes 5 s, longer than any limit here. A limit of 2.9 waits just 2 s
    // because whole seconds are used. Without a network or with a limit of 0 there is no wait at
    // all, and the request reports "not ready" instead of a failed load.
    const Case cases[] = {
        {"", true, 3.0, "Timed Out", "failed load before display rewarded"},
        {R"("loadingScreenMaxTime": 2.9)", true, 2.0, "Timed Out", "failed load before display rewarded"},
        {"", false, 0.0, "Not Loaded and won't load", "not ready display rewarded"},
        {R"("loadingScreenMaxTime": 0)", true, 0.0, "Not Loaded and won't load",
         "not ready display rewarded"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.config + (c.network ? " network" : " no network"));
        WriteConfig(c.config);
        networkUp = c.network;
        auto script = WithoutStartupLoads();
        script.types[AD_TYPE::REWARDED].defaultLoad = {true, 5000};
        StartAndSettle(script);
        Hub()->events.clear();
        double start = Now();
        auto status =
            Ads()->ShowRewarded("ChestRoomMoreKeys", [] { FAIL() << "no reward without a display"; });
        double answeredAt = -1;
        Engine::EngineLoop::RunFramesUntil([&] { return status.IsCompleted(); }, 1000);
        answeredAt = Now() - start;
        ASSERT_TRUE(status.IsCompleted());
        EXPECT_EQ(status.Result(), AD_STATUS::FAILURE_RETRYABLE);
        EXPECT_NEAR(answeredAt, c.answeredAfter, 0.1);
        auto events = Events(c.event);
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(Get<std::string>(events[0].parameters, "error"), c.error);
        EXPECT_EQ(Provider()->DisplayCalls(AD_TYPE::REWARDED), 0);
        EXPECT_GE(Provider()->LoadCalls(AD_TYPE::REWARDED), 1) << "the load goes on in the background";
        Engine::EngineLoop::Shutdown();
        ClearStatics();
    }
}

TEST_F(LoadingAndStartTest, TheLoadingOverlayCoversOnlyTheLoadOnDemand) {
    auto script = WithoutStartupLoads();
    script.types[AD_TYPE::REWARDED].defaultLoad = {true, 1000};
    StartAndSettle(script);
    auto* rewarded = Ads()->RewardedMechanism();
    auto status = Ads()->ShowRewarded("FreeSkin", [] {});
    Frames(2);
    // The overlay is already there two frames after the request, while the 1 s load is still
    // running.
    ASSERT_NE(rewarded->LoadingScreenInstance(), nullptr);
    EXPECT_EQ(rewarded->LoadingScreenInstance()->name(), "AdsLoadingScreen");
    // Long enough for the 1 s load and the readiness check after it. By then the overlay must be
    // gone, although the request itself may still be running.
    RunFor(1.3);
    EXPECT_EQ(rewarded->LoadingScreenInstance(), nullptr);
    Engine::EngineLoop::RunFramesUntil([&] { return status.IsCompleted(); }, 100);
    EXPECT_EQ(status.Result(), AD_STATUS::SUCCESS_REWARD);
    EXPECT_EQ(Count("success load before display rewarded"), 1);
}

TEST_F(LoadingAndStartTest, AFaultedDisplayAnswersFailureRetryable) {
    // With both timers at zero the pacing rule can't refuse the request, so it gets as far as the
    // faulting display.
    WriteConfig(R"("timeBeforeFirstAd": 0, "timeBetweenAds": 0)");
    ScriptedAdsProvider::Script script;
    script.types[AD_TYPE::INTERSTITIAL].outcome = Outcome::Fault;
    StartAndSettle(script);
    auto status = Ads()->ShowInterstitial("endgame");
    Engine::EngineLoop::RunFramesUntil([&] { return status.IsCompleted(); }, 100);
    ASSERT_TRUE(status.IsCompleted());
    // The provider's exception does not reach the caller: it ends up in the log and as a failed
    // display event, and the request still answers.
    EXPECT_EQ(status.Result(), AD_STATUS::FAILURE_RETRYABLE);
    EXPECT_EQ(Count("failed display interstitial"), 1);
    EXPECT_TRUE(HasLine("the scripted SDK crashed while showing"));
}

TEST_F(LoadingAndStartTest, AConfigurationWithoutAnOverlayTemplateRefusesToStart) {
    // Each configuration names just one of the two overlays, and the expected line complains about
    // the other.
    const std::pair<std::string, std::string> cases[] = {
        {R"({"rewardWaitingScreenTemplate": {"template": "Ads/RewardWaitingScreen"}})",
         "ADS CONFIG : NO TEMPLATE HAS BEEN FOUND FOR THE LOADING SCREEN"},
        {R"({"loadingScreenTemplate": {"template": "Ads/LoadingScreen"}})",
         "ADS CONFIG : NO TEMPLATE HAS BEEN FOUND FOR THE REWARD WAITING SCREEN"},
    };
    for (const auto& [config, line] : cases) {
        SCOPED_TRACE(line);
        WriteAsset("Ads/AdsConfig", config);
        Start();
        Frames(5);
        EXPECT_EQ(Status(), ServiceStatus::FAILURE);
        EXPECT_TRUE(HasLine(line));
        EXPECT_TRUE(HasLine("[AdsManager.Init] The configuration is not correctly setup"));
        auto* ads = Ads();
        ASSERT_NE(ads, nullptr);
        // After a refused start the mechanisms are null, so code that reaches for them directly
        // has to check. The service's own Show methods still answer, as the request below proves.
        EXPECT_EQ(ads->RewardedMechanism(), nullptr);
        EXPECT_EQ(Provider(), nullptr) << "no provider is created";
        auto status = ads->ShowRewarded("DailyRetry", [] {});
        Frames(2);
        ASSERT_TRUE(status.IsCompleted());
        EXPECT_EQ(status.Result(), AD_STATUS::FAILURE_RETRYABLE);
        Engine::EngineLoop::Shutdown();
        ClearStatics();
        // Emptying the log here keeps the lines of this case from satisfying the HasLine checks of
        // the next.
        log.Take();
    }
}

TEST_F(LoadingAndStartTest, AProviderThatAnswersNoLeavesTheServiceDownAndRefusing) {
    ScriptedAdsProvider::Script script;
    script.initAnswer = false;
    StartAndSettle(script);
    EXPECT_EQ(Status(), ServiceStatus::FAILURE);
    EXPECT_FALSE(Ads()->IsInitialized());
    auto init = Events("initialize ad provider");
    // An attempt to start the provider sends a pair of events, START and then the outcome.
    ASSERT_EQ(init.size(), 2u);
    EXPECT_EQ(Get<std::string>(init[0].parameters, "state"), "START");
    EXPECT_EQ(Get<std::string>(init[1].parameters, "state"), "FAILED");
    EXPECT_EQ(Get<std::string>(init[1].parameters, "provider name"), "Scripted");
    for (AD_TYPE type : {AD_TYPE::REWARDED, AD_TYPE::INTERSTITIAL, AD_TYPE::BANNER})
        EXPECT_EQ(Provider()->LoadCalls(type), 0);
    auto status = Ads()->ShowBanner("");
    // The answer may be there at once or take a frame or two: the comma expression runs two frames
    // only if the first check fails, then looks again.
    ASSERT_TRUE(status.IsCompleted() || (Frames(2), status.IsCompleted()));
    EXPECT_EQ(status.Result(), AD_STATUS::FAILURE_RETRYABLE);
    // A refused request still reports that it was made; it is the later "should display" step that
    // is missing.
    EXPECT_EQ(Count("request display banner"), 1);
    EXPECT_EQ(Count("should display banner"), 0);
    EXPECT_EQ(Provider()->LastConsent(), false) << "no stored monetisation consent";
}

TEST_F(LoadingAndStartTest, TheStoredMonetisationConsentReachesTheProvider) {
    // Stored answer for "in_app_monetisation" (none: never answered) -> consent passed on.
    const std::pair<int, bool> cases[] = {{-1, false}, {0, false}, {1, true}, {2, true}};
    for (auto [answer, consent] : cases) {
        SCOPED_TRACE(answer);
        // Case -1 means no stored answer at all, so nothing is written to the preferences.
        if (answer >= 0) {
            std::map<std::string, std::int32_t> answers{{"in_app_monetisation", answer}};
            // The answers are serialised with the cache's own function, so the stored text has the
            // form the cache uses.
            Engine::PreferenceStore::Instance()->SetString(
                "consent_key_cache", Zarvex::DataCacheNS::DataCacheLocal::SerializeDictionary(answers));
        }
        StartAndSettle();
        EXPECT_EQ(Provider()->LastConsent(), consent);
        Engine::EngineLoop::Shutdown();
        ClearStatics();
    }
}

TEST_F(LoadingAndStartTest, AFaultedProviderStartStillAnswersTheRegistryAndALaterInitIsNotStuck) {
    ScriptedAdsProvider::Script faulty;
    faulty.initFaults = true;
    StartAndSettle(faulty);
    // The registry counts the faulted start as finished, so its SUCCESS does not mean that ads
    // work. IsInitialized and the refused request below give the real state.
    EXPECT_EQ(Status(), ServiceStatus::SUCCESS) << "the registry stops waiting and hands the service out";
    EXPECT_FALSE(Ads()->IsInitialized());
    EXPECT_TRUE(HasLine("the scripted SDK crashed while starting"));
    auto refused = Ads()->ShowRewarded("DailyRetry", [] {});
    Frames(2);
    EXPECT_EQ(refused.Result(), AD_STATUS::FAILURE_RETRYABLE);

    // The default script replaces the faulty one before Init runs again, so this time the provider
    // can start.
    ScriptedAdsProvider::SetNextScript({});
    // Init returns at once and the work goes on over the next frames. Once the service is up, a
    // further call answers SUCCESS.
    EXPECT_EQ(Ads()->Init(), ServiceStatus::IN_PROGRESS);
    Frames(30);
    EXPECT_TRUE(Ads()->IsInitialized());
    EXPECT_EQ(Ads()->Init(), ServiceStatus::SUCCESS);
}

TEST_F(LoadingAndStartTest, ASecondInitWhileStartingAnswersInProgress) {
    ScriptedAdsProvider::Script slow;
    slow.initDelayMs = 1000;
    Start(slow);
    // Two frames are far less than the 1 s start-up delay, so the second Init is bound to meet the
    // first one still running.
    Frames(2);
    EXPECT_EQ(Ads()->Init(), ServiceStatus::IN_PROGRESS);
    RunFor(1.2);
    EXPECT_EQ(Status(), ServiceStatus::SUCCESS);
    EXPECT_EQ(Ads()->Init(), ServiceStatus::SUCCESS);
}

TEST_F(LoadingAndStartTest, TheStartWaitsForTheStartupLoadsAtMostTheSplashTimeout) {
    struct Case {
        std::string config;
        int loadMs;
        double readyAfter;
    };
    // Without a timeout the start ignores the loads and is ready at once. With 2.5 s allowed, a
    // load of 0.8 s plus the 0.1 s readiness check ends at 0.9, whereas a load of 5 s is cut off
    // at 2.5.
    const Case cases[] = {
        {"", 800, 0.0},
        {R"("splashScreenAdsLoadingTimeout": 2.5)", 800, 0.9},
        {R"("splashScreenAdsLoadingTimeout": 2.5)", 5000, 2.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.config + " " + std::to_string(c.loadMs));
        WriteConfig(c.config);
        ScriptedAdsProvider::Script script;
        for (auto& [type, typeScript] : script.types) typeScript.defaultLoad = {true, c.loadMs};
        // Start is used here and not StartAndSettle, because settling would let time pass before
        // the measurement begins.
        Start(script);
        double start = Now();
        ASSERT_TRUE(
            Engine::EngineLoop::RunFramesUntil([&] { return Status() == ServiceStatus::SUCCESS; }, 1000));
        EXPECT_NEAR(Now() - start, c.readyAfter, 0.1);
        for (AD_TYPE type : {AD_TYPE::REWARDED, AD_TYPE::INTERSTITIAL, AD_TYPE::BANNER})
            EXPECT_EQ(Provider()->LoadCalls(type), 1) << "every type with a unit id loads at start";
        Engine::EngineLoop::Shutdown();
        ClearStatics();
    }
}

TEST_F(LoadingAndStartTest, TheBannerStaysLoadedBetweenShowsAndHidesWithoutAFunnel) {
    StartAndSettle();
    Hub()->events.clear();
    std::vector<std::string> started;
    int closed = 0;
    AdsManager::OnBannerStarted().Subscribe(
        [&](const std::string& location) { started.push_back(location); });
    AdsManager::OnBannerClosed().Subscribe([&](const Zarvex::Ads::AdResponse& response) {
        ++closed;
        EXPECT_EQ(response.status, AD_STATUS::FAILURE_DEFINITE) << "the provider's hide response";
    });
    auto first = Ads()->ShowBanner("");
    Frames(3);
    EXPECT_EQ(first.Result(), AD_STATUS::SUCCESS);
    // Forty idle seconds must not cost the banner its load: the second show finds it ready, and
    // the provider's load count stays at one.
    RunFor(40.0);
    auto second = Ads()->ShowBanner("raceEnd");
    Frames(3);
    EXPECT_EQ(second.Result(), AD_STATUS::SUCCESS);
    EXPECT_EQ(Count("ready display banner"), 2);
    EXPECT_EQ(Count("start load before display banner"), 0);
    EXPECT_EQ(Count("request display banner"), 2);
    EXPECT_EQ(Provider()->LoadCalls(AD_TYPE::BANNER), 1) << "only the start-up load";
    // Subscribers get the location as it was passed, including the empty one.
    EXPECT_EQ(started, (std::vector<std::string>{"", "raceEnd"}));
    EXPECT_EQ(Zarvex::Ads::AdsEvents::AdCounts().at(AD_TYPE::BANNER), 2);

    Provider()->Type(AD_TYPE::BANNER).hideStatus = AD_STATUS::FAILURE_DEFINITE;
    // The count is taken right before the hide, so the comparison below concerns the hide alone.
    auto sent = Hub()->events.size();
    auto hidden = Ads()->HideBanner();
    ASSERT_TRUE(hidden.IsCompleted());
    EXPECT_EQ(hidden.Result().status, AD_STATUS::FAILURE_DEFINITE);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(Hub()->events.size(), sent) << "hiding sends no funnel event";
    // Asking about this type throws instead of answering false, so a caller must not pass it to
    // test whether it is supported.
    EXPECT_THROW(Ads()->IsAdReady(AD_TYPE::CROSS_PROMO), std::out_of_range);
    EXPECT_THROW(Ads()->CanDisplay(AD_TYPE::CROSS_PROMO), std::out_of_range);
}

}  // namespace
}  // namespace AdsTests
