// Identity over the real local store: device id and the start-up repairs of the user id.
#include "engine/core/SystemInfo.h"
#include "playerdata/store/IdentityManager.h"
#include "tests/playerdata/StoreFixture.h"

namespace StoreTests {
namespace {

using Zarvex::DataCacheNS::DataCacheLocal;
using Zarvex::Identity::IdentityManager;
using Zarvex::Services::ServiceStatus;

// Places the identity manager on a real DataCacheLocal, which in turn works on the store of the
// base fixture. The manager is given only a plain pointer, so the cache has to stay alive while it
// is used.
class IdentityManagerTest : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        Engine::SystemInfo::Init(folder.Path());
        cache = std::make_unique<DataCacheLocal>(store.get());
        cache->Init();
        identity.SetDataCacheLocal(cache.get());
    }
    void TearDown() override {
        // The cache was built on a pointer to the store, so it goes before the base fixture takes
        // the store down.
        cache.reset();
        StoreFixture::TearDown();
    }
    std::unique_ptr<DataCacheLocal> cache;
    IdentityManager identity;
};

TEST_F(IdentityManagerTest, StartRepairsTheStoredUserId) {
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, const char*>> stored;
        std::optional<std::string> userId;  // after Init
    };
    // Quotes around an id are stripped unless nothing would remain. Without a stored id, the
    // analytics records are searched, and "CommonZarlyticsData" is preferred to
    // "ZarlyticsDataStore"; its id loses its quotes too. Records that are broken or lack the id
    // give no user id, yet the start still succeeds.
    const Case cases[] = {
        {"quotes removed", {{"ZarvexUserId", "\"abc\""}}, "abc"},
        {"only quotes stays as it was", {{"ZarvexUserId", "\"\""}}, "\"\""},
        {"newer analytics record", {{"ZarlyticsDataStore", R"({"value":{"userId":"u1"}})"}}, "u1"},
        {"older record wins",
         {{"ZarlyticsDataStore", R"({"value":{"userId":"u1"}})"},
          {"CommonZarlyticsData", R"({"value":{"userId":"\"u0\""}})"}},
         "u0"},
        {"a stored id is kept",
         {{"ZarvexUserId", "mine"}, {"ZarlyticsDataStore", R"({"value":{"userId":"u1"}})"}},
         "mine"},
        {"record without userId", {{"ZarlyticsDataStore", R"({"value":{"other":1}})"}}, std::nullopt},
        {"record not an object", {{"ZarlyticsDataStore", R"([1,2])"}}, std::nullopt},
        {"broken record", {{"ZarlyticsDataStore", R"({"value":{"userId":"u1")"}}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An id left by the previous case would count as a stored one and win over the records of
        // this case.
        store->DeleteAll();
        for (auto [key, text] : c.stored) store->SetString(key, text);
        EXPECT_EQ(identity.Init(), ServiceStatus::SUCCESS);
        EXPECT_EQ(identity.UserId(), c.userId);
        for (auto [key, text] : c.stored) {
            // Only the user id itself may be rewritten by the repair, so it is left out of this
            // comparison.
            if (std::string(key) != "ZarvexUserId") {
                EXPECT_EQ(store->GetString(key), text) << "sources stay as they were";
            }
        }
    }
    EXPECT_EQ(identity.DeviceIdentifier(), Engine::SystemInfo::DeviceUniqueIdentifier());
    EXPECT_EQ(identity.DeviceIdentifier().size(), 32u);
}

TEST_F(IdentityManagerTest, ACleanedIdIsFlushedToDisk) {
    store->SetString("ZarvexUserId", "\"abc\"");
    // Saving first means that a change still pending after Init could only come from Init itself.
    store->Save();
    identity.Init();
    EXPECT_FALSE(store->HasPendingChanges());
    // Opening the store again makes the next read come from disk and not from memory.
    ReopenStore();
    EXPECT_EQ(store->GetString("ZarvexUserId"), "abc");
}

TEST_F(IdentityManagerTest, WithoutARunningStoreTheStartFails) {
    cache->ResetService();
    IdentityManager lonely;
    lonely.SetDataCacheLocal(cache.get());
    EXPECT_EQ(lonely.Init(), ServiceStatus::FAILURE);
    EXPECT_EQ(logs.Count(Engine::LogType::Error,
                         "[IdentityManager] Failed to find DataCacheLocal service, stopping "
                         "initialization since data can't be read or written."),
              1);
    // A failed start leaves the id unset, but SetUserId below still writes through to the cache it
    // was given.
    EXPECT_EQ(lonely.UserId(), std::nullopt);
    lonely.SetUserId("set");
    EXPECT_EQ(cache->GetString("ZarvexUserId"), "set");
}

}  // namespace
}  // namespace StoreTests
