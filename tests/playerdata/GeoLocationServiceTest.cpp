/*
 * Runs the geolocation service through whole start-ups against a local fake of the IP service and
 * the lookup service. A test prepares settings, stored preferences and scripted replies, starts a
 * run, waits for the location event and then compares its reason with the record, the preferences
 * and the requests the fake received. Preferences outlive a run, so a later start in the same test
 * sees what an earlier one cached. Time is simulated, which lets a test jump hours ahead and check
 * expiry to within seconds.
 */
#include <gtest/gtest.h>

#include <any>

#include "engine/core/Time.h"
#include "playerdata/segmentation/GeoLocationService.h"
#include "playerdata/segmentation/GeoLocationSettings.h"
#include "tests/fakes/FakeGeoServices.h"
#include "tests/fakes/MainThreadPump.h"
#include "tests/playerdata/SegmentationFixture.h"

using Fakes::FakeGeoServices;
using Fakes::FakeReply;
using Zarvex::GeoLocation::DataOrigin;
using Zarvex::GeoLocation::GeoLocationService;
using Zarvex::Services::ServiceStatus;

namespace {

constexpr std::int64_t DayMs = 86'400'000;
// The record is stored under this key and its expiry under the same key with "_date" added, as
// milliseconds since the epoch in decimal text.
const std::string Key = GeoLocationService::CACHED_GEO_DATA_KEY;
const std::string DateKey = Key + "_date";

std::int64_t Ms(std::chrono::system_clock::time_point t) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(t.time_since_epoch()).count();
}

class Geo : public SegmentationFixture {
protected:
    // The base fixture comes first, and the fake must be running before its addresses can go into
    // the settings.
    void SetUp() override {
        SegmentationFixture::SetUp();
        ASSERT_TRUE(peer.IsRunning());
        WriteSettings(peer.IpAddressUrl(), peer.LocationServiceUrl());
    }
    // Both addresses are pasted into the JSON text without escaping, so they must not contain
    // quotes or backslashes.
    void WriteSettings(const std::string& ipUrl, const std::string& locationUrl) {
        WriteResource(
            Zarvex::GeoLocation::GeoLocationSettings::PATH_IN_RESOURCES,
            R"({"ipAddressUrl": ")" + ipUrl + R"(", "locationServiceUrl": ")" + locationUrl + R"("})");
    }
    // Plays one launch of the game at the given time and returns once start-up has finished.
    // Settings and scripted replies have to be in place before the call, because the service may
    // send its requests during start-up.
    void Start(std::chrono::system_clock::time_point utc = T0) {
        StartRun({"Zarvex.DataCacheNS.DataCacheLocal", "Zarvex.Analytics.AnalyticsCenter",
                  "Zarvex.GeoLocation.GeoLocationService"},
                 utc);
        ASSERT_TRUE(RunUntilStarted());
        geo = Service<GeoLocationService>();
        ASSERT_NE(geo, nullptr);
        EXPECT_EQ(registry->GetServiceStatus<GeoLocationService>(), ServiceStatus::SUCCESS);
    }
    // The "reason" of every location event so far.
    std::vector<std::string> Reasons() {
        // Events are delivered to the recorder before they are read. A failed delivery gives an
        // empty list, which looks the same as no event yet.
        std::vector<std::string> reasons;
        if (!Deliver()) return reasons;
        for (const auto* e : Recorder()->Events()) {
            if (e->Key != Delivered(GeoLocationService::EVENT_NAME)) continue;
            const std::any* found = e->Parameters.Find("reason");
            reasons.push_back(found ? std::any_cast<std::string>(*found) : "<none>");
        }
        return reasons;
    }
    bool WaitForEvent() {
        // The condition calls Reasons on each check, so delivery is tried again until the first
        // location event has arrived.
        return Pump([&] { return !Reasons().empty(); });
    }
    std::string CountryCode() { return geo->GeoLocationData()->CountryCode(); }
    // Falls back to 0 when no date is stored, so a missing entry fails the lower bound instead of
    // throwing on an empty text.
    std::int64_t StoredExpiry() { return std::stoll(Prefs().GetString(DateKey, "0")); }

    FakeGeoServices peer;
    // Borrowed from the registry and fetched again by each Start, so it refers to the service of
    // the latest run.
    GeoLocationService* geo = nullptr;
};

// Three runs share one set of preferences: a first download at T0, a start three hours later
// inside the day, and one after 48 hours when the record has expired.
TEST_F(Geo, DownloadsOnceADayUsesTheCacheMeanwhileAndReplacesAnExpiredRecordLate) {
    Start();
    ASSERT_TRUE(WaitForEvent());
    EXPECT_EQ(Reasons(), std::vector<std::string>{"INTERNET"});
    EXPECT_EQ(CountryCode(), "FR");
    EXPECT_EQ(geo->GeoLocationData()->City(), "Paris");
    EXPECT_EQ(peer.LookedUpAddresses(), std::vector<std::string>{FakeGeoServices::DefaultAddress});
    EXPECT_EQ(peer.Problems(), std::vector<std::string>{});
    EXPECT_EQ(geo->GET_IP_ADDRESS_URL(), peer.IpAddressUrl());
    EXPECT_EQ(geo->GET_LOCATION_URL(), peer.LocationServiceUrl() + "/json.gp?ip=");
    std::string stored = Prefs().GetString(Key);
    // The record sits inside a "value" envelope, and the check pins the beginning of the stored
    // text, including the order of its first fields.
    EXPECT_EQ(stored.rfind(R"({"value":{"geoplugin_request":"203.0.113.7","geoplugin_status":200,)", 0), 0u)
        << stored;
    EXPECT_NE(stored.find(R"("geoplugin_countryCode":"FR")"), std::string::npos) << stored;
    // Written a day after the download landed, which is at most a few simulated seconds in.
    EXPECT_GE(StoredExpiry(), Ms(T0) + DayMs);
    // The upper bound leaves ten seconds for the simulated time that passes before the download
    // lands.
    EXPECT_LE(StoredExpiry(), Ms(T0) + DayMs + 10'000);
    EndRun();

    // Three hours later: the cached record, no request at all.
    peer.Server().ClearRequests();
    Start(T0 + std::chrono::hours(3));
    EXPECT_EQ(Reasons(), std::vector<std::string>{"TEMPORARY_CACHE"});
    EXPECT_EQ(geo->Origin(), DataOrigin::TEMPORARY_CACHE);
    EXPECT_EQ(CountryCode(), "FR");
    // The pump keeps running for a moment so that a request sent late would still be counted.
    Fakes::MainThreadPump::RunFor(std::chrono::milliseconds(50));
    EXPECT_EQ(peer.Server().RequestCount(), 0u);
    EndRun();

    // Two days later with a slow lookup: ready at 2 s on the expired record, replaced when the
    // reply lands at 3 s, and stored for another day.
    peer.SetLocationAnswer(
        FakeReply::Json(FakeGeoServices::LocationJson("DE", "Germany", "Bavaria", "Munich")));
    // The lookup is held back before the start, so the IP request can be answered while the
    // location reply stays out.
    peer.Server().Hold(FakeGeoServices::LocationPath);
    const auto run3 = T0 + std::chrono::hours(48);
    Start(run3);
    // Start-up waits two simulated seconds for the download and then goes on with what it has.
    EXPECT_NEAR(Engine::Time::realtimeSinceStartup(), 2.0, 0.05);
    EXPECT_EQ(geo->Origin(), DataOrigin::EXPIRED_CACHE);
    EXPECT_EQ(CountryCode(), "FR");
    // Being ready on the expired record sends no event; the event comes only when the download has
    // ended.
    EXPECT_EQ(Reasons(), std::vector<std::string>{});
    // The lookup must have reached the fake before it is released, or there would be no held reply
    // to let go.
    ASSERT_TRUE(Pump([&] { return peer.Server().HeldCount() == 1; }));
    // Moves the clock from 2 s to 3 s after the start, which the expiry bounds below rely on.
    clock->AdvanceSeconds(1.0);
    peer.Server().Release(FakeGeoServices::LocationPath);
    ASSERT_TRUE(WaitForEvent());
    EXPECT_EQ(Reasons(), std::vector<std::string>{"INTERNET"});
    EXPECT_EQ(CountryCode(), "DE");
    EXPECT_NE(Prefs().GetString(Key).find(R"("geoplugin_countryCode":"DE")"), std::string::npos);
    // The day counts from the moment the reply lands, not from the start of the run: 3 s in, plus
    // one day, with a second of slack above.
    EXPECT_GE(StoredExpiry(), Ms(run3) + 3'000 + DayMs);
    EXPECT_LE(StoredExpiry(), Ms(run3) + 4'000 + DayMs);
}

// The IP request fails first, so the lookup is never sent. The defaults must not be stored either,
// or the next start could take them for a cached record.
TEST_F(Geo, RefusedConnectionKeepsTheDefaultsAndWritesNothing) {
    WriteSettings(Fakes::FakeHttpServer::ClosedUrl("/ip"), peer.LocationServiceUrl());
    Start();
    ASSERT_TRUE(WaitForEvent());
    EXPECT_EQ(Reasons(), std::vector<std::string>{"DEFAULT_VALUES"});
    EXPECT_EQ(CountryCode(), "unknown");
    EXPECT_EQ(geo->GeoLocationData()->geoplugin_inEU, -1);
    EXPECT_FALSE(Prefs().HasKey(Key));
    EXPECT_FALSE(Prefs().HasKey(DateKey));
    EXPECT_EQ(peer.LocationRequests(), 0u);
}

// The IP answer goes into the lookup's URL: only one plain address is taken, percent-encoded.
TEST_F(Geo, OnlyAPlainAddressFromTheIpServiceIsLookedUp) {
    struct Case {
        const char* name;
        FakeReply answer;
        const char* lookedUp;  // null: no lookup
        const char* rawQuery;
    };
    // The huge answer ends in a valid address, so its size alone must refuse it. In the last case
    // the blanks are trimmed and each colon becomes %3A in the query.
    std::vector<Case> cases = {
        {"html page", FakeReply{200, {}, "<html><body>203.0.113.7</body></html>", "text/html", false},
         nullptr, ""},
        {"two addresses", FakeReply::Text("203.0.113.7 198.51.100.1"), nullptr, ""},
        {"address with path", FakeReply::Text("203.0.113.7/../admin?x=1"), nullptr, ""},
        {"empty", FakeReply::Text(""), nullptr, ""},
        {"huge", FakeReply::Text(std::string(100000, ' ') + "203.0.113.7"), nullptr, ""},
        {"ipv6 with blanks", FakeReply::Text("  2001:db8::1\r\n"), "2001:db8::1", "ip=2001%3Adb8%3A%3A1"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Requests of the previous case are dropped, so the counts and addresses below belong to
        // this case alone.
        peer.Server().ClearRequests();
        peer.SetIpAnswer(c.answer);
        Start();
        ASSERT_TRUE(WaitForEvent());
        if (c.lookedUp) {
            EXPECT_EQ(peer.LookedUpAddresses(), std::vector<std::string>{c.lookedUp});
            EXPECT_EQ(peer.Server().Requests(FakeGeoServices::LocationPath).at(0).Query, c.rawQuery);
            EXPECT_EQ(Reasons(), std::vector<std::string>{"INTERNET"});
        } else {
            EXPECT_EQ(peer.LocationRequests(), 0u);
            EXPECT_EQ(Reasons(), std::vector<std::string>{"DEFAULT_VALUES"});
            EXPECT_TRUE(AnyLineHas("The public IP service answered no IP address"));
        }
        EndRun();
        // A record left by a successful case would let the next start answer from the cache
        // without asking the IP service, so both entries go.
        Prefs().DeleteKey(Key);
        Prefs().DeleteKey(DateKey);
    }
    EXPECT_EQ(peer.Problems(), std::vector<std::string>{});
}

// The queued reply is used for the first lookup only. It carries no country, so the service asks a
// second time and gets the fake's usual "FR" record, which explains the two requests.
TEST_F(Geo, ARecordFromTheRetryIsKeptAndCached) {
    peer.QueueLocationAnswer(FakeReply::Json(FakeGeoServices::LocationJson("unknown", "unknown")));
    Start();
    ASSERT_TRUE(WaitForEvent());
    EXPECT_EQ(Reasons(), std::vector<std::string>{"INTERNET_RETRY"});
    EXPECT_EQ(peer.LocationRequests(), 2u);
    EXPECT_EQ(CountryCode(), "FR");
    EXPECT_NE(Prefs().GetString(Key).find(R"("geoplugin_countryCode":"FR")"), std::string::npos);
    EXPECT_TRUE(Prefs().HasKey(DateKey));
}

TEST_F(Geo, BrokenLookupReplyKeepsTheExpiredRecord) {
    const std::string stored =
        R"({"value":{"geoplugin_countryCode":"DE","geoplugin_countryName":"Germany","geoplugin_city":"Berlin"}})";
    Prefs().SetString(Key, stored);
    // One second before the start time, so the record counts as expired and a download is
    // attempted.
    Prefs().SetString(DateKey, std::to_string(Ms(T0) - 1000));
    // The reply breaks off after a readable country code; "FR" must not slip into the record from
    // it.
    peer.SetLocationAnswer(FakeReply::Json(R"({"geoplugin_countryCode":"FR",)"));
    Start();
    ASSERT_TRUE(WaitForEvent());
    EXPECT_EQ(Reasons(), std::vector<std::string>{"EXPIRED_CACHE"});
    EXPECT_EQ(CountryCode(), "DE");
    EXPECT_EQ(geo->GeoLocationData()->City(), "Berlin");
    // The stored record has no region, and a property missing from the JSON reads as "unknown".
    EXPECT_EQ(geo->GeoLocationData()->Region(), "unknown");
    EXPECT_TRUE(AnyLineHas("[GeoLocationService] Failed to fetch location data : "));
    // A failed lookup leaves the stored text exactly as it was.
    EXPECT_EQ(Prefs().GetString(Key), stored);
    // An unreadable reply is not asked for again, unlike a readable one without a country.
    EXPECT_EQ(peer.LocationRequests(), 1u);
}

// Megabyte replies of the lookup fail it with a short line.
TEST_F(Geo, MegabyteLookupRepliesLogShortLines) {
    // One reply is JSON whose string never closes, the other is HTML labelled as JSON; both fail
    // in parsing.
    for (const std::string& reply : {R"({"geoplugin_countryCode":")" + std::string(1024 * 1024, 'F'),
                                     "<html><body>" + std::string(1024 * 1024, 'x') + "</body></html>"}) {
        peer.SetLocationAnswer(FakeReply::Json(reply));
        Start();
        ASSERT_TRUE(WaitForEvent());
        EXPECT_EQ(Reasons(), std::vector<std::string>{"DEFAULT_VALUES"});
        EXPECT_TRUE(AnyLineHas("[GeoLocationService] Failed to fetch location data : "));
        for (const auto& line : log.Lines()) EXPECT_LT(line.size(), 4096u);
        EndRun();
    }
}

TEST_F(Geo, UnusableAddressesInTheSettingsSendNothing) {
    struct Case {
        const char* ipUrl;
        const char* problem;
    };
    for (const Case& c : std::vector<Case>{{"http://public-ip.travor-race.invalid/", "plain http is refused"},
                                           {"ftp://127.0.0.1/ip", "unsupported scheme"},
                                           {"", "the address is empty"}}) {
        SCOPED_TRACE(c.ipUrl);
        WriteSettings(c.ipUrl, peer.LocationServiceUrl());
        Start();
        ASSERT_TRUE(WaitForEvent());
        EXPECT_EQ(Reasons(), std::vector<std::string>{"DEFAULT_VALUES"});
        EXPECT_TRUE(AnyLineHas(c.problem));
        EndRun();
    }
    // The requests are not cleared between the cases, so this zero covers all three runs.
    EXPECT_EQ(peer.Server().RequestCount(), 0u);
}

}  // namespace
