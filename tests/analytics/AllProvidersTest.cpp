/*
 * Sends one event and two purchases through the analytics center and checks the form in which each
 * of four destinations receives them. An overlay config names the destinations, the launch creates
 * them, and the test waits for the three SDK bridges to unlock before it sends anything. It then
 * waits until the center's queues and those of the providers are empty, since an entry passes
 * through both, and reads the results from the simulated SDKs and the published messages.
 */
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "analytics/adjust/AdjustProvider.h"
#include "analytics/firebase/FirebaseProvider.h"
#include "analytics/gameanalytics/GameAnalyticsProvider.h"
#include "platform/adjust/Adjust.h"
#include "platform/firebase/FirebaseAnalytics.h"
#include "platform/firebase/FirebaseApp.h"
#include "platform/gameanalytics/GameAnalytics.h"
#include "playerdata/consent/ConsentStorage.h"
#include "tests/analytics/ZarlyticsFixture.h"

namespace {

using Zarvex::Analytics::AnalyticsCenter;
using Zarvex::Analytics::AnalyticsParameters;

// The shipped line-up of destinations, the maker's client first, each SDK simulated and the
// client against its fake peers.
class AllProviders : public ZarlyticsFixture {
protected:
    // The config has to be written before Launch. Its "name" values are the ones ProviderNamed
    // looks up later, so a renamed entry must be renamed in the test too.
    void SetUp() override {
        ZarlyticsFixture::SetUp();
        ResetSdks();
        WriteOverlay("Analytics/AnalyticsConfig.json", R"({"configurations":[
            {"type":"ZarlyticsConfig","name":"ZarlyticsClient"},
            {"type":"FirebaseAnalyticsConfig","name":"Firebase"},
            {"type":"GameAnalyticsConfig","name":"GameAnalytics"},
            {"type":"AdjustAnalyticsConfig","name":"Adjust","AdjustAppTokenAndroid":"app-token",
             "AdjustIAPEventTokenAndroid":"iap-token"}]})");
    }
    // The launch is torn down before the SDKs are reset, so nothing that shutdown still sends can
    // leak into the next test.
    void TearDown() override {
        ZarlyticsFixture::TearDown();
        ResetSdks();
    }
    static void ResetSdks() {
        Platform::FirebaseApp::Configure({});
        Platform::FirebaseAnalytics::ClearLogged();
        Platform::GameAnalytics::Reset();
        Platform::Adjust::Configure({});
    }
    static Zarvex::Analytics::AnalyticsProvider* ProviderNamed(const char* name) {
        return AnalyticsCenter::GetProvider(name);
    }
    // The values are stored with exact types, a 32-bit quantity and a double price, and the funnel
    // id is derived from the transaction: "GPA.1" gives "f-GPA.1".
    static AnalyticsParameters Purchase(double unitPrice, const std::string& transactionId) {
        AnalyticsParameters p;
        p.Set("product_id", std::string("gems"));
        p.Set("currency_code", std::string("USD"));
        p.Set("quantity", std::int32_t{1});
        p.Set("unit_price", unitPrice);
        p.Set("funnel_id", std::string("f-" + transactionId));
        p.Set("iap_transaction_id", transactionId);
        return p;
    }
};

TEST_F(AllProviders, EachDestinationGetsItsOwnFormOfEventsAndPurchases) {
    ASSERT_TRUE(Launch());
    const std::vector<const char*> bridges = {"Firebase", "GameAnalytics", "Adjust"};
    // A provider that does not exist yet counts as not ready, so the wait also covers its
    // creation. The maker's client is not part of this wait.
    ASSERT_TRUE(RunUntil([&] {
        for (const char* name : bridges)
            if (!ProviderNamed(name) || ProviderNamed(name)->IsQueueLocked()) return false;
        return true;
    }));
    Zarvex::GDPR::ConsentMap answers;
    answers["third_party_analytics"] = 1;
    // The consent answer is in place before the first event is sent.
    registry->GetService<Zarvex::GDPR::ConsentStorage>(true)->FromDictionary(answers);

    AnalyticsParameters parameters;
    parameters.Set("Skin Name", std::string("red"));
    parameters.Set("laps", std::int32_t{3});
    AnalyticsCenter::SendEventInternal("Level Up", 3, std::move(parameters));
    AnalyticsCenter::SendTransactionInternal(Purchase(0.99, "GPA.1"));
    AnalyticsCenter::SendTransactionInternal(Purchase(0.29, "GPA.2"));
    // The center is checked first, then each provider, because an entry that has left the center
    // may still sit in a provider's own queue.
    ASSERT_TRUE(RunUntil([&] {
        if (AnalyticsCenter::QueuedCount() != 0 || AnalyticsCenter::WaitingCount() != 0) return false;
        for (const char* name : {"Firebase", "GameAnalytics", "Adjust", "ZarlyticsClient"})
            if (ProviderNamed(name)->QueuedCount() != 0) return false;
        return true;
    }));

    // Firebase: the event with its parameters as texts, and one purchase each.
    std::vector<Platform::FirebaseAnalytics::LoggedEvent> levelUps, purchases;
    for (auto& event : Platform::FirebaseAnalytics::Logged()) {
        if (event.name == "level_up") levelUps.push_back(event);
        if (event.name == Platform::FirebaseAnalytics::EventPurchase) purchases.push_back(event);
    }
    ASSERT_EQ(levelUps.size(), 1u);
    // Further parameters may follow, so only the first two are fixed: they are the caller's, in
    // the order they were set. "Skin Name" arrives as "skin_name" and the integer 3 as the text
    // "3".
    ASSERT_GE(levelUps[0].parameters.size(), 2u);
    EXPECT_EQ(levelUps[0].parameters[0], (Platform::FirebaseParameter{"skin_name", "red"}));
    EXPECT_EQ(levelUps[0].parameters[1], (Platform::FirebaseParameter{"laps", "3"}));
    ASSERT_EQ(purchases.size(), 2u);

    // GameAnalytics: name and value only; whole cents.
    std::vector<std::string> design;
    std::vector<int> amounts;
    for (const auto& event : Platform::GameAnalytics::Sent()) {
        if (event.kind == Platform::GameAnalyticsEvent::Kind::Business)
            amounts.push_back(event.amount);
        else if (event.eventId == "level_up")
            design.push_back(event.eventId + "=" + std::to_string(static_cast<int>(event.value)));
    }
    EXPECT_EQ(design, (std::vector<std::string>{"level_up=3"}));
    // 0.29 guards the rounding: 0.29 * 100 in double arithmetic falls just under 29, so cutting
    // off the fraction would give 28 cents.
    EXPECT_EQ(amounts, (std::vector<int>{99, 29}));

    // Adjust: the purchases only, with their ids and revenue.
    auto tracked = Platform::Adjust::TrackedEvents();
    // Exactly two entries also proves that the level event was not passed on to Adjust.
    ASSERT_EQ(tracked.size(), 2u);
    EXPECT_EQ(tracked[0].event.TransactionId(), "GPA.1");
    EXPECT_EQ(tracked[0].event.EventToken(), "iap-token");
    EXPECT_EQ(tracked[0].event.CallbackParameters()[0],
              (std::pair<std::string, std::string>{"iap_transaction_id", "GPA.1"}));
    EXPECT_DOUBLE_EQ(*tracked[1].event.Revenue(), 0.29);

    // The maker's client publishes each purchase as "succeed_purchase".
    ASSERT_TRUE(Flush());
    // Publishing goes on over further frames after the flush, so the count is awaited here rather
    // than read once.
    ASSERT_TRUE(RunUntil([&] { return PublishedMessages("succeed_purchase").size() == 2; }));
    EXPECT_EQ(PublishedMessages("level_up").size(), 1u);
}

}  // namespace
