/*
 * Checks how conversion values are raised, stored and reported, both where the platform ignores
 * them and where it takes them. For the second case a derived manager swaps in a platform
 * attribution that records each request and gives scripted answers. Two controllers feed the
 * manager: one adds up ad revenue against thresholds, the other counts finished ads and walks a
 * decision tree. A test writes the controller asset, launches, triggers revenue or ad results,
 * calls Deliver, and then compares the requests, the stored preferences and the reported events.
 * The fake's static records outlive a launch, so tests that launch twice have to clear them where
 * it matters.
 */
#include <functional>
#include <memory>
#include <thread>
#include <utility>

#include "analytics/attribution/AttributionManager.h"
#include "analytics/attribution/DecisionTreeController.h"
#include "analytics/attribution/LtvCvController.h"
#include "engine/core/Tasks.h"
#include "engine/reflection/TypeBuilder.h"
#include "platform/mediation/MediationSdk.h"
#include "tests/analytics/AnalyticsFixture.h"
#include "tests/analytics/AttributionTreeFile.h"

namespace {

using Zarvex::Attribution::AttributionManager;
using Zarvex::Attribution::CoarseConversionValue;
using Zarvex::Attribution::ConfigFile;
using Zarvex::Attribution::DecisionTreeController;
using Zarvex::Attribution::LtvCvController;
using Zarvex::Services::ServiceStatus;

// The platform attribution of a platform that takes conversion values. It answers what
// `answer` gives (by default the value asked) and keeps what it was asked.
class AffectedAttribution : public Zarvex::Attribution::INativeAttribution {
public:
    // This answer is what sets the fake apart from the attribution the plain manager gets here,
    // which answers false and leaves the service idle.
    bool IsAffected() const override { return true; }
    void Init() override { ++inits; }
    Engine::Task<int> SetConversionValue(int value, CoarseConversionValue coarse) override {
        // The request is noted before the answer is worked out, so refused values show up in the
        // list too. The returned task is already complete.
        asked.emplace_back(value, coarse);
        return Engine::Tasks::FromResult(answer ? answer(value) : value);
    }
    Engine::Task<int> SetConversionValue(int value) override {
        return SetConversionValue(value, CoarseConversionValue::Low);
    }

    // Static because the manager creates the instance itself and the tests have no hand on it.
    // SetUp resets all three; EndRun does not.
    static inline std::function<int(int)> answer;
    static inline std::vector<std::pair<int, CoarseConversionValue>> asked;
    static inline int inits = 0;
};

// The service as it would run on such a platform.
class AffectedAttributionManager : public AttributionManager {
public:
    static constexpr const char* TypeName = "Tests.AffectedAttributionManager";

protected:
    // The only change from the real service: everything else under test is the manager's own code.
    std::shared_ptr<Zarvex::Attribution::INativeAttribution> CreateNativeAttribution() override {
        return std::make_shared<AffectedAttribution>();
    }
};

// Thresholds 0.01, 0.05, 0.1, ... (15 of them).
constexpr const char* LtvController = R"({"type": "Zarvex.Attribution.LtvCvController", "version": "ltv-7",
    "_adLtvBuckets": [0.01, 0.05, 0.1, 0.2, 0.3, 0.5, 0.75, 1, 1.5, 2, 3, 5, 7.5, 10, 20]})";

using Tests::AttributionTreeFile;

class AttributionManagerTest : public AnalyticsFixture {
protected:
    void SetUp() override {
        AnalyticsFixture::SetUp();
        auto& types = Engine::TypeRegistry::Main();
        // The type registry is shared by the whole process, so the type is added by the first test
        // that runs and found by the later ones.
        if (!types.Find(AffectedAttributionManager::TypeName))
            types.Class<AffectedAttributionManager>(AffectedAttributionManager::TypeName)
                .Base<AttributionManager>()
                .Implements<Zarvex::Services::IService>()
                .Implements<Zarvex::Services::IServiceAwaited>()
                .Implements<Zarvex::Services::IServiceWithDependencies>();
        AffectedAttribution::answer = nullptr;
        AffectedAttribution::asked.clear();
        AffectedAttribution::inits = 0;
    }

    static std::vector<std::string> WithService(const std::string& name) {
        auto services = HubServices();
        services.push_back(name);
        return services;
    }
    // The settings asset naming the controller file written beside it.
    void UseController(const std::string& controllerJson) {
        // Must be called before the launch, which loads these assets. The path "Tests/Controller"
        // is the file written below, without its extension.
        WriteOverlay("AttributionManager/AttributionManagerSettings.json",
                     R"({"ConversionControllerSO": {"asset": "Tests/Controller"}, "debug": false})");
        WriteOverlay("Tests/Controller.json", controllerJson);
    }
    bool LaunchAffected(Clock::time_point utc = T0) {
        StartRun(WithService(AffectedAttributionManager::TypeName), utc);
        return StartServices();
    }
    // Looked up by the derived type, since that is the one registered, and handed on as the base
    // that the tests work with.
    AttributionManager* Manager() { return Service<AffectedAttributionManager>(); }

    // The list is a snapshot: call it again after each Deliver to see newer events.
    std::vector<const Record*> Updates() {
        std::vector<const Record*> found;
        for (const auto* event : Recorder()->Events())
            if (event->Key == "conversion_value_update") found.push_back(event);
        return found;
    }
    static std::vector<std::string> AttributionKeys() {
        return {AttributionManager::LAST_VALUE_KEY,
                LtvCvController::AD_LTV_KEY,
                LtvCvController::FIRST_INSTALL_KEY,
                DecisionTreeController::FIRST_INSTALL_KEY,
                DecisionTreeController::COUNT_INTERSTITIAL_KEY,
                DecisionTreeController::COUNT_REWARDED_KEY};
    }
    // The callback lists are shared and may already have subscribers, so tests compare with a
    // count taken before the launch instead of expecting a fixed number.
    static int RevenueSubscribers() {
        return Platform::MediationSdk::Interstitial().OnRevenuePaid.Count() +
               Platform::MediationSdk::Rewarded().OnRevenuePaid.Count() +
               Platform::MediationSdk::Banner().OnRevenuePaid.Count() +
               Platform::MediationSdk::MRec().OnRevenuePaid.Count();
    }
    // One revenue callback from a thread of its own, as the SDK's callback thread sends it.
    static void PayFromSdkThread(Platform::MediationSdk::FormatCallbacks& format, double revenue) {
        // The thread is joined before returning, so payments arrive one after another in the order
        // written, and the captured references stay valid. What the payment leads to still needs
        // frames, so callers run Deliver before checking.
        Platform::MediationAdInfo info;
        info.adUnitIdentifier = "unit";
        info.revenue = revenue;
        std::thread sdk([&] { format.OnRevenuePaid.Raise("unit", info); });
        sdk.join();
    }
};

TEST_F(AttributionManagerTest, OnThisPlatformTheServiceSucceedsIdleAndWritesNothing) {
    const int subscribersBefore = RevenueSubscribers();
    ASSERT_TRUE(Launch(WithService("Zarvex.Attribution.AttributionManager")));
    auto* manager = Service<AttributionManager>();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(registry->GetServiceStatus<AttributionManager>(), ServiceStatus::SUCCESS);
    EXPECT_EQ(manager->GetConversionValue(), 0);
    ASSERT_NE(manager->NativeAttribution(), nullptr);
    EXPECT_FALSE(manager->NativeAttribution()->IsAffected());
    EXPECT_EQ(manager->ConversionValueController(), nullptr) << "no controller is started";
    EXPECT_EQ(RevenueSubscribers(), subscribersBefore);

    // Nothing rises on this platform, whatever is asked.
    auto raise = manager->SetConversionValue(12, CoarseConversionValue::High);
    // The request still completes, so a caller that awaits it is not left hanging, but the value
    // stays 0 and no preference or event is written.
    ASSERT_TRUE(Deliver());
    EXPECT_TRUE(raise.IsCompleted());
    EXPECT_EQ(manager->GetConversionValue(), 0);
    for (const auto& key : AttributionKeys()) EXPECT_FALSE(Prefs().HasKey(key)) << key;
    EXPECT_TRUE(Updates().empty());
    // The idle service leaves no line in the log that even mentions its name.
    EXPECT_EQ(CountLines("AttributionManager"), 0);
}

TEST_F(AttributionManagerTest, FailedChecksAnswerFailureWithTheirLinesAndAMissingHubOnlyItsLine) {
    const std::string noHub = "AnalyticsCenter is null! No analytics events will be sent for this session.";
    struct Case {
        const char* what;
        std::vector<std::string> services;
        const char* settingsJson;  // null: the shipped asset
        ServiceStatus expected;
        std::vector<std::string> lines;
    };
    // The cases show the order of the checks. Broken settings fail although all services are
    // present. The second case lacks both store and hub but reports only the store, so that check
    // ends the start before the hub is looked at. A missing hub alone leaves the service running.
    const std::vector<Case> cases = {
        {"broken settings",
         WithService("Zarvex.Attribution.AttributionManager"),
         "{ not json",
         ServiceStatus::FAILURE,
         {"Could not find settings for the AttributionManager. Please run once in Editor mode to generate "
          "them in "
          "your Resources folder.",
          "Init failed. AttributionManagerSettings is null!"}},
        {"no local store",
         {"Zarvex.Logging.ZarLogger", "Zarvex.Executor.MainThreadExecutor",
          "Zarvex.Attribution.AttributionManager"},
         nullptr,
         ServiceStatus::FAILURE,
         {"Init failed. DataCacheLocal is null!"}},
        {"no hub",
         {"Zarvex.Logging.ZarLogger", "Zarvex.Executor.MainThreadExecutor",
          "Zarvex.DataCacheNS.DataCacheLocal", "Zarvex.Attribution.AttributionManager"},
         nullptr,
         ServiceStatus::SUCCESS,
         {noHub}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Empties the log so that the counts below belong to this case alone.
        log.Take();
        if (c.settingsJson)
            WriteOverlay("AttributionManager/AttributionManagerSettings.json", c.settingsJson);
        // Holds for the failing cases as well: the registry finishes its start even when this
        // service answers FAILURE.
        ASSERT_TRUE(Launch(c.services));
        EXPECT_EQ(registry->GetServiceStatus<AttributionManager>(), c.expected);
        for (const auto& line : c.lines) EXPECT_EQ(CountLines(line), 1) << line;
        if (c.expected == ServiceStatus::FAILURE) {
            EXPECT_EQ(CountLines(noHub), 0);
        }
        EndRun();
        // Both steps are needed before the next case: the file would override the shipped settings
        // again, and the cache could still serve the broken ones.
        std::filesystem::remove(OverlayFolder() / "AttributionManager/AttributionManagerSettings.json");
        Engine::Resources::ClearCache();
    }

    log.Take();
    // Built directly instead of by the registry, and after the last launch has ended, so it has no
    // services manager to ask.
    AttributionManager alone;
    EXPECT_EQ(alone.Init(), ServiceStatus::FAILURE);
    EXPECT_EQ(CountLines("Init failed. ServicesManager is null!"), 1);
}

TEST_F(AttributionManagerTest, AnAffectedValueOnlyRisesIsStoredAndIsReportedOncePerChange) {
    UseController(LtvController);
    ASSERT_TRUE(LaunchAffected());
    auto* manager = Manager();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(AffectedAttribution::inits, 1);
    // The controller's start asks for the stored value (none yet: 0) graded Low.
    ASSERT_TRUE(Deliver());
    ASSERT_EQ(AffectedAttribution::asked.size(), 1u);
    EXPECT_EQ(AffectedAttribution::asked[0], std::make_pair(0, CoarseConversionValue::Low));
    EXPECT_EQ(manager->GetConversionValue(), 0);

    // The task is handed on rather than awaited, so the five calls below follow each other without
    // a frame in between.
    auto raise = [&](int value, CoarseConversionValue coarse) {
        Zarvex::Tasks::TasksExtensions::HandleBackgroundException(manager->SetConversionValue(value, coarse));
    };
    raise(3, CoarseConversionValue::Medium);
    raise(2, CoarseConversionValue::High);    // lower: not even asked
    raise(3, CoarseConversionValue::Medium);  // the same: not asked again
    AffectedAttribution::answer = [](int) { return -1; };
    raise(5, CoarseConversionValue::Medium);  // refused
    AffectedAttribution::answer = [](int) { return 3; };
    raise(7, CoarseConversionValue::Medium);  // the platform keeps the current one
    ASSERT_TRUE(Deliver());

    std::vector<int> askedValues;
    for (const auto& [value, coarse] : AffectedAttribution::asked) askedValues.push_back(value);
    // From 0, the 3 is asked and granted, 2 and the second 3 are dropped before reaching the
    // platform, 5 is asked and refused with -1, and 7 is asked but answered with 3. The requests
    // are therefore 0, 3, 5 and 7, while the value ends at 3.
    EXPECT_EQ(askedValues, (std::vector<int>{0, 3, 5, 7}));
    EXPECT_EQ(manager->GetConversionValue(), 3);
    EXPECT_EQ(Prefs().GetInt(AttributionManager::LAST_VALUE_KEY), 3);

    const auto updates = Updates();
    // Reports follow changes of the value, not requests: the refused 5 and the 7 answered with 3
    // add none.
    ASSERT_EQ(updates.size(), 2u) << "0 at start, then 3";
    EXPECT_EQ(updates[1]->EventValue, 1);
    EXPECT_EQ(Text(*updates[1], "conversion_value"), "3");
    EXPECT_EQ(Text(*updates[1], "coarse"), "Medium");
    EXPECT_EQ(Text(*updates[1], "formula"), "fixed bucket");
    EXPECT_EQ(Text(*updates[1], "version"), "ltv-7");
    std::vector<std::string> properties;
    // The short fragment "conv" picks up all three property names counted below. Each is expected
    // twice, once for the 0 at the start and once for the 3.
    for (const auto* property : Recorder()->Properties())
        if (property->Key.find("conv") != std::string::npos) properties.push_back(property->Key);
    EXPECT_EQ(std::count(properties.begin(), properties.end(), "conversion_value"), 2);
    EXPECT_EQ(std::count(properties.begin(), properties.end(), "coarse_conversion_value"), 2);
    EXPECT_EQ(std::count(properties.begin(), properties.end(), "conv_value_formula"), 2);

    // The next start goes on from the stored value: nothing new to report.
    EndRun();
    // The scripted answer is static and would otherwise keep replying 3 in the second launch.
    AffectedAttribution::answer = nullptr;
    ASSERT_TRUE(LaunchAffected(T0 + std::chrono::hours(1)));
    ASSERT_TRUE(Deliver());
    EXPECT_EQ(Manager()->GetConversionValue(), 3);
    EXPECT_TRUE(Updates().empty());
}

TEST_F(AttributionManagerTest, AdRevenueFromTheSdkThreadCountsTheThresholdsReachedForADay) {
    UseController(LtvController);
    const int subscribersBefore = RevenueSubscribers();
    ASSERT_TRUE(LaunchAffected());
    ASSERT_TRUE(Deliver());
    // One subscription for each of the four ad formats.
    EXPECT_EQ(RevenueSubscribers(), subscribersBefore + 4);
    // The first start is stored as text in milliseconds since the epoch, here "1709287200000". The
    // later launch measures the controller's day from it.
    EXPECT_EQ(
        Prefs().GetString(LtvCvController::FIRST_INSTALL_KEY),
        std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(T0.time_since_epoch()).count()));

    // The sum goes 0.03, stays there because the -1 is skipped, then 0.06 and 0.07. The value is 1
    // after the first payment and 2 from 0.06 on, as 0.05 is reached and 0.1 is not.
    PayFromSdkThread(Platform::MediationSdk::Interstitial(), 0.03);
    PayFromSdkThread(Platform::MediationSdk::Rewarded(), -1);  // revenue unknown
    PayFromSdkThread(Platform::MediationSdk::Banner(), 0.03);
    PayFromSdkThread(Platform::MediationSdk::MRec(), 0.01);
    ASSERT_TRUE(Deliver());
    EXPECT_EQ(Manager()->GetConversionValue(), 2) << "0.07 reaches 0.01 and 0.05";
    EXPECT_EQ(AffectedAttribution::asked.back(), std::make_pair(2, CoarseConversionValue::Medium));
    // The sum is kept as a float, so it is compared with a tolerance.
    EXPECT_NEAR(Prefs().GetFloat(LtvCvController::AD_LTV_KEY), 0.07f, 1e-6);
    ASSERT_FALSE(Updates().empty());
    EXPECT_EQ(Text(*Updates().back(), "coarse"), "Medium");

    // A reset stops the controller; a day and more after its first start it no longer listens.
    Manager()->ResetService();
    // A reset has to take back all four subscriptions, or the SDK would go on calling a stopped
    // controller.
    EXPECT_EQ(RevenueSubscribers(), subscribersBefore);
    EXPECT_EQ(Manager()->ConversionValueController(), nullptr);
    EndRun();
    // The list is static and still holds the first launch's requests. Cleared here, it can show
    // that the second launch asks for nothing.
    AffectedAttribution::asked.clear();
    ASSERT_TRUE(LaunchAffected(T0 + std::chrono::hours(25)));
    ASSERT_TRUE(Deliver());
    EXPECT_EQ(RevenueSubscribers(), subscribersBefore);
    // Had the controller been listening, the sum would be 5.07, which reaches 12 thresholds, so an
    // unchanged value of 2 shows that the payment was ignored.
    PayFromSdkThread(Platform::MediationSdk::Interstitial(), 5.0);
    ASSERT_TRUE(Deliver());
    EXPECT_TRUE(AffectedAttribution::asked.empty());
    EXPECT_EQ(Manager()->GetConversionValue(), 2);
}

TEST_F(AttributionManagerTest, TheDecisionTreeCountsSuccessfulAdsAndFallsBackToZeroOnABrokenTree) {
    // The asset names no tree, so the controller starts with the value 0 and the version "N/D"
    // until a config is set by hand.
    UseController(R"({"type": "Zarvex.Attribution.DecisionTreeController"})");
    ASSERT_TRUE(LaunchAffected());
    ASSERT_TRUE(Deliver());
    auto* controller = dynamic_cast<DecisionTreeController*>(Manager()->ConversionValueController());
    ASSERT_NE(controller, nullptr);
    EXPECT_TRUE(Prefs().HasKey(DecisionTreeController::FIRST_INSTALL_KEY));
    ASSERT_EQ(AffectedAttribution::asked.size(), 1u) << "the start asks for 0";
    EXPECT_EQ(controller->Version(), "N/D");

    controller->SetConfigFile(ConfigFile::Parse(AttributionTreeFile));
    ASSERT_NE(controller->GetConfigFile(), nullptr);
    // Called after the config is set, because the rate for the country comes from it; for "FR" it
    // is 4.
    controller->InitVariables("FR");
    EXPECT_EQ(controller->Rpm(), 4.0f);
    using Game::Ports::AD_STATUS;
    // An interstitial counts on SUCCESS, a rewarded ad only on SUCCESS_REWARD. Of these four calls
    // one of each counts, and the tree answers 5 for that.
    controller->OnInterstitialClosed("endgame", AD_STATUS::SUCCESS);
    controller->OnInterstitialClosed("endgame", AD_STATUS::FAILURE_RETRYABLE);
    controller->OnRewardedClosed("DailyRetry", AD_STATUS::SUCCESS);  // shown, no reward
    controller->OnRewardedClosed("DailyRetry", AD_STATUS::SUCCESS_REWARD);
    ASSERT_TRUE(Deliver());
    EXPECT_EQ(Manager()->GetConversionValue(), 5);
    // These two bring the interstitials to three and leave the rewarded count at one, which moves
    // the tree's answer from 5 to 20.
    controller->OnInterstitialClosed("endgame", AD_STATUS::SUCCESS);
    controller->OnInterstitialClosed("endgame", AD_STATUS::SUCCESS);
    ASSERT_TRUE(Deliver());
    EXPECT_EQ(Manager()->GetConversionValue(), 20) << "three interstitials at the FR rate";
    EXPECT_EQ(Prefs().GetInt(DecisionTreeController::COUNT_INTERSTITIAL_KEY), 3);
    EXPECT_EQ(Prefs().GetInt(DecisionTreeController::COUNT_REWARDED_KEY), 1);
    EXPECT_EQ(Text(*Updates().back(), "version"), "dt-2");
    EXPECT_EQ(Text(*Updates().back(), "coarse"), "Low");

    // A tree that loops: the walk stops, the error is written and 0 is handed on instead.
    controller->SetConfigFile(ConfigFile::Parse(
        R"({"conversion_value": {"tree": {"0": {"parameter": "rpm", "trueNextNode": 0, "falseNextNode": 0}}}})"));
    // Both branches of the only node lead back to it, so the walk can never reach a result. The
    // count of requests is kept because the fallback 0 must not reach the platform: it lies below
    // the current 20.
    const std::size_t askedBefore = AffectedAttribution::asked.size();
    log.Take();
    controller->OnInterstitialClosed("endgame", AD_STATUS::SUCCESS);
    ASSERT_TRUE(Deliver());
    EXPECT_EQ(CountLines("the tree loops"), 1);
    EXPECT_EQ(AffectedAttribution::asked.size(), askedBefore) << "0 is below the current value";
    EXPECT_EQ(Manager()->GetConversionValue(), 20);

    // Past the tree's tracked hours the counters still count but the value stays.
    controller->SetConfigFile(ConfigFile::Parse(AttributionTreeFile));
    // 49 hours after the first start lies beyond the hours the tree tracks. The rewarded counter
    // still goes from 1 to 2, but no request follows, so the number of requests is the same as
    // before the broken tree.
    clock->ShiftUtc(std::chrono::hours(49));
    controller->OnRewardedClosed("DailyRetry", AD_STATUS::SUCCESS_REWARD);
    ASSERT_TRUE(Deliver());
    EXPECT_EQ(Prefs().GetInt(DecisionTreeController::COUNT_REWARDED_KEY), 2);
    EXPECT_EQ(AffectedAttribution::asked.size(), askedBefore);
}

TEST(LtvCvControllerValue, CountsThresholdsFromTheFirstUpToTheFirstAboveTheSum) {
    const std::vector<float> buckets{0.01f, 0.05f, 0.1f, 0.2f};
    struct Case {
        float sum;
        int value;
        CoarseConversionValue coarse;
    };
    // A threshold equal to the sum counts as reached: 0.01 gives 1. The grade depends only on
    // whether there is revenue at all, so 0.005 reaches no threshold yet is Medium, while 0 is
    // Low. A sum of 50 passes all four and gives 4. Without the upper limit checked after the
    // loop, 80 reached thresholds would give 80 instead of 63.
    for (const auto& c : std::vector<Case>{{0, 0, CoarseConversionValue::Low},
                                           {0.005f, 0, CoarseConversionValue::Medium},
                                           {0.01f, 1, CoarseConversionValue::Medium},
                                           {0.07f, 2, CoarseConversionValue::Medium},
                                           {50, 4, CoarseConversionValue::Medium}}) {
        EXPECT_EQ(LtvCvController::ValueFor(c.sum, buckets), std::make_pair(c.value, c.coarse)) << c.sum;
    }
    // However many thresholds an asset holds, the value stays within 0..63.
    EXPECT_EQ(LtvCvController::ValueFor(1000, std::vector<float>(80, 1.0f)).first, 63);
}

}  // namespace
