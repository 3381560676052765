/*
 * Drives the Firebase, GameAnalytics and Adjust providers and checks what reaches the SDKs, read
 * back from the calls those SDKs record. A test names its providers and configures the SDKs before
 * the launch, because both take effect during start-up. It then sends events or purchases through
 * the analytics hub, waits until they have been handed to the provider, and compares the SDK's
 * record and the captured error lines. SDK state is static, so tests that loop over whole runs
 * reset it between passes. The ad revenue tests take another path: the mediation SDK raises
 * revenue on its own thread, and the tests check when it is passed on.
 */
#include <gtest/gtest.h>

#include <any>
#include <cmath>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "analytics/firebase/CrashlyticsService.h"
#include "analytics/firebase/FirebaseInitializerService.h"
#include "engine/core/Time.h"
#include "engine/core/TimerQueue.h"
#include "tests/analytics/SdkBridgeFixture.h"

namespace {

using Platform::Adjust;
using Platform::FirebaseAnalytics;
using Platform::FirebaseDependencyStatus;
using Platform::GameAnalytics;
using Platform::MediationSdk;
using Zarvex::Analytics::AnalyticsObject;

// An empty subclass gives these tests a suite name apart from AdRevenue, which builds on the same
// fixture with a SetUp of its own.
class SdkBridges : public SdkBridgeFixture {};

std::string Find(const std::vector<Platform::FirebaseParameter>& parameters, const std::string& name) {
    for (const auto& parameter : parameters)
        if (parameter.name == name) return SdkBridgeFixture::ValueText(parameter);
    return "<none>";
}

// ---- Firebase ----

TEST_F(SdkBridges, FirebaseLogsEventsWithTheTextOfEachParameterInOrder) {
    UseProviders({FirebaseEntry()});
    ASSERT_TRUE(LaunchAndSetUp());
    auto* firebase = Bridge<Firebase>(Firebase::ProviderName);
    ASSERT_TRUE(firebase);
    // The queue stays locked until the dependency check is over. The limit of 600 frames turns a
    // queue that never opens into a failed assertion instead of an endless loop.
    ASSERT_TRUE(Engine::EngineLoop::RunFramesUntil([&] { return !firebase->IsQueueLocked(); }, 600));
    FirebaseAnalytics::ClearLogged();

    // The inputs are chosen for their conversions: names are lowered and their spaces become
    // underscores, so "Skin Name" arrives as "skin_name", and the bool arrives as "True" with a
    // capital letter.
    Parameters parameters;
    parameters.Set("Skin Name", std::string("red"));
    parameters.Set("count", std::int32_t{3});
    parameters.Set("ratio", 1.5f);
    parameters.Set("won", true);
    Zarvex::Analytics::AnalyticsCenter::SendEventInternal("Race Won", 1, std::move(parameters));
    // A record without parameters, straight to the provider.
    firebase->SendAnalyticsMessage(*AnalyticsObject::GetOneAsEvent("bare", 1, Parameters{}, {}));
    ASSERT_TRUE(DrainedInto(firebase));

    auto bare = FirebaseLogged("bare");
    ASSERT_EQ(bare.size(), 1u);
    EXPECT_TRUE(bare[0].parameters.empty());
    auto won = FirebaseLogged("race_won");
    ASSERT_EQ(won.size(), 1u);
    const auto& sent = won[0].parameters;
    // The hub adds parameters behind the caller's four, so the size is a lower bound and just the
    // first four are compared in order.
    ASSERT_GE(sent.size(), 4u);
    std::vector<std::string> firstFour;
    for (int i = 0; i < 4; ++i) firstFour.push_back(sent[i].name + "=" + ValueText(sent[i]));
    EXPECT_EQ(firstFour, (std::vector<std::string>{"skin_name=red", "count=3", "ratio=1.5", "won=True"}));
    // Every value goes as text, the hub's mandatory ones too.
    for (const auto& parameter : sent) EXPECT_TRUE(std::holds_alternative<std::string>(parameter.value));
    // The test never set this parameter, so finding it shows that the hub's additions arrived as
    // well.
    EXPECT_NE(Find(sent, "occurence"), "<none>");
}

TEST_F(SdkBridges, FirebasePurchaseAcceptsEveryNumberFormAndRefusesWhatIsNoNumber) {
    UseProviders({FirebaseEntry()});
    ASSERT_TRUE(LaunchAndSetUp());
    auto* firebase = Bridge<Firebase>(Firebase::ProviderName);
    ASSERT_TRUE(Engine::EngineLoop::RunFramesUntil([&] { return !firebase->IsQueueLocked(); }, 600));

    // The price and quantity are held as std::any because the type is what varies: the same amount
    // may come as a double, an integer or a text.
    struct Case {
        const char* label;
        std::any unitPrice;
        std::any quantity;
        const char* price;  // "" when no purchase is logged
        const char* quantityText;
    };
    // Accepted prices are logged as doubles and accepted quantities as integers, whatever came in:
    // the int price 1 becomes "d:1.000000" and the double quantity 2.0 becomes "i:2". A quantity
    // of 2.5 is refused and not cut to 2, and a bool price is refused although C++ would convert
    // true to 1.
    const std::vector<Case> cases = {
        {"double and int", 0.99, std::int32_t{2}, "d:0.990000", "i:2"},
        {"int and 64-bit", std::int32_t{1}, std::int64_t{3}, "d:1.000000", "i:3"},
        {"invariant texts", std::string("0.99"), std::string("2"), "d:0.990000", "i:2"},
        {"whole double quantity", 4.5, 2.0, "d:4.500000", "i:2"},
        {"price not a number", std::string("abc"), std::int32_t{1}, "", ""},
        {"quantity with a fraction", 0.99, 2.5, "", ""},
        {"price as a bool", true, std::int32_t{1}, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        FirebaseAnalytics::ClearLogged();
        // Empties the captured log, so that the count of one error line below belongs to this case
        // and not to an earlier refusal.
        log.Take();
        SendPurchase(Purchase(c.unitPrice, c.quantity));
        ASSERT_TRUE(DrainedInto(firebase));
        auto purchases = FirebaseLogged(FirebaseAnalytics::EventPurchase);
        // A refused purchase must leave one error line and no purchase event; the parameter checks
        // further down would have nothing to read.
        if (std::string(c.price).empty()) {
            EXPECT_TRUE(purchases.empty());
            EXPECT_EQ(CountLines("error: [FirebaseProvider] The purchase report's"), 1);
            continue;
        }
        ASSERT_EQ(purchases.size(), 1u);
        const auto& p = purchases[0].parameters;
        EXPECT_EQ(Find(p, "price"), c.price);
        EXPECT_EQ(Find(p, "quantity"), c.quantityText);
        EXPECT_EQ(Find(p, "currency"), "EUR");
        EXPECT_EQ(Find(p, "item_id"), "coins_pack");
        // These purchases carry no iap_transaction_id, and the parameter is then left out instead
        // of being sent empty.
        EXPECT_EQ(Find(p, "transaction_id"), "<none>");
    }

    // The transaction id goes along when it is a text only.
    FirebaseAnalytics::ClearLogged();
    Parameters withText, withNumber;
    withText.Set("iap_transaction_id", std::string("GPA.1"));
    // The number 7 is not turned into the text "7". The purchase itself is still logged, just
    // without its transaction id, so two purchases are expected below.
    withNumber.Set("iap_transaction_id", std::int32_t{7});
    SendPurchase(Purchase(0.99, 1, withText));
    SendPurchase(Purchase(0.99, 1, withNumber));
    ASSERT_TRUE(DrainedInto(firebase));
    auto purchases = FirebaseLogged(FirebaseAnalytics::EventPurchase);
    ASSERT_EQ(purchases.size(), 2u);
    // The SDK's record keeps the order of sending, so index 0 is the purchase with the text id and
    // index 1 the one with the number.
    EXPECT_EQ(Find(purchases[0].parameters, "transaction_id"), "GPA.1");
    EXPECT_EQ(Find(purchases[1].parameters, "transaction_id"), "<none>");
}

// The dependency check gates the provider's queue and the crash reporter alike.
TEST_F(SdkBridges, FirebaseCheckGatesItsQueueAndCrashReporting) {
    struct Case {
        FirebaseDependencyStatus result;
        bool opens;
    };
    // The failing result comes first and Available last. The Available pass leaves the loop body
    // through continue before EndRun, so a case added behind it would begin while that run had not
    // been ended.
    for (Case c : {Case{FirebaseDependencyStatus::UnavailableMissing, false},
                   Case{FirebaseDependencyStatus::Available, true}}) {
        SCOPED_TRACE(Platform::FirebaseDependencyStatusName(c.result));
        // Each pass is a complete run. The SDK records and the log are cleared first, because the
        // checks below expect exact counts and an exact list of logged names.
        ResetSdks();
        log.Take();
        // Has to come before the run starts, so that the check made during start-up already meets
        // this result.
        Platform::FirebaseApp::Configure({c.result, 300});
        UseProviders({FirebaseEntry()});
        // The two Firebase services are added to the hub's list by name; without them the lookups
        // below would have no service to return for the initializer and the crash reporter.
        auto services = HubServices();
        services.push_back("Zarvex.Analytics.FirebaseInitializerService");
        services.push_back("Zarvex.Analytics.CrashlyticsService");
        StartRun(services);
        // Held at the services gate until start-up is over, then queued for Firebase.
        Zarvex::Analytics::AnalyticsCenter::SendEventInternal("early", 1, Parameters{});
        ASSERT_TRUE(StartServices());
        auto* firebase = Bridge<Firebase>(Firebase::ProviderName);
        auto* initializer = Service<Zarvex::Analytics::FirebaseInitializerService>();
        auto* crashlytics = Service<Zarvex::Analytics::CrashlyticsService>();
        ASSERT_TRUE(firebase && initializer && crashlytics);
        // The provider and the initializer each follow the check with a status of their own, so
        // both must have moved on. Unknown is excluded too, because the provider may not have
        // begun its check yet and the wait would otherwise end too early.
        ASSERT_TRUE(Engine::EngineLoop::RunFramesUntil(
            [&] {
                return firebase->Status() != Firebase::FirebaseStatus::CheckingDependencies &&
                       firebase->Status() != Firebase::FirebaseStatus::Unknown &&
                       initializer->Status() != Zarvex::Analytics::FirebaseInitializerService::
                                                    FirebaseStatus::CHECKING_DEPENDENCIES;
            },
            600));
        Engine::EngineLoop::RunFrames(30);  // the 25 ms poll and the crash reporter's turn
        // This means handed over to the provider, not sent to the SDK: it holds in the failing
        // case as well, where the records then sit in the provider's locked queue.
        ASSERT_TRUE(DrainedInto(firebase));

        EXPECT_EQ(firebase->IsReady(), c.opens);
        EXPECT_EQ(firebase->IsQueueLocked(), !c.opens);
        EXPECT_EQ(crashlytics->IsInitialized(), c.opens);
        EXPECT_EQ(Platform::FirebaseCrashlytics::ReportUncaughtExceptionsAsFatal(), c.opens);
        auto names = FirebaseAnalytics::LoggedNames();
        if (c.opens) {
            // The early event passed two gates, the services gate and the Firebase queue, and must
            // come out of both once the check succeeds.
            EXPECT_NE(std::find(names.begin(), names.end(), "early"), names.end());
            EXPECT_EQ(CountLines("Could not resolve"), 0);
            continue;
        }
        EXPECT_TRUE(names.empty());
        // Every record waits: the session start, the early event and the focus events, if any.
        EXPECT_GE(firebase->QueuedCount(), 2u);
        EXPECT_EQ(CountLines("error: [FirebaseProvider] Could not resolve all Firebase dependencies: "
                             "UnavailableMissing"),
                  1);
        // The same message without a provider tag, logged besides the tagged one. Since the text
        // follows "error: " directly here, the tagged line does not match this pattern.
        EXPECT_EQ(CountLines("error: Could not resolve all Firebase dependencies: UnavailableMissing"), 1);
        EXPECT_EQ(CountLines("error: [FirebaseProvider] Failed to initialize provider 'Firebase'. Firebase "
                             "status is 'DependenciesCheckFailed'"),
                  1);
        EXPECT_EQ(
            CountLines("error: [CrashlyticsService] Failed to initialize Firebase because the status is "
                       "'DEPENDENCIES_CHECK_FAILED'"),
            1);
        // Impressions still go straight to the SDK.
        Platform::MediationAdInfo banner{"banner-1", "BANNER", "Net", "", "home", "", 0.001};
        // Called directly on the provider while its queue is locked. Nothing had been logged in
        // this pass before, so the whole list of names can be compared: one impression gives two
        // events.
        firebase->OnAdRevenuePaidEvent("banner-1", banner);
        EXPECT_EQ(FirebaseAnalytics::LoggedNames(),
                  (std::vector<std::string>{"custom_ad_impression", "ad_impression"}));
        EndRun();
    }
}

// ---- GameAnalytics ----

TEST_F(SdkBridges, GameAnalyticsStartsWithoutSubmissionWhenConsentIsFalseThenFollowsIt) {
    UseProviders({GameAnalyticsEntry()});
    ASSERT_TRUE(LaunchAndSetUp());
    auto* bridge = Bridge<GameAnalyticsBridge>(GameAnalyticsBridge::ProviderName);
    ASSERT_TRUE(bridge);
    EXPECT_TRUE(GameAnalytics::IsInitialized());
    EXPECT_FALSE(GameAnalytics::InitializedWithSubmission());
    // Submission is still off, so the provider hands this event on and the SDK drops it. It is not
    // kept for later: after consent, the list of sent events holds just the one sent then.
    Zarvex::Analytics::AnalyticsCenter::SendEventInternal("dropped", 1, Parameters{});
    ASSERT_TRUE(DrainedInto(bridge));
    EXPECT_TRUE(GameAnalytics::Sent().empty());
    // A lower bound, because events from the start-up may have been dropped as well.
    EXPECT_GE(GameAnalytics::DroppedCount(), 1);

    // Consent switches submission on in the SDK that is already running; no new start is needed.
    GiveThirdPartyAnalyticsConsent();
    EXPECT_TRUE(GameAnalytics::IsEventSubmissionEnabled());
    Parameters parameters;
    parameters.Set("skin", std::string("red"));
    Zarvex::Analytics::AnalyticsCenter::SendEventInternal("Level Up", 2.5f, std::move(parameters));
    ASSERT_TRUE(DrainedInto(bridge));
    auto sent = GameAnalytics::Sent();
    ASSERT_EQ(sent.size(), 1u);
    // An ordinary event becomes a design event, with its name in the form "level_up" and the
    // event's own value, 2.5, as the number.
    EXPECT_EQ(sent[0].kind, Platform::GameAnalyticsEvent::Kind::Design);
    EXPECT_EQ(sent[0].eventId, "level_up");
    EXPECT_EQ(sent[0].value, 2.5f);
}

TEST_F(SdkBridges, GameAnalyticsBusinessAmountsAreRoundedCents) {
    UseProviders({GameAnalyticsEntry()});
    ASSERT_TRUE(LaunchAndSetUp());
    auto* bridge = Bridge<GameAnalyticsBridge>(GameAnalyticsBridge::ProviderName);
    GiveThirdPartyAnalyticsConsent();
    struct Case {
        std::any unitPrice;
        int amount;
    };
    // The prices show that cents are rounded and not cut off. In binary, 0.29 * 100 comes out just
    // below 29, so cutting would give 28. The float 1.005f is slightly less than 1.005, which
    // makes about 100.4999995 cents and rounds to 100, not 101.
    const std::vector<Case> cases = {{0.99, 99}, {0.29, 29}, {std::string("4.99"), 499}, {1.005f, 100}};
    for (const auto& c : cases) SendPurchase(Purchase(c.unitPrice, 1));
    Parameters atShop;
    atShop.Set("location", std::string("shop"));
    SendPurchase(Purchase(0.5, 1, atShop));
    ASSERT_TRUE(DrainedInto(bridge));
    std::vector<int> amounts;
    std::vector<std::string> carts;
    // Other kinds of events may be in the same record, so the business events are picked out
    // first. The amounts then follow the order of the purchases, with the shop purchase of 0.5
    // last as 50.
    for (const auto& event : GameAnalytics::Sent())
        if (event.kind == Platform::GameAnalyticsEvent::Kind::Business) {
            amounts.push_back(event.amount);
            carts.push_back(event.cartType);
            EXPECT_EQ(event.itemType, "IAP");
            EXPECT_EQ(event.itemId, "coins_pack");
            EXPECT_EQ(event.currency, "EUR");
        }
    EXPECT_EQ(amounts, (std::vector<int>{99, 29, 499, 100, 50}));
    // The cart type is taken from the purchase's "location" parameter and stays empty when that is
    // absent, as in the first purchase.
    EXPECT_EQ(carts.back(), "shop");
    EXPECT_EQ(carts.front(), "");
    // Far beyond the SDK's int: held at its ends instead of wrapping.
    EXPECT_EQ(GameAnalyticsBridge::AmountInCents(1e12), 2147483647);
    // The lowest int is written as a subtraction because 2147483648 does not fit an int, so
    // negating that literal would give a constant of a wider type.
    EXPECT_EQ(GameAnalyticsBridge::AmountInCents(-1e12), -2147483647 - 1);
}

// ---- Adjust ----

TEST_F(SdkBridges, AdjustStartsTaggedAndSendsThePurchaseWithOrderedCallbackParameters) {
    UseProviders({AdjustEntry()});
    ASSERT_TRUE(LaunchAndSetUp());
    auto* bridge = Bridge<AdjustBridge>(AdjustBridge::ProviderName);
    ASSERT_TRUE(bridge);
    ASSERT_TRUE(Engine::EngineLoop::RunFramesUntil([&] { return !bridge->IsQueueLocked(); }, 600));

    auto config = Adjust::StartedConfig();
    ASSERT_TRUE(config);
    EXPECT_EQ(config->AppToken(), APP_TOKEN);
    EXPECT_EQ(config->Environment(), Platform::AdjustEnvironment::Production);
    EXPECT_EQ(config->LogLevel(), Platform::AdjustLogLevel::Info);
    EXPECT_TRUE(config->SendInBackground());
    EXPECT_TRUE(config->EventBufferingEnabled());
    EXPECT_TRUE(config->LaunchDeferredDeeplink());
    EXPECT_FALSE(config->SKAdNetworkHandling());
    // No stored user id: the tag starts with the separator.
    const std::string tag = "|" + Service<Zarvex::Identity::IdentityManager>()->DeviceIdentifier();
    EXPECT_EQ(AdjustBridge::UserIdConcat(), tag);
    // The tag is a session parameter: it is set once on the SDK and, as checked below, goes along
    // with each of the tracked purchases.
    EXPECT_EQ(Adjust::SessionCallbackParameters(),
              (std::vector<std::pair<std::string, std::string>>{{"user_id_concat", tag}}));

    struct Case {
        const char* s2s;  // null: absent
        bool revenue;
    };
    // The comparison is by exact text. Revenue is attached when the parameter is absent or is
    // "false" in lower case; "False" with a capital leaves it out, just as "true" does.
    const std::vector<Case> cases = {{nullptr, true}, {"false", true}, {"true", false}, {"False", false}};
    for (const auto& c : cases) {
        Parameters extra;
        extra.Set("iap_transaction_id", std::string("GPA.1"));
        extra.Set("order_id", std::string("o-9"));
        // The null check is needed twice over: building a std::string from a null pointer is
        // undefined behaviour, and leaving the parameter unset is the very case the null row
        // stands for.
        if (c.s2s) extra.Set("s2s_adjust_revenue", std::string(c.s2s));
        SendPurchase(Purchase(0.99, std::int32_t{2}, extra));
    }
    // Without ids, only the four fixed parameters.
    SendPurchase(Purchase(std::string("0.5"), std::string("3")));
    // Events never reach Adjust.
    Zarvex::Analytics::AnalyticsCenter::SendEventInternal("not_for_adjust", 1, Parameters{});
    ASSERT_TRUE(DrainedInto(bridge));

    auto tracked = Adjust::TrackedEvents();
    // One for each case and one for the plain purchase. The exact count also proves that the
    // ordinary event was not tracked.
    ASSERT_EQ(tracked.size(), cases.size() + 1);
    using Pairs = std::vector<std::pair<std::string, std::string>>;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].s2s ? cases[i].s2s : "absent");
        const auto& event = tracked[i].event;
        EXPECT_EQ(event.EventToken(), IAP_TOKEN);
        EXPECT_EQ(event.TransactionId(), "GPA.1");
        // Compared as a list, so the order counts: the two optional ids come first, then the four
        // fixed parameters. The numbers go as short texts, "0.99" and not "0.990000".
        EXPECT_EQ(event.CallbackParameters(), (Pairs{{"iap_transaction_id", "GPA.1"},
                                                     {"order_id", "o-9"},
                                                     {"funnel_id", "f-1"},
                                                     {"product_id", "coins_pack"},
                                                     {"quantity", "2"},
                                                     {"unit_price", "0.99"}}));
        EXPECT_EQ(event.Revenue().has_value(), cases[i].revenue);
        // Revenue is an optional value, and reading it when it is empty would be undefined
        // behaviour, so the amount is checked just where it is expected.
        if (cases[i].revenue) {
            // Revenue is the unit price times the quantity, 0.99 * 2 = 1.98. The comparison allows
            // for the last bits of a double.
            EXPECT_DOUBLE_EQ(*event.Revenue(), 1.98);
            EXPECT_EQ(event.Currency(), "EUR");
        }
        EXPECT_EQ(tracked[i].sessionParameters, (Pairs{{"user_id_concat", tag}}));
    }
    const auto& plain = tracked.back().event;
    EXPECT_TRUE(plain.TransactionId().empty());
    EXPECT_EQ(
        plain.CallbackParameters(),
        (Pairs{
            {"funnel_id", "f-1"}, {"product_id", "coins_pack"}, {"quantity", "3"}, {"unit_price", "0.5"}}));
    // The price text "0.5" times the quantity text "3" gives 1.5. The purchase has no
    // s2s_adjust_revenue, so its revenue is attached.
    EXPECT_DOUBLE_EQ(*plain.Revenue(), 1.5);

    // Reset drops the session tag and closes the queue.
    bridge->Reset();
    EXPECT_TRUE(Adjust::SessionCallbackParameters().empty());
    EXPECT_TRUE(bridge->IsQueueLocked());
}

// Both failures end in the same state: the provider is not set up, the queue stays locked and the
// purchase stays in it. They differ in the first error line, which names the cause; the second
// line is the same for both.
TEST_F(SdkBridges, AdjustWithoutTokenOrWithAFailedStartStaysLockedWithItsErrorLine) {
    struct Case {
        const char* label;
        std::string token;
        std::optional<std::string> startFailure;
        const char* line;
    };
    const std::vector<Case> cases = {
        {"empty token", "", std::nullopt,
         "error: [AdjustProvider] Failed to setup provider 'Adjust'. Adjust AppToken is missing!"},
        {"failed start", APP_TOKEN, std::string("no route"),
         "error: [AdjustProvider] Failed to setup provider 'Adjust'. Adjust could not be started! no route"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        ResetSdks();
        log.Take();
        Adjust::Configure({c.startFailure, 0});
        UseProviders({AdjustEntry(c.token)});
        // A provider that fails its setup does not make the launch fail, so this still has to
        // succeed.
        ASSERT_TRUE(LaunchAndSetUp());
        auto* bridge = Bridge<AdjustBridge>(AdjustBridge::ProviderName);
        SendPurchase(Purchase(0.99, 1));
        ASSERT_TRUE(DrainedInto(bridge));
        EXPECT_FALSE(bridge->HasBeenSetup());
        EXPECT_TRUE(bridge->IsQueueLocked());
        // Exactly one, the purchase. Start-up events are not counted here, since this provider
        // does not take ordinary events into its queue.
        EXPECT_EQ(bridge->QueuedCount(), 1u);
        EXPECT_FALSE(Adjust::IsStarted());
        EXPECT_EQ(CountLines(c.line), 1);
        EXPECT_EQ(
            CountLines("error: [AdjustProvider] Failed to initialize provider 'Adjust'. Setup has failed!"),
            1);
        EXPECT_TRUE(Adjust::TrackedEvents().empty());
        // No line carries a token.
        for (const auto& line : log.Lines()) EXPECT_EQ(line.find(APP_TOKEN), std::string::npos) << line;
        // Ends this run before the next pass resets the SDKs and launches again with its own
        // configuration.
        EndRun();
    }
}

TEST_F(SdkBridges, AdjustOpensItsQueueOnceTheSdkReportsEnabled) {
    Adjust::Configure({std::nullopt, 750});
    UseProviders({AdjustEntry()});
    StartRun();
    ASSERT_TRUE(StartServices());
    auto* bridge = Bridge<AdjustBridge>(AdjustBridge::ProviderName);
    // The waiting times below are counted from the moment the SDK has started, so the test first
    // runs up to that point.
    ASSERT_TRUE(Engine::EngineLoop::RunFramesUntil([] { return Adjust::IsStarted(); }, 600));
    SendPurchase(Purchase(0.99, 1));
    // Runs frames until the engine's clock has moved on by the given time. The frame limit is a
    // stop in case the clock does not get there.
    auto runFor = [](double seconds) {
        const double end = Engine::Time::realtimeSinceStartup() + seconds;
        Engine::EngineLoop::RunFramesUntil([&] { return Engine::Time::realtimeSinceStartup() >= end; }, 600);
    };
    // 0.6 s is still short of the 0.75 s the SDK needs, so the purchase must be waiting in the
    // queue.
    runFor(0.6);
    EXPECT_FALSE(Adjust::isEnabled());
    EXPECT_TRUE(bridge->IsQueueLocked());
    EXPECT_TRUE(Adjust::TrackedEvents().empty());
    // Enabled at 750 ms; the next 250 ms check opens the queue.
    runFor(0.5);
    EXPECT_TRUE(Adjust::isEnabled());
    EXPECT_FALSE(bridge->IsQueueLocked());
    ASSERT_TRUE(DrainedInto(bridge));
    EXPECT_EQ(Adjust::TrackedEvents().size(), 1u);
}

// Readiness polls that no answer ends go with a Reset: none is left waiting when the engine stops.
TEST_F(SdkBridges, ReadinessPollsThatNothingAnswersEndAtReset) {
    // With -1 neither SDK ever answers, so both providers go on polling until they are reset.
    Platform::FirebaseApp::Configure({FirebaseDependencyStatus::Available, -1});
    Adjust::Configure({std::nullopt, -1});
    UseProviders({FirebaseEntry(), AdjustEntry()});
    StartRun();
    ASSERT_TRUE(StartServices());
    auto* firebase = Bridge<Firebase>(Firebase::ProviderName);
    auto* adjust = Bridge<AdjustBridge>(AdjustBridge::ProviderName);
    ASSERT_TRUE(firebase && adjust);
    Engine::EngineLoop::RunFrames(30);
    EXPECT_TRUE(firebase->IsQueueLocked());
    EXPECT_TRUE(adjust->IsQueueLocked());
    // The count covers the whole timer queue and not just these two polls, so the check below
    // compares with this number instead of expecting zero.
    const int polling = Engine::TimerQueue::PendingCount();
    firebase->Reset();
    adjust->Reset();
    // No frame runs between the resets and this check: the two polls must be taken out by Reset
    // itself, not end at their next turn.
    EXPECT_LE(Engine::TimerQueue::PendingCount(), polling - 2);
}

// ---- ad revenue, on the mediation SDK's thread ----

class AdRevenue : public SdkBridgeFixture {
protected:
    // Scripts the three ad formats, brings both providers up and empties Firebase's log. The ad
    // tests can then expect exact counts, because start-up events are gone and both queues are
    // open.
    void SetUp() override {
        SdkBridgeFixture::SetUp();
        MediationSdk::Settings settings;
        for (auto* script : {&settings.interstitial, &settings.rewarded, &settings.banner}) {
            // Equal minimum and maximum give a fixed latency of 100 ms, so the times in the tests
            // can be worked out beforehand.
            script->latencyMinMs = script->latencyMaxMs = 100;
            script->revenue = 0.01;
        }
        settings.interstitial.hiddenAfterMs = 5000;
        settings.rewarded.hiddenAfterMs = 30000;
        // The rewarded ad is closed before its revenue comes.
        settings.rewarded.revenueAfterMs = 40000;
        MediationSdk::Configure(settings);
        UseProviders({FirebaseEntry(), AdjustEntry()});
        ASSERT_TRUE(LaunchAndSetUp());
        firebase = Bridge<Firebase>(Firebase::ProviderName);
        adjust = Bridge<AdjustBridge>(AdjustBridge::ProviderName);
        ASSERT_TRUE(firebase && adjust);
        // The start-up's own events have reached Firebase before the ads begin.
        ASSERT_TRUE(Engine::EngineLoop::RunFramesUntil(
            [&] { return !firebase->IsQueueLocked() && !adjust->IsQueueLocked(); }, 600));
        ASSERT_TRUE(DrainedInto(firebase));
        FirebaseAnalytics::ClearLogged();
    }
    // Runs until the engine's clock has moved on by this many seconds. The frame limit allows 60
    // frames a second and ten more, so 0.5 s gives at most 40 frames; reaching the limit ends the
    // wait without an error.
    void RunSeconds(double seconds) {
        const double end = Engine::Time::realtimeSinceStartup() + seconds;
        Engine::EngineLoop::RunFramesUntil([&] { return Engine::Time::realtimeSinceStartup() >= end; },
                                           static_cast<int>(seconds * 60) + 10);
    }
    static std::vector<std::string> ImpressionFormats() {
        std::vector<std::string> out;
        for (const auto& event : FirebaseAnalytics::Logged())
            out.push_back(event.name + ":" + Find(event.parameters, "ad_unit_name"));
        return out;
    }

    // Both pointers are filled in by SetUp and only borrowed: nothing here deletes them.
    Firebase* firebase = nullptr;
    AdjustBridge* adjust = nullptr;
};

TEST_F(AdRevenue, BannerRevenueIsLoggedAtOnceFromTheSdkThread) {
    MediationSdk::CreateBanner("banner-1", MediationSdk::BannerPosition::BottomCenter);
    // Gives the banner time to load, 100 ms by the script, before it is shown.
    RunSeconds(0.5);
    MediationSdk::ShowBanner("banner-1");
    RunSeconds(0.5);

    auto logged = FirebaseAnalytics::Logged();
    ASSERT_EQ(logged.size(), 2u);
    EXPECT_EQ(logged[0].name, "custom_ad_impression");
    EXPECT_EQ(logged[1].name, "ad_impression");
    // One impression is logged under two names with the same parameters.
    EXPECT_EQ(logged[0].parameters, logged[1].parameters);
    // A different thread id shows that the provider logs inside the SDK's callback and does not
    // wait for a frame on the main thread.
    EXPECT_NE(logged[0].thread, std::this_thread::get_id());
    const auto& p = logged[0].parameters;
    std::vector<std::string> names;
    for (const auto& parameter : p) names.push_back(parameter.name);
    EXPECT_EQ(names, (std::vector<std::string>{"ad_platform", "ad_source", "ad_unit_name", "ad_format",
                                               "value", "currency"}));
    EXPECT_EQ(Find(p, "ad_platform"), "AppLovin");
    EXPECT_EQ(Find(p, "ad_source"), "SimulatedNetwork");
    EXPECT_EQ(Find(p, "ad_unit_name"), "banner-1");
    // The value goes as a double here, unlike the parameters of ordinary events, which go as
    // texts.
    EXPECT_EQ(Find(p, "value"), "d:0.010000");
    EXPECT_EQ(Find(p, "currency"), "USD");

    auto tracked = Adjust::TrackedAdRevenues();
    ASSERT_EQ(tracked.size(), 1u);
    EXPECT_NE(tracked[0].thread, std::this_thread::get_id());
    EXPECT_EQ(tracked[0].adRevenue.Source(), "applovin_max_sdk");
    EXPECT_EQ(tracked[0].adRevenue.Unit(), "banner-1");
    EXPECT_EQ(tracked[0].adRevenue.Network(), "SimulatedNetwork");
    EXPECT_DOUBLE_EQ(*tracked[0].adRevenue.Revenue(), 0.01);
    EXPECT_EQ(tracked[0].adRevenue.Currency(), "USD");
}

TEST_F(AdRevenue, InterstitialRevenueWaitsForTheHideAndASecondRevenueReplacesTheFirst) {
    MediationSdk::LoadInterstitial("inter-1");
    RunSeconds(0.5);
    MediationSdk::ShowInterstitial("inter-1");  // revenue at 0.2 s, hidden at 5 s
    RunSeconds(0.5);
    // The revenue has come by now, but the ad is still showing, so neither provider may have
    // passed it on.
    EXPECT_TRUE(FirebaseAnalytics::Logged().empty());
    EXPECT_TRUE(Adjust::TrackedAdRevenues().empty());

    // A second ad of the same format pays before the first one is hidden.
    auto script = MediationSdk::CurrentSettings().interstitial;
    // A different amount makes it possible to tell below which of the two revenues was sent.
    script.revenue = 0.02;
    MediationSdk::SetUnitScript("inter-1", script);
    MediationSdk::LoadInterstitial("inter-1");
    RunSeconds(0.5);
    MediationSdk::ShowInterstitial("inter-1");  // revenue at about 1.7 s, hidden at about 6.5 s
    RunSeconds(1.0);
    EXPECT_TRUE(FirebaseAnalytics::Logged().empty());

    // Counted from the first load, this wait ends at about 6.0 s. That is after the first hide at
    // about 5.5 s and before the second at about 6.5 s, so exactly one hide has happened.
    RunSeconds(3.5);  // the first hide
    auto logged = FirebaseAnalytics::Logged();
    ASSERT_EQ(logged.size(), 2u);
    // One value is kept for the format and the later one wins: 0.02 is sent, neither the first
    // 0.01 nor the sum 0.03.
    EXPECT_EQ(Find(logged[0].parameters, "value"), "d:0.020000");
    auto tracked = Adjust::TrackedAdRevenues();
    ASSERT_EQ(tracked.size(), 1u);
    EXPECT_DOUBLE_EQ(*tracked[0].adRevenue.Revenue(), 0.02);

    RunSeconds(2.0);  // the second hide finds nothing waiting
    // Sending at the first hide used up the waiting value, so the counts must not grow.
    EXPECT_EQ(FirebaseAnalytics::Logged().size(), 2u);
    EXPECT_EQ(Adjust::TrackedAdRevenues().size(), 1u);
}

TEST_F(AdRevenue, RewardedHiddenWithoutRevenueAndMediumRectanglesLogNothing) {
    MediationSdk::LoadRewardedAd("rewarded-1");
    RunSeconds(0.5);
    MediationSdk::ShowRewardedAd("rewarded-1");
    RunSeconds(31);  // hidden at 30 s, its revenue only at 40 s
    EXPECT_TRUE(FirebaseAnalytics::Logged().empty());
    EXPECT_TRUE(Adjust::TrackedAdRevenues().empty());

    // A medium rectangle's revenue waits for a hide of its format, which never comes.
    std::thread sdk([] {
        MediationSdk::MRec().OnRevenuePaid.Raise(
            "mrec-1", Platform::MediationAdInfo{"mrec-1", "MREC", "Net", "", "", "", 0.5});
    });
    // Joining makes sure the handlers have finished before the checks. The half second after it
    // would also bring out anything put off to a later frame.
    sdk.join();
    RunSeconds(0.5);
    EXPECT_TRUE(FirebaseAnalytics::Logged().empty());
    EXPECT_TRUE(Adjust::TrackedAdRevenues().empty());

    // Reset drops the subscriptions: a banner's revenue reaches neither SDK any more.
    firebase->Reset();
    adjust->Reset();
    // The same steps that log two events at once in the banner test, so the empty records below
    // are the effect of Reset.
    MediationSdk::CreateBanner("banner-1", MediationSdk::BannerPosition::TopCenter);
    RunSeconds(0.5);
    MediationSdk::ShowBanner("banner-1");
    RunSeconds(0.5);
    EXPECT_TRUE(FirebaseAnalytics::Logged().empty());
    EXPECT_TRUE(Adjust::TrackedAdRevenues().empty());
}

}  // namespace
