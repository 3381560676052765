/*
 * Runs the service registry over a real preference store and a fake backend, then checks what is
 * stored on the device and what was sent to the server. A test seeds both sides first, because Run
 * does not return until the start, with its fetch and merge, is over. It then makes online sets
 * through `cache`, waits for the send and compares the recorded form field with the exact JSON.
 * Prefs() shows the stored kind and value, while `cache` shows what a caller reads. Shutdown ends
 * a run but leaves the store open, so a second Run meets the data of the first.
 */
#include <gtest/gtest.h>

#include "engine/core/SystemInfo.h"
#include "foundation/settings/SettingsTypes.h"
#include "playerdata/store/DataCache.h"
#include "playerdata/store/DataCacheOnlineConfig.h"
#include "playerdata/store/IdentityManager.h"
#include "playerdata/store/UserId.h"
#include "tests/playerdata/BackendFixture.h"

using namespace Zarvex::DataCacheNS;
using Fakes::FakeReply;
using Zarvex::Services::ServiceStatus;
using Zarvex::Services::ServiceType;
using Kind = Engine::PreferenceStore::Kind;

namespace {

// Run compares the first name of its list with the first name here to decide which backend the run
// talks to. Another service put in front of this list alone is harmless, but the two lists must
// never begin with the same name.
const std::vector<std::string> FullRegistry = {"Zarvex.ApplicationId.ApplicationIdService",
                                               "Zarvex.Sharing.SharedData",
                                               "Zarvex.DataCacheNS.DataCacheLocal",
                                               "Zarvex.Identity.IdentityManager",
                                               "Zarvex.Login.ZarLogin",
                                               "Zarvex.DataCacheNS.DataCache",
                                               "Zarvex.Identity.UserId"};
// Without the application id and user id services the requests go to the fixture's own `backend`,
// and no user id is queued at start. That is why the batches expected from these runs hold no
// "ZarvexUserId".
const std::vector<std::string> StoreRegistry = {"Zarvex.DataCacheNS.DataCacheLocal",
                                                "Zarvex.Identity.IdentityManager", "Zarvex.Login.ZarLogin",
                                                "Zarvex.DataCacheNS.DataCache"};
// Seeds are filed under this player, so a fetch finds them only while the login settings lead to
// the same id.
const std::string Player = "player-device-1";
// An override list with no entries. It comes back inside the sent batches as the value of
// "VersionsOverWritten", so a change of this text also changes the JSON the tests expect.
const std::string NoOverrides = R"({"value":{"Versions":[]}})";

// The real registry over a real store and the fake backend; the online settings come from the
// overlay folder. A "run" is one start of the registry; a kill ends it without any save.
class Sync : public BackendFixture {
protected:
    // The online settings instance outlives a single test, so it is dropped here and again in
    // TearDown. Otherwise a test could start with the backend address and authority of the one
    // before it.
    void SetUp() override {
        BackendFixture::SetUp();
        Zarvex::Settings::RegisterSettingsTypes();
        Engine::SystemInfo::Init(folder.Path() / "data");
        DataCacheOnlineConfig::SetInstance(nullptr);
        ASSERT_TRUE(app.IsRunning());
    }
    void TearDown() override {
        DataCacheOnlineConfig::SetInstance(nullptr);
        BackendFixture::TearDown();
    }

    // The identity service names the entity, so the full registry talks to `app`.
    Fakes::FakeBackend& Peer() { return _entityFromApp ? app : backend; }

    // `extra` is pasted in just before the closing brace, so it must bring its own leading comma:
    // `, "authorityType": 1` gives {"UrlDataStorage": "...", "authorityType": 1}. The stream is a
    // temporary that closes at the end of its statement, so the file is complete before the
    // resource cache and the settings instance are dropped. Both drops are needed for the next
    // start to see the new file.
    void WriteOnlineConfig(const std::string& extra = "") {
        std::ofstream(folder.Path() / "overlay" / "DataCacheOnlineConfig.json")
            << "{\"UrlDataStorage\": \"" << Peer().BaseUrl() << "\"" << extra << "}";
        Engine::Resources::ClearCache();
        DataCacheOnlineConfig::SetInstance(nullptr);
    }

    // One start of the registry, up to the point where it reports itself initialized. `services`
    // must not be empty, because its first name is read. Seeds, scripted replies and device values
    // have to be in place before the call.
    void Run(const std::vector<std::string>& services, const std::string& configExtra = "") {
        // Set before the settings are written, since Peer() reads this flag and both settings
        // files take their address from it.
        _entityFromApp = services.front() == FullRegistry.front();
        WriteLoginSettings(Peer().BaseUrl());
        WriteOnlineConfig(configExtra);
        StartRegistry(services);
        ASSERT_TRUE(Pump([&] { return registry->IsInitialized(); }));
        cache = registry->GetService<DataCache>(true);
        ASSERT_NE(cache, nullptr);
    }
    // Ends the run as a killed process would: no focus loss, no save; then a new process opens
    // the same files.
    void Kill() {
        // The old instance has to be closed before the same folder is opened again. What the next
        // run finds is then what reached the files, not what the old instance held in memory.
        Engine::EngineLoop::Shutdown();
        Engine::PreferenceStore::CloseInstance();
        ASSERT_EQ(Engine::PreferenceStore::OpenInstance(folder.Path() / "data"),
                  Engine::PreferenceStore::OpenStatus::Ok);
    }
    // Waits for the end of a send, not for its success: it also returns true after a batch
    // answered with 500, and at once when nothing is being sent. Tests therefore check the outcome
    // separately.
    bool WaitSent() {
        return Pump([&] { return !cache->IsCurrentlySendingData(); });
    }
    ServiceStatus StatusOf(const std::string& name) {
        return registry->GetServiceStatus(ServiceType(Engine::TypeRegistry::Main().Find(name), name));
    }
    // Holds the saves recorded since the last ClearRequests, failed ones included, so the expected
    // count grows from batch to batch within a test.
    std::vector<Fakes::RecordedRequest> Saves() { return Peer().Requests("player", "data/save/multiple"); }
    // Looked up anew on each call because Kill replaces the instance. A reference kept across Kill
    // would point to the closed store.
    static Engine::PreferenceStore& Prefs() { return *Engine::PreferenceStore::Instance(); }

    Fakes::FakeBackend app{TestSalt, "zarvex.travor-race"};
    // Borrowed from the registry of the current run and set again by each Run. It must not be used
    // after Shutdown or Kill until the next Run has returned.
    DataCache* cache = nullptr;
    bool _entityFromApp = false;
};

// Follows one set of files through a good batch, a failed batch and a restart. The queue, the
// record of the batch under way and the values all have to be in the store, because Kill gives the
// run no chance to save them at the end.
TEST_F(Sync, BatchesSurviveAFailedSendAndAKilledProcess) {
    app.Seed(Player, "OverrideVersions", NoOverrides);
    app.Seed(Player, "Stage", "12");

    // Run 1: login, fetch, the user id queued.
    Run(FullRegistry);
    for (const auto& name : FullRegistry) EXPECT_EQ(StatusOf(name), ServiceStatus::SUCCESS) << name;
    EXPECT_EQ(app.Requests("signed", "player/login").size(), 1u);
    EXPECT_EQ(app.Requests("player", "data/get/all").size(), 1u);
    EXPECT_TRUE(cache->WasAbleToFetchData());
    // The backend delivers the text "12". The device had no such key, so the text itself decides
    // the kind, and whole digits within range become an Int.
    EXPECT_EQ(Prefs().KindOf("Stage"), Kind::Int);
    EXPECT_EQ(cache->GetInt("Stage"), 12);
    const std::string userId = registry->GetService<Zarvex::Identity::IdentityManager>()->DeviceIdentifier();
    ASSERT_FALSE(userId.empty());
    EXPECT_EQ(cache->GetString("ZarvexUserId"), userId);
    EXPECT_TRUE(cache->GetBool("IsUserIdAlreadySetOnline"));
    // The user id set during the start is already update 1. This fixes how many sets fit below:
    // eight more make nine, and the one after them is the tenth.
    EXPECT_EQ(cache->UpdatesCount(), 1);

    // Nine more online sets: the tenth update sends everything in one batch.
    cache->SetIntOnline("Coins", 150);
    cache->SetBoolOnline("Sound", true);
    cache->SetFloatOnline("Speed", 2.5f);
    cache->SetLongOnline("FirstLoginTime", 1700000000123);
    cache->SetStringOnline("Name", "Ann");
    cache->SetIntOnline("Stage", 13);
    // A repeated set counts as an update but adds no second entry. "Coins" goes out once, with the
    // latest value 175, and keeps the place in the order that its first set gave it.
    cache->SetIntOnline("Coins", 175);
    cache->SetObjectOnline("Tags",
                           std::make_shared<std::vector<std::string>>(std::vector<std::string>{"a", "b"}));
    // Nine updates so far, one from the start and eight here, so nothing may have left yet.
    EXPECT_TRUE(Saves().empty());
    cache->SetFloatOnline("Volume", 0.1f);
    ASSERT_TRUE(WaitSent());
    auto saves = Saves();
    ASSERT_EQ(saves.size(), 1u);
    // Pins the wire form and the order of first sets. A bool travels as 1, a 64-bit value as
    // quoted text, and an object as JSON text wrapped in "value" and escaped inside the outer
    // JSON. "VersionsOverWritten" is added by the send itself and comes last.
    EXPECT_EQ(
        saves[0].FormField("data"),
        "{\"ZarvexUserId\":\"" + userId +
            R"(","Coins":175,"Sound":1,"Speed":2.5,"FirstLoginTime":"1700000000123","Name":"Ann","Stage":13,)"
            R"("Tags":"{\"value\":[\"a\",\"b\"]}","Volume":0.1,"VersionsOverWritten":"{\"value\":{\"Versions\":[]}}"})");
    // This record exists only while a batch is unconfirmed. It goes after a successful send and
    // must stay after a failed one, since the next run rebuilds its queue from it.
    EXPECT_FALSE(Prefs().HasKey(DataCache::KEYS_BEING_SENT_KEY));
    // "VersionsOverWritten" counts as an update, though it left with this batch.
    EXPECT_EQ(cache->UpdatesCount(), 1);
    EXPECT_TRUE(cache->KeysToSend().empty());

    // The next batch fails with 500, then the process dies.
    app.Script("player", "data/save/multiple", FakeReply::Text("down for maintenance", 500));
    cache->SetIntOnline("Coins", 200);
    cache->SetStringOnline("Name", "Bo");
    // Two sets stay well below ten updates, so the batch leaves only because it is asked for here.
    cache->SaveOnline();
    ASSERT_TRUE(WaitSent());
    EXPECT_EQ(Saves().size(), 2u);
    // The three keys are "Coins", "Name" and "VersionsOverWritten", which the send adds. After the
    // failure they are all back in the queue as well as in the stored record.
    EXPECT_TRUE(AnyLineHas("SendDirtyKeys - Failed to send 3 keys"));
    EXPECT_TRUE(Prefs().HasKey(DataCache::KEYS_BEING_SENT_KEY));
    EXPECT_EQ(cache->KeysToSend().size(), 3u);
    EXPECT_NE(Prefs().GetString(DataCache::ONLINE_CACHE_KEYS_KEY).find("\"Coins\""), std::string::npos);
    Kill();

    // Run 2 over the same files: no login, the cut-off batch goes again, everything starts.
    app.Unscript("player", "data/save/multiple");
    // Drops the requests of run 1, so that the login and save counts below speak for run 2 alone.
    app.Server().ClearRequests();
    Run(FullRegistry);
    for (const auto& name : FullRegistry) EXPECT_EQ(StatusOf(name), ServiceStatus::SUCCESS) << name;
    EXPECT_TRUE(app.Requests("signed", "player/login").empty());
    // No set has been made in this run yet: the three keys come from what the killed run left in
    // the files. The user id is not among them, because run 1 had already sent it.
    EXPECT_EQ(cache->KeysToSend().size(), 3u);
    cache->SaveOnline();
    ASSERT_TRUE(WaitSent());
    saves = Saves();
    ASSERT_EQ(saves.size(), 1u);
    EXPECT_EQ(saves[0].FormField("data"),
              R"({"Coins":200,"Name":"Bo","VersionsOverWritten":"{\"value\":{\"Versions\":[]}}"})");
    EXPECT_FALSE(Prefs().HasKey(DataCache::KEYS_BEING_SENT_KEY));
    EXPECT_FALSE(Prefs().HasKey(DataCache::KEYS_TO_SEND_KEY));
    EXPECT_EQ(app.Problems(), std::vector<std::string>{});
    // The user id went out once, in run 1.
    auto held = app.PlayerData(Player);
    EXPECT_EQ(std::count_if(held.begin(), held.end(), [](auto& e) { return e.first == "ZarvexUserId"; }), 1);
}

// One fetched entry merged into a device that holds `local` (or nothing) under the key.
TEST_F(Sync, MergeByAuthorityRulesAndOverrides) {
    // `config` is the tail handed to Run, and `device` fills the emptied store before the start.
    // An empty `kind` means that the key must be absent afterwards, and `stored` is then not
    // compared.
    struct Case {
        const char* name;
        const char* config;
        std::function<void(Engine::PreferenceStore&)> device;
        const char* remote;
        std::optional<Kind> kind;
        std::string stored;  // the stored value as text
    };
    auto none = [](Engine::PreferenceStore&) {};
    auto stage5 = [](Engine::PreferenceStore& p) { p.SetInt("Key", 5); };
    const char* server = R"(, "authorityType": 1)";
    // A rule for a single key outranks the general authority. With no authorityType given the
    // device's 5 would stay, but this rule lets the fetched 12 replace it.
    const char* serverRule =
        R"(, "gameKeyComparers": [{"Key": "Key", "Comparer": "Zarvex.DataCacheNS.ServerAuthorityKeyComparer"}])";
    // The reverse mix: server authority in general, the client's for this key. It is stricter than
    // general client authority, which still accepts 12 when the device lacks the key, while this
    // rule leaves the key absent.
    const char* clientRule =
        R"(, "authorityType": 1, "gameKeyComparers": [{"Key": "Key", "Comparer": "Zarvex.DataCacheNS.ClientAuthorityKeyComparer"}])";
    // A key the device lacks takes its kind from the fetched text: "12" is an Int, "2.5" a Float,
    // and numbers that fit neither stay text unchanged. A key it already holds keeps its kind, so
    // 1.5f overwritten by "3" is still a Float and "1" overwritten by "5" is still a String.
    std::vector<Case> cases = {
        {"client authority, device lacks the key", "", none, "12", Kind::Int, "12"},
        {"client authority, device holds it", "", stage5, "12", Kind::Int, "5"},
        {"server authority, device holds it", server, stage5, "12", Kind::Int, "12"},
        {"server authority, fraction", server, none, "2.5", Kind::Float, "2.5"},
        {"server authority, plain text", server, none, "abc", Kind::String, "abc"},
        {"server authority, beyond the integer range", server, none, "1e10", Kind::String, "1e10"},
        {"server authority, 20 digits as they came", server, none, "12345678901234567890", Kind::String,
         "12345678901234567890"},
        {"server authority, deletion marker dropped", server, none, "", std::nullopt, ""},
        {"server rule under client authority", serverRule, stage5, "12", Kind::Int, "12"},
        {"client rule, device lacks the key", clientRule, none, "12", std::nullopt, ""},
        {"stored float keeps its kind", server, [](Engine::PreferenceStore& p) { p.SetFloat("Key", 1.5f); },
         "3", Kind::Float, "3"},
        {"stored 64-bit text keeps its kind", server,
         [](Engine::PreferenceStore& p) { p.SetString("Key", "1"); }, "5", Kind::String, "5"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The store stays open from case to case, so it is emptied before the device value is set.
        // Otherwise the previous case's "Key" would decide both the merge and the kind.
        Prefs().DeleteAll();
        backend.Seed(Player, "OverrideVersions", NoOverrides);
        backend.Seed(Player, "Key", c.remote);
        c.device(Prefs());
        Run(StoreRegistry, c.config);
        EXPECT_TRUE(cache->WasAbleToFetchData());
        EXPECT_EQ(Prefs().KindOf("Key"), c.kind);
        if (c.kind == Kind::Int) {
            EXPECT_EQ(std::to_string(Prefs().GetInt("Key")), c.stored);
        } else if (c.kind == Kind::Float) {
            EXPECT_FLOAT_EQ(Prefs().GetFloat("Key"), std::stof(c.stored));
        } else if (c.kind == Kind::String) {
            EXPECT_EQ(Prefs().GetString("Key"), c.stored);
        }
        Engine::EngineLoop::Shutdown();
    }
}

// A reinstall fetches the online user id; digits only, it is stored as a number and still reads
// back as the same text.
TEST_F(Sync, FetchedNumericUserIdReadsBackAsItsText) {
    backend.Seed(Player, "OverrideVersions", NoOverrides);
    backend.Seed(Player, "ZarvexUserId", "12345");
    Run(StoreRegistry, R"(, "authorityType": 1)");
    ASSERT_TRUE(cache->WasAbleToFetchData());
    EXPECT_EQ(cache->GetString("ZarvexUserId"), "12345");
    // This overload can also answer that there is no value, so a user id stored as a number must
    // not be taken for a missing one.
    EXPECT_EQ(cache->GetString("ZarvexUserId", std::nullopt), std::optional<std::string>("12345"));
    auto* identity = registry->GetService<Zarvex::Identity::IdentityManager>();
    ASSERT_NE(identity, nullptr);
    EXPECT_EQ(identity->UserId(), std::optional<std::string>("12345"));
    EXPECT_EQ(cache->GetString("absent", "fallback"), "fallback");
}

// The general authority here is the client's, so the device's 5 would normally stay. The server
// lists version 3 for "Stage" while the device has applied version 2, and the higher version lets
// 12 in. The applied list must then read 3 and keep reading 3 through later runs, even one whose
// fetch fails.
TEST_F(Sync, OverrideVersionWinsOnceAndStaysApplied) {
    backend.Seed(Player, "OverrideVersions", R"({"value":{"Versions":[{"Key":"Stage","Version":3}]}})");
    backend.Seed(Player, "Stage", "12");
    Prefs().SetInt("Stage", 5);
    Prefs().SetString("VersionsOverWritten", R"({"value":{"Versions":[{"Key":"Stage","Version":2}]}})");
    Run(StoreRegistry);
    EXPECT_EQ(Prefs().GetInt("Stage"), 12);
    ASSERT_TRUE(PumpUntilDone(cache->SendDirtyKeys()));  // nothing queued yet: answers at once
    cache->SetIntOnline("Stage", 20);
    cache->SaveOnline();
    ASSERT_TRUE(WaitSent());
    EXPECT_EQ(Prefs().GetString("VersionsOverWritten"),
              R"({"value":{"Versions":[{"Key":"Stage","Version":3}]}})");
    Engine::EngineLoop::Shutdown();

    // Applied now: the device's value stays. A run whose fetch fails keeps the applied list.
    Run(StoreRegistry);
    EXPECT_EQ(Prefs().GetInt("Stage"), 20);
    Engine::EngineLoop::Shutdown();
    backend.Script("player", "data/get/all", FakeReply::Text("oops", 500));
    Run(StoreRegistry);
    EXPECT_FALSE(cache->WasAbleToFetchData());
    // Under client authority a failed fetch does not fail the service, as the device's own values
    // are enough to go on with.
    EXPECT_EQ(StatusOf("Zarvex.DataCacheNS.DataCache"), ServiceStatus::SUCCESS);
    backend.Unscript("player", "data/get/all");
    cache->SetIntOnline("Stage", 21);
    cache->SaveOnline();
    ASSERT_TRUE(WaitSent());
    EXPECT_EQ(Prefs().GetString("VersionsOverWritten"),
              R"({"value":{"Versions":[{"Key":"Stage","Version":3}]}})");
}

// A 64-bit value, an integral float and a 20-digit text come back from the server as they left.
TEST_F(Sync, ValuesRoundTripThroughTheServer) {
    backend.Seed(Player, "OverrideVersions", NoOverrides);
    Run(StoreRegistry);
    // This is 2^53 + 1, the first whole number a double cannot hold. If any step went through a
    // double, it would come back as 9007199254740992.
    cache->SetLongOnline("Big", 9007199254740993);
    cache->SetFloatOnline("Whole", 3.0f);
    // Too large for a signed 64-bit integer, which ends at 9223372036854775807, so a numeric
    // conversion anywhere on the way would change the digits.
    cache->SetStringOnline("Digits", "12345678901234567890");
    cache->SaveOnline();
    ASSERT_TRUE(WaitSent());
    Engine::EngineLoop::Shutdown();

    // The pointer belonged to the registry that has just been shut down.
    cache = nullptr;
    Prefs().DeleteKey("Digits");  // a device without the key takes the text as it came
    Run(StoreRegistry, R"(, "authorityType": 1)");
    EXPECT_EQ(cache->GetLong("Big"), 9007199254740993);
    // The device still holds "Whole" as a Float, and that kind decides how the fetched number is
    // stored, even though 3.0 has no fraction.
    EXPECT_EQ(Prefs().KindOf("Whole"), Kind::Float);
    EXPECT_EQ(cache->GetFloat("Whole"), 3.0f);
    EXPECT_EQ(cache->GetString("Digits"), "12345678901234567890");
    auto* local = registry->GetService<DataCacheLocal>();
    ASSERT_NE(local, nullptr);
    EXPECT_EQ(local->GetLong("Big"), 9007199254740993);
}

// Starts the registry directly instead of through Run, because Run writes the login settings
// afresh and would drop the switch that keeps the login from happening at start. That switch stays
// in force for both halves of the test.
TEST_F(Sync, StartWithoutTokenOrFetch) {
    // Server authority without a token fails at once, with no request.
    WriteLoginSettings(backend.BaseUrl(), ", \"_zarvexAuthAtInit\": false");
    WriteOnlineConfig(R"(, "authorityType": 1)");
    StartRegistry(StoreRegistry);
    // A service that fails still counts as finished, so the registry gets through its start and
    // the failure has to be read from the service's own status.
    ASSERT_TRUE(Pump([&] { return registry->IsInitialized(); }));
    EXPECT_EQ(StatusOf("Zarvex.DataCacheNS.DataCache"), ServiceStatus::FAILURE);
    EXPECT_TRUE(
        AnyLineHas("Init - Failed to find ZarvexAuthToken, ZarLogin may not be properly initialized!"));
    EXPECT_TRUE(backend.Requests("player", "data/get/all").empty());
    Engine::EngineLoop::Shutdown();

    // No fetch at start: SUCCESS, nothing asked.
    WriteOnlineConfig(R"(, "fetchOnlineDataAtStart": false)");
    StartRegistry(StoreRegistry);
    ASSERT_TRUE(Pump([&] { return registry->IsInitialized(); }));
    EXPECT_EQ(StatusOf("Zarvex.DataCacheNS.DataCache"), ServiceStatus::SUCCESS);
    EXPECT_FALSE(registry->GetService<DataCache>()->WasAbleToFetchData());
    EXPECT_TRUE(backend.Requests("player", "data/get/all").empty());
}

// The deletion travels as an entry of its own. "Coins" is set and deleted before anything is sent,
// so the batch carries only the deletion and never the 3, and the key also leaves the stored list
// of online keys.
TEST_F(Sync, DeletionOfASyncedKeyIsQueuedAndTheFetchBodyAsksForText) {
    backend.Seed(Player, "OverrideVersions", NoOverrides);
    Run(StoreRegistry, R"(, "stringifyDataContent": true)");
    EXPECT_EQ(backend.Requests("player", "data/get/all")[0].FormField("stringifyDataContent"), "true");
    cache->SetIntOnline("Coins", 3);
    cache->DeleteKey("Coins");
    cache->SaveOnline();
    ASSERT_TRUE(WaitSent());
    EXPECT_EQ(Saves().back().FormField("data"),
              R"({"Coins":"","VersionsOverWritten":"{\"value\":{\"Versions\":[]}}"})");
    EXPECT_EQ(Prefs().GetString(DataCache::ONLINE_CACHE_KEYS_KEY).find("\"Coins\""), std::string::npos);
}

}  // namespace
