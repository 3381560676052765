/*
 * Drives the analytics client end to end: events, purchases and user properties enter through
 * AnalyticsCenter, the client groups events into stored batches, and a pass publishes those to a
 * local Pub/Sub peer whose received bodies are then examined. Most tests first drain the
 * start-up's own events, so that later counts concern the test's own traffic. Connectivity, queued
 * HTTP statuses, token faults and the simulated clock are changed between steps to force retries
 * and refreshes. An event has to be Delivered, that is batched, before a Flush can publish it,
 * which is why the two calls come in that order throughout.
 */
#include <set>

#include "analytics/AnalyticsCenter.h"
#include "analytics/zarlytics/Keys.h"
#include "foundation/batching/BatchDataStoreLocator.h"
#include "playerdata/store/DataCacheLocal.h"
#include "tests/analytics/ZarlyticsFixture.h"

using Engine::OrderedJson;
using Zarvex::Analytics::AnalyticsCenter;
using Zarvex::Analytics::AnalyticsParameters;

namespace {

using Zarlytics = ZarlyticsFixture;

const char* const kMandatory[] = {"name",
                                  "value",
                                  "platform",
                                  "app_slug",
                                  "entity_id",
                                  "user_id",
                                  "idfa",
                                  "zarvex_device_id",
                                  "session_id",
                                  "session_number",
                                  "app_version",
                                  "app_build",
                                  "internet_status",
                                  "analytics_center_version",
                                  "zarlytics_version",
                                  "ads_manager_version",
                                  "ab_test_name",
                                  "ab_group_name",
                                  "batch_id",
                                  "batch_retries"};

// Expects one message object that has an "attributes" member, not a whole request body. A missing
// key and a value of another JSON type give two different marker texts, so a number published
// unquoted fails a comparison with a readable result instead of throwing.
std::string Attribute(const OrderedJson& message, const std::string& key) {
    const auto& attributes = message["attributes"];
    auto it = attributes.find(key);
    return it == attributes.end() ? "<none>" : it->is_string() ? it->get<std::string>() : "<not a string>";
}

// 130 events in 3 batches (61, 61, 8) under one verified token: the whole message rule.
TEST_F(Zarlytics, EventsArePublishedInBatchesOf61UnderOneVerifiedToken) {
    WriteClientConfig(90);  // no timed pass while the events arrive
    ASSERT_TRUE(Launch());
    ASSERT_TRUE(DrainStore());
    // The peer also keeps the bodies of the start-up events; this index is where the test's own
    // bodies begin.
    const std::size_t before = pubsub.Events().size();
    for (int i = 0; i < 130; ++i) {
        AnalyticsParameters parameters;
        parameters.Set("index", i);
        // The first event carries the special cases: a key that the client fills itself, a value
        // above the length limit, and an empty text.
        if (i == 0) {
            parameters.Set("user_id", std::string("caller's own"));
            parameters.Set("long", std::string(1000, 'x'));
            parameters.Set("empty", std::string());
        }
        Send("race finished", std::move(parameters));
    }
    ASSERT_TRUE(Delivered());
    ASSERT_EQ(StoredBatchCount(), 3u);
    // Read before the pass, because a published batch leaves the store and its id could not be
    // compared afterwards.
    std::vector<std::string> storedIds = ClientOf()->EventBatcher()->BatchIds();
    ASSERT_TRUE(Flush());
    EXPECT_EQ(StoredBatchCount(), 0u);

    auto bodies = pubsub.Events();
    ASSERT_EQ(bodies.size() - before, 3u) << pubsub.LastRefusal();
    // A multiset, since a plain set would merge the two batches of 61 and hide a missing one. It
    // also leaves the order of the batches open.
    std::multiset<std::size_t> sizes;
    std::set<std::string> publishedIds;
    for (std::size_t b = before; b < bodies.size(); ++b) {
        sizes.insert(bodies[b]["messages"].size());
        // The id of the first message stands for the whole body; the loop below requires the other
        // messages to repeat it.
        const std::string id = Attribute(bodies[b]["messages"][0], "batch_id");
        publishedIds.insert(id);
        for (const auto& message : bodies[b]["messages"]) {
            EXPECT_EQ(Attribute(message, "batch_id"), id);
            // The count includes the current attempt, so a batch that succeeds at once carries 1,
            // not 0.
            EXPECT_EQ(Attribute(message, "batch_retries"), "1");
            for (const char* key : kMandatory) EXPECT_NE(Attribute(message, key), "<none>") << key;
            // Pub/Sub defines message attributes as a map from string to string, so numbers and
            // booleans have to be turned into text before publishing.
            for (const auto& [k, v] : message["attributes"].items()) EXPECT_TRUE(v.is_string()) << k;
        }
    }
    EXPECT_EQ(sizes, (std::multiset<std::size_t>{8, 61, 61}));
    EXPECT_EQ(publishedIds, std::set<std::string>(storedIds.begin(), storedIds.end()));
    for (const auto& id : publishedIds) EXPECT_EQ(id.size(), 32u);

    // Sent as "race finished": the space becomes an underscore in the published name.
    auto first = PublishedMessages("race_finished");
    ASSERT_EQ(first.size(), 130u);
    // Points into the vector above, which must stay unchanged while the pointer is in use. The
    // event is found by its index attribute, so the test does not depend on publish order.
    const OrderedJson* zero = nullptr;
    for (const auto& message : first)
        if (Attribute(message, "index") == "0") zero = &message;
    ASSERT_NE(zero, nullptr);
    // On a name clash the caller's value moves to a key with the prefix custom_, and the client's
    // own value keeps the plain key.
    EXPECT_EQ(Attribute(*zero, "custom_user_id"), "caller's own");
    EXPECT_NE(Attribute(*zero, "user_id"), "caller's own");
    // 1000 characters are cut to 800, and the key of the shortened value is listed in
    // trimmed_attributes.
    EXPECT_EQ(Attribute(*zero, "long"), std::string(800, 'x'));
    EXPECT_EQ(Attribute(*zero, "trimmed_attributes"), "long");
    // An empty value from the caller is left out altogether, unlike the client's own empty A/B
    // test names below.
    EXPECT_EQ(Attribute(*zero, "empty"), "<none>");
    EXPECT_EQ(Attribute(*zero, "platform"), "android");
    EXPECT_EQ(Attribute(*zero, "value"), "1");
    EXPECT_EQ(Attribute(*zero, "zarlytics_version"), "4.4.2");
    EXPECT_EQ(Attribute(*zero, "idfa"), "38400000-8cf0-11bd-b23e-10b96e40000d");
    // No live A/B test: published as empty texts.
    EXPECT_EQ(Attribute(*zero, "ab_test_name"), "");

    // Three publishes share one token, so a single signed assertion was exchanged.
    EXPECT_EQ(oauth.IssuedTokens().size(), 1u);
    EXPECT_EQ(oauth.VerifiedCount(), 1) << oauth.LastRefusal();
    // The secrets stay out of the log.
    for (const auto& line : log.Lines()) {
        EXPECT_EQ(line.find(KEY_PASSWORD), std::string::npos) << line;
        EXPECT_EQ(line.find("ya29."), std::string::npos) << line;
        // Looking for the first 40 characters also finds an assertion that was logged in shortened
        // form.
        EXPECT_EQ(line.find(oauth.Assertions().front().substr(0, 40)), std::string::npos) << line;
    }
}

// A failed publish keeps its batch; offline only the newest batch's count grows; a refused
// token is replaced.
TEST_F(Zarlytics, FailedPublishesKeepTheirBatches) {
    WriteClientConfig(90);
    ASSERT_TRUE(Launch());
    ASSERT_TRUE(DrainStore());
    ASSERT_TRUE(Quiet());

    // 500, then 200: the same batch again, at its second attempt.
    pubsub.QueueStatuses({500});
    Send("one");
    ASSERT_TRUE(Delivered());
    // Flush reports that the pass has ended, not that the publish succeeded. The failure shows in
    // the batch that is still stored and in the log line.
    ASSERT_TRUE(Flush());
    EXPECT_EQ(StoredBatchCount(), 1u);
    EXPECT_EQ(CountLines("Failed to send message to Pub/Sub. [ProtocolError][500]"), 1);
    ASSERT_TRUE(Flush());
    EXPECT_EQ(StoredBatchCount(), 0u);
    auto one = PublishedMessages("one");
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(Attribute(one[0], "batch_retries"), "2");

    // Offline: each pass stops at the newest batch.
    SetOnline(false);
    Send("old");
    ASSERT_TRUE(Delivered());
    // This pass closes the batch that holds "old". Without it "new" could join the same batch, and
    // there would be no older batch to compare with.
    ASSERT_TRUE(Flush());
    Send("new");
    ASSERT_TRUE(Delivered());
    // Three offline passes try the newest batch three times, while the older one keeps the single
    // attempt from the pass before.
    for (int pass = 0; pass < 3; ++pass) ASSERT_TRUE(Flush());
    auto* store = Zarvex::Batching::BatchDataStoreLocator::Find();
    auto ids = ClientOf()->EventBatcher()->BatchIds();
    ASSERT_EQ(ids.size(), 2u);
    // Reads the count from the batch's stored JSON, so it checks the persisted number and not a
    // copy in memory. A value object without a count gives -1, which matches neither expectation
    // below.
    auto attempts = [&](const std::string& id) {
        auto json = OrderedJson::parse(store->GetText(id).value_or("{}"), nullptr, false);
        return json["value"].value("attempts", -1);
    };
    EXPECT_EQ(attempts(ids[0]), 1);  // the pass that closed it, no more
    EXPECT_EQ(attempts(ids[1]), 3);

    // Back online: a 401 drops the token; the next pass has a new one.
    SetOnline(true);
    pubsub.QueueStatuses({401});
    ASSERT_TRUE(Flush());
    // Both batches remain: the pass ends at the refused publish and does not go on to the other
    // batch.
    EXPECT_EQ(StoredBatchCount(), 2u);
    ASSERT_TRUE(RunUntil([&] { return oauth.IssuedTokens().size() == 2; }));
    // The peer counts a token as issued before the client has taken in the reply. Waiting for the
    // client's own copy keeps the next pass from starting without a token.
    ASSERT_TRUE(RunUntil([&] { return !ClientOf()->Token().AccessToken.empty(); }));
    ASSERT_TRUE(Flush());
    EXPECT_EQ(StoredBatchCount(), 0u);
    EXPECT_EQ(PublishedMessages("old").size(), 1u);
    EXPECT_EQ(PublishedMessages("new").size(), 1u);
}

// Batches survive the process: stored, killed without a pass, delivered by the next run once.
TEST_F(Zarlytics, StoredEventsAreDeliveredByTheNextRunOnce) {
    WriteClientConfig(90);
    SetOnline(false);
    ASSERT_TRUE(Launch());
    // 70 events exceed one batch of 61, so a full batch and a partly filled one of 9 both have to
    // survive the restart.
    for (int i = 0; i < 70; ++i) {
        AnalyticsParameters parameters;
        parameters.Set("index", i);
        Send("stored", std::move(parameters));
    }
    ASSERT_TRUE(Delivered());
    // Writes the preferences out before EndRun closes the store and opens it again from the same
    // folder, so the second launch works from what was saved.
    Engine::PreferenceStore::Instance()->Save();
    EndRun();  // no focus loss, no pass

    SetOnline(true);
    ASSERT_TRUE(Launch());
    ASSERT_TRUE(DrainStore());
    auto stored = PublishedMessages("stored");
    // The peer lives through both runs. 70 messages with 70 different indexes mean that no event
    // was lost and none was published twice.
    std::set<std::string> indexes;
    for (const auto& message : stored) indexes.insert(Attribute(message, "index"));
    EXPECT_EQ(stored.size(), 70u);
    EXPECT_EQ(indexes.size(), 70u);
}

// A purchase is its own event, in whole cents, published at once.
TEST_F(Zarlytics, APurchaseIsPublishedAtOnceInCents) {
    WriteClientConfig(90);
    ASSERT_TRUE(Launch());
    ASSERT_TRUE(DrainStore());
    AnalyticsParameters parameters;
    parameters.Set("product_id", std::string("coins_100"));
    parameters.Set("currency_code", std::string("EUR"));
    parameters.Set("quantity", 1);
    parameters.Set("funnel_id", std::string("shop"));
    parameters.Set("unit_price", 1.5);
    // 0.29 * 100 is 28.999999999999996 in double arithmetic, so this price tells rounding from
    // truncation; 1.5 above gives 150 either way.
    parameters.Set("iap_total", 0.29);
    AnalyticsCenter::SendTransactionInternal(std::move(parameters));
    ASSERT_TRUE(RunUntil([&] { return !PublishedMessages("succeed_purchase").empty(); }));
    auto purchase = PublishedMessages("succeed_purchase")[0];
    // A purchase has the fixed value 0; the quantity passed above does not end up here.
    EXPECT_EQ(Attribute(purchase, "value"), "0");
    EXPECT_EQ(Attribute(purchase, "unit_price"), "150");
    EXPECT_EQ(Attribute(purchase, "iap_total"), "29");  // to the nearest cent, not truncated to 28
    EXPECT_EQ(Attribute(purchase, "product_id"), "coins_100");
}

// User properties: one object body; unchanged values send nothing; offline the body waits and
// follows the next successful event publish.
TEST_F(Zarlytics, UserPropertiesGoAsOneMessageAndWaitWhileOffline) {
    WriteClientConfig(90);
    ASSERT_TRUE(Launch());
    ASSERT_TRUE(DrainStore());
    ASSERT_TRUE(RunUntil([&] { return !pubsub.UserProperties().empty(); }));  // the start's message
    const auto start = pubsub.UserProperties().back();
    // User properties travel as a single object under "messages", where event bodies hold an
    // array. Attribute can therefore be given this member directly.
    ASSERT_TRUE(start["messages"].is_object());
    EXPECT_EQ(Attribute(start["messages"], "platform"), "android");
    EXPECT_EQ(Attribute(start["messages"], "zarlytics_version"), "4.4.2");
    // The login service is pointed at a closed port, so there is no id, and the attribute is left
    // out instead of being sent empty.
    EXPECT_EQ(Attribute(start["messages"], "zarlogin_native_login_id"), "<none>");
    EXPECT_EQ(Attribute(start["messages"], "batch_id"), "<none>");

    const std::size_t before = pubsub.UserProperties().size();
    AnalyticsCenter::SetUserPropertyInternal("music on", std::any(true));
    // The repeated value is the one that must send nothing: three calls lead to two messages.
    AnalyticsCenter::SetUserPropertyInternal("music on", std::any(true));
    AnalyticsCenter::SetUserPropertyInternal("country", std::any(std::string("Atlantis")));
    ASSERT_TRUE(Delivered());
    ASSERT_TRUE(RunUntil([&] { return pubsub.UserProperties().size() >= before + 2; }));
    // The wait above ends as soon as two messages are there. One more simulated second gives an
    // unwanted third the time to arrive before the exact count is checked.
    RunSeconds(1);
    EXPECT_EQ(pubsub.UserProperties().size(), before + 2);
    const auto last = pubsub.UserProperties().back()["messages"];
    // Booleans are published as "True" with a capital letter, and the space in the key becomes an
    // underscore.
    EXPECT_EQ(Attribute(last, "music_on"), "True");
    // "country" is a key of the client itself, so the caller's value is moved under custom_, as
    // with user_id on events.
    EXPECT_EQ(Attribute(last, "custom_country"), "Atlantis");
    EXPECT_NE(Attribute(last, "country"), "Atlantis");

    SetOnline(false);
    AnalyticsCenter::SetUserPropertyInternal("level", std::any(7));
    // Two properties set while offline are merged into one waiting body: after the reconnect the
    // count grows by one, not two.
    AnalyticsCenter::SetUserPropertyInternal("skin", std::any(std::string("red")));
    ASSERT_TRUE(Delivered());
    RunSeconds(1);
    EXPECT_EQ(pubsub.UserProperties().size(), before + 2);
    EXPECT_TRUE(ClientOf()->HasPendingUserProperties());

    SetOnline(true);
    Send("after");
    ASSERT_TRUE(Delivered());
    ASSERT_TRUE(Flush());
    ASSERT_TRUE(RunUntil([&] { return pubsub.UserProperties().size() == before + 3; }));
    const auto pending = pubsub.UserProperties().back()["messages"];
    EXPECT_EQ(Attribute(pending, "level"), "7");
    EXPECT_EQ(Attribute(pending, "skin"), "red");
    EXPECT_FALSE(ClientOf()->HasPendingUserProperties());
}

// The token: used until 54:00 after its fetch, refreshed by the publish at 54:01; failures are
// warned once per reason.
TEST_F(Zarlytics, TheTokenIsReusedUntilAMinuteIsLeftAndFailuresAreWarnedOnce) {
    WriteClientConfig(90);
    ASSERT_TRUE(Launch());
    ASSERT_TRUE(DrainStore());
    ASSERT_EQ(oauth.IssuedTokens().size(), 1u);
    const std::int64_t expiry = ClientOf()->Token().TokenExpiration;
    // Moves the clock forward to a given distance before expiry. The token counts as expiring
    // 55:00 after its fetch, so at(60) lands on 54:00 and at(59) on 54:01.
    const auto at = [&](std::int64_t secondsBeforeExpiry) {
        const auto target = Clock::time_point(std::chrono::seconds(expiry - secondsBeforeExpiry));
        clock->AdvanceSeconds(std::chrono::duration<double>(target - clock->UtcNow()).count());
    };
    Send("at 54 00");
    // Batched before the clock is set, because waiting for delivery may itself run frames of 0.1 s
    // and would shift the exact moment.
    ASSERT_TRUE(Delivered());
    at(60);  // 54:00 after the fetch
    ASSERT_TRUE(Flush());
    EXPECT_EQ(PublishedMessages("at_54_00").size(), 1u);
    // Exactly 60 seconds left is still enough, so the first token is used again.
    EXPECT_EQ(oauth.IssuedTokens().size(), 1u);

    Send("at 54 01");
    ASSERT_TRUE(Delivered());
    at(59);  // 54:01: the publish stops and a new token is fetched
    ASSERT_TRUE(Flush());
    // The pass completes without publishing; the batch stays stored for the pass after the
    // refresh.
    EXPECT_TRUE(PublishedMessages("at_54_01").empty());
    ASSERT_TRUE(
        RunUntil([&] { return oauth.IssuedTokens().size() == 2 && !ClientOf()->Token().NeedsRefresh(); }));
    ASSERT_TRUE(Flush());
    EXPECT_EQ(PublishedMessages("at_54_01").size(), 1u);
    EXPECT_EQ(oauth.VerifiedCount(), 2);

    // An hour offline, the token running out on the way: one warning, however many attempts.
    SetOnline(false);
    Send("offline");
    ASSERT_TRUE(Delivered());
    // An hour is longer than the token's lifetime, so the later passes find it expired and cannot
    // fetch another while offline.
    for (int minute = 0; minute < 60; ++minute) {
        RunSeconds(60);
        ASSERT_TRUE(Flush());
    }
    EXPECT_EQ(CountLines("GetAccessToken failed : Network not reachable"), 1);
    EXPECT_TRUE(ClientOf()->Token().NeedsRefresh());

    // Back online with the endpoint refusing: the same refusal is warned once, a new reason again.
    oauth.SetFault(Fakes::FakeOAuthTokenServer::Fault::InvalidGrant);
    SetOnline(true);
    // No Flush is called from here on; the repeated fetch attempts come from the running client as
    // simulated time passes.
    RunSeconds(60);
    EXPECT_EQ(CountLines("invalid_grant"), 1);
    oauth.SetFault(Fakes::FakeOAuthTokenServer::Fault::BrokenJson);
    RunSeconds(30);
    oauth.SetFault(Fakes::FakeOAuthTokenServer::Fault::InvalidGrant);
    RunSeconds(30);
    // The count rises to 2 because another reason came in between: a failure is compared with the
    // last one warned, not with all earlier ones.
    EXPECT_EQ(CountLines("invalid_grant"), 2);
    EXPECT_EQ(CountLines("The token reply is not a JSON object"), 1);
    oauth.SetFault(Fakes::FakeOAuthTokenServer::Fault::None);
    // Once the peer answers normally again the client recovers by itself, without a new launch.
    ASSERT_TRUE(RunUntil([&] { return !ClientOf()->Token().NeedsRefresh(); }));
}

}  // namespace
