// The local typed store over a real preference store in a temporary folder.
#include <cmath>
#include <limits>
#include <map>

#include "engine/core/Application.h"
#include "tests/playerdata/StoreFixture.h"

namespace StoreTests {
namespace {

using Zarvex::DataCacheNS::DataCacheLocal;
using Zarvex::DataCacheNS::Duration;
using Zarvex::DataCacheNS::TIME_UNIT;
using Strings = std::vector<std::string>;

class DataCacheLocalTest : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        cache = std::make_unique<DataCacheLocal>(store.get());
        cache->Init();
    }
    // Both services hold a raw pointer to the store, so they are destroyed before the base fixture
    // tears down.
    void TearDown() override {
        other.reset();
        cache.reset();
        StoreFixture::TearDown();
    }
    // A new run over the same file.
    void Restart() {
        // The services go before the store they point to is reopened. The new service starts with
        // no values in memory, so later reads have to come from the stored text.
        other.reset();
        cache.reset();
        ReopenStore();
        cache = std::make_unique<DataCacheLocal>(store.get());
        cache->Init();
    }
    std::unique_ptr<DataCacheLocal> cache;
    std::unique_ptr<DataCacheLocal> other;
};

TEST_F(DataCacheLocalTest, AFreshInstallReadsDefaults) {
    // One key is read as several types in turn, and each read must give its own default. The 0
    // left by GetInt, for example, must not turn GetBool's true into false.
    EXPECT_EQ(cache->GetInt("x"), 0);
    EXPECT_EQ(cache->GetString("x"), "");
    EXPECT_EQ(cache->GetString("x", std::nullopt), std::nullopt);
    EXPECT_TRUE(cache->GetBool("x", true));
    EXPECT_EQ(cache->GetLong("x", 5), 5);
    // The default now sits in the memory cache, not in the store.
    EXPECT_TRUE(cache->HasDataKey("x"));
    EXPECT_FALSE(store->HasKey("x"));
}

TEST_F(DataCacheLocalTest, BoolsAndLongsKeepTheirNativeForms) {
    cache->SetBool("b", true);
    EXPECT_EQ(store->GetInt("b"), 1);
    // A 7 written past the cache also reads as true, so reading a bool is not a comparison with 1.
    store->SetInt("seven", 7);
    EXPECT_TRUE(cache->GetBool("seven"));
    cache->SetLong("l", -42);
    EXPECT_EQ(store->GetString("l"), "-42");
    // Longs are stored as decimal text, which holds the full 64-bit range.
    cache->SetLong("max", std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(store->GetString("max"), "9223372036854775807");
    // Without the restart, -42 could come from memory and the parsing of the text would go
    // untested.
    Restart();
    EXPECT_EQ(cache->GetLong("l"), -42);
}

TEST_F(DataCacheLocalTest, AnUnreadableLongGivesTheDefaultAndStaysStored) {
    // Leading digits are not enough: the trailing letters make the whole text unreadable, so the
    // result is the default 9 and not 12.
    store->SetString("l", "12abc");
    EXPECT_EQ(cache->GetLong("l", 9), 9);
    EXPECT_EQ(
        logs.Count(Engine::LogType::Error, "[DataCacheLocal] Stored value of \"l\" is not a 64-bit integer"),
        1);
    EXPECT_EQ(store->GetString("l"), "12abc");
    // Surrounding spaces and a plus sign are accepted.
    store->SetString("spaced", " +15 ");
    EXPECT_EQ(cache->GetLong("spaced"), 15);
}

TEST_F(DataCacheLocalTest, ALifetimeWritesTheExpiryAndReadsUntilThatMillisecond) {
    std::int64_t start = NowMs();
    cache->SetInt("k", 3, 2, TIME_UNIT::Hours);
    EXPECT_EQ(store->GetInt("k"), 3);
    EXPECT_EQ(store->GetString("k_date"), std::to_string(start + 2 * 3600000));
    // The expiry key is registered ahead of the value key, which shows the order of the two
    // writes.
    EXPECT_EQ(cache->GetSavedKeys(), (Strings{"k_date", "k"}));
    // Two hours are 7200000 ms. At 7199999 ms the value 3 is still returned; one millisecond later
    // the clock equals the stored expiry and the default 9 comes back.
    AdvanceMs(2 * 3600000 - 1);
    EXPECT_EQ(cache->GetTemporaryInt("k", 9), 3);
    AdvanceMs(1);
    EXPECT_EQ(cache->GetTemporaryInt("k", 9), 9);
}

TEST_F(DataCacheLocalTest, EveryLifetimeFormGivesItsMilliseconds) {
    std::int64_t start = NowMs();
    struct Case {
        const char* key;
        std::function<void()> write;
        std::int64_t milliseconds;
    };
    // Each row writes through a different lifetime overload. A month counts as 30 days, 30 *
    // 86400000 = 2592000000 ms, which is more than a signed 32-bit integer holds. A bare double is
    // taken as milliseconds.
    const Case cases[] = {
        {"months", [&] { cache->SetFloat("months", 1.0f, 1, TIME_UNIT::Months); }, 2592000000},
        {"duration", [&] { cache->SetString("duration", "d", Duration::Day); }, 86400000},
        {"span", [&] { cache->SetBool("span", true, std::chrono::seconds(90)); }, 90000},
        {"ms", [&] { cache->SetLong("ms", 5, 1500.0); }, 1500},
        {"object",
         [&] { cache->SetObject("object", std::make_shared<PlayerRecord>(), 3, TIME_UNIT::Minutes); },
         180000},
        {"dict",
         [&] {
             cache->SetDictionary("dict", std::make_shared<std::map<std::string, int>>(),
                                  Duration(2, TIME_UNIT::Seconds));
         },
         2000},
    };
    // The clock is not advanced between rows, so they all share the same start.
    for (const Case& c : cases) {
        c.write();
        EXPECT_EQ(store->GetString(std::string(c.key) + "_date"), std::to_string(start + c.milliseconds))
            << c.key;
    }
}

TEST_F(DataCacheLocalTest, TemporaryReadersOfPlainAndDeletedKeys) {
    cache->SetString("plain", "v");
    // The value is present, but without a "_date" entry the temporary reader returns its default.
    EXPECT_EQ(cache->GetTemporaryString("plain"), std::nullopt) << "no lifetime reads as expired";
    EXPECT_EQ(cache->GetTemporaryString("plain", "d"), "d");
    cache->SetString("gone", "v", 1, TIME_UNIT::Hours);
    // DeleteKey removes the value and leaves its expiry behind. The hour has not run out, yet the
    // missing value still has to give the default.
    cache->DeleteKey("gone");
    EXPECT_TRUE(store->HasKey("gone_date"));
    EXPECT_EQ(cache->GetTemporaryString("gone", "d"), "d");
    auto record = std::make_shared<PlayerRecord>();
    cache->SetObject("rec", record, 1000.0);
    // While the lifetime runs, the reader returns the very object that was stored, not a copy.
    EXPECT_EQ(cache->GetTemporaryObject<PlayerRecord>("rec"), record);
    AdvanceMs(1000);
    auto fallback = std::make_shared<PlayerRecord>();
    EXPECT_EQ(cache->GetTemporaryObject<PlayerRecord>("rec", fallback), fallback);
}

TEST_F(DataCacheLocalTest, ExpiryArithmeticClampsAtTheEndsOfTheRange) {
    struct Case {
        double milliseconds;
        std::string stored;
        const char* line;
    };
    const std::string now = std::to_string(NowMs());
    // Sums past either end of the 64-bit range stick at that end and log an error.
    // 9223372036854775808.0 is 2^63, one above the largest value. NaN adds nothing, so the expiry
    // is the current time. -5000 is in range and gives an expiry five seconds in the past without
    // an error.
    const Case cases[] = {
        {1e300, "9223372036854775807", "Overflow when trying to add 1e+300 to "},
        {9223372036854775808.0, "9223372036854775807", "! Capping at 9223372036854775807"},
        {-1e300, "-9223372036854775808", "! Capping at -9223372036854775808"},
        {std::nan(""), now, "Invalid duration"},
        {std::numeric_limits<double>::infinity(), "9223372036854775807", "Overflow"},
        {-5000.0, std::to_string(NowMs() - 5000), nullptr},
    };
    for (const Case& c : cases) {
        logs.Clear();
        cache->SetInt("k", 1, c.milliseconds);
        EXPECT_EQ(store->GetString("k_date"), c.stored) << c.milliseconds;
        // A row without an expected line counts every error carrying the service's tag and
        // requires none.
        EXPECT_EQ(logs.Count(Engine::LogType::Error, c.line ? c.line : "[DataCacheLocal]"), c.line ? 1 : 0);
    }
    // The integer overload caps as well: the maximum plus the current time stays at the maximum.
    EXPECT_EQ(DataCacheLocal::GetTimeStamp(std::numeric_limits<std::int64_t>::max()),
              std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(DataCacheLocal::GetTimeStamp(2, TIME_UNIT::Seconds), NowMs() + 2000);
}

TEST_F(DataCacheLocalTest, SaveWritesTheRegistryBeforeItsOwnKeyJoinsIt) {
    // Save registers the size hint, writes the registry text, and registers the registry's own key
    // after that. The first text therefore lacks DataCache_Keys, and the second has it ahead of
    // "b", which was set in between.
    cache->SetInt("a", 1);
    cache->Save();
    EXPECT_EQ(store->GetString("DataCache_Keys"), R"({"value":["a","DATACACHE_KEYS_COUNT"]})");
    cache->SetInt("b", 2);
    cache->Save();
    EXPECT_EQ(store->GetString("DataCache_Keys"),
              R"({"value":["a","DATACACHE_KEYS_COUNT","DataCache_Keys","b"]})");
    Restart();
    EXPECT_EQ(cache->GetSavedKeys(), (Strings{"a", "DATACACHE_KEYS_COUNT", "DataCache_Keys", "b"}));
}

TEST_F(DataCacheLocalTest, FocusLossSavesAndFocusGainDoesNot) {
    cache->SetInt("a", 1);
    Engine::Application::SetFocus(false);
    EXPECT_TRUE(store->HasKey("DataCache_Keys"));
    // Saving at focus loss also flushes the store, so nothing is left pending.
    EXPECT_FALSE(store->HasPendingChanges());
    // This unsaved write keeps the store pending through the focus gain and through the focus loss
    // after the reset.
    cache->SetInt("b", 1);
    Engine::Application::SetFocus(true);
    EXPECT_TRUE(store->HasPendingChanges());
    cache->ResetService();
    Engine::Application::SetFocus(false);
    EXPECT_TRUE(store->HasPendingChanges()) << "a reset service no longer listens";
}

TEST_F(DataCacheLocalTest, TheSizeHintOnlyGrows) {
    // The memory cache holds the 40 values and, from the second round on, the loaded registry.
    for (auto [stored, expected] : {std::pair{55, 55}, std::pair{12, 41}}) {
        Restart();
        for (int i = 0; i < 40; ++i) cache->SetLong("l" + std::to_string(i), i);
        // The hint is planted directly in the store, after the writes and before Save, which keeps
        // the larger of hint and cache size: 55 against 40 stays 55, and 12 against 41 becomes 41.
        store->SetInt("DATACACHE_KEYS_COUNT", stored);
        cache->Save();
        EXPECT_EQ(store->GetInt("DATACACHE_KEYS_COUNT"), expected);
    }
}

TEST_F(DataCacheLocalTest, DeleteDataCacheRemovesOnlyRegisteredKeys) {
    cache->SetInt("a", 1);
    // Saving first creates the service's own two entries, so the test can see them deleted too.
    cache->Save();
    // Written past the cache, this key is not in the registry, and that is why it survives.
    store->SetInt("foreign", 1);
    cache->DeleteDataCache();
    EXPECT_FALSE(store->HasKey("a"));
    EXPECT_FALSE(store->HasKey("DATACACHE_KEYS_COUNT"));
    EXPECT_FALSE(store->HasKey("DataCache_Keys"));
    EXPECT_TRUE(store->HasKey("foreign"));
    EXPECT_TRUE(cache->GetSavedKeys().empty());
}

TEST_F(DataCacheLocalTest, RecordsAreSharedObjectsAndTheTextChangesOnlyOnWrite) {
    auto list = std::make_shared<Strings>(Strings{"a"});
    cache->SetObject("list", list);
    // The cache keeps the caller's pointer while the text was written during SetObject. The added
    // "b" is visible through the shared object but not in the store, and after the restart the
    // list is back to "a".
    list->push_back("b");
    EXPECT_EQ(cache->GetObject<Strings>("list"), list);
    EXPECT_EQ(store->GetString("list"), R"({"value":["a"]})");

    auto fallback = std::make_shared<Strings>();
    EXPECT_EQ(cache->GetObject<Strings>("absent", fallback), fallback);
    // An object default is handed back without being cached, unlike the default of a scalar read.
    EXPECT_FALSE(cache->HasDataKey("absent"));
    // Empty stored text counts as no record, so the fallback is returned.
    store->SetString("empty", "");
    EXPECT_EQ(cache->GetObject<Strings>("empty", fallback), fallback);

    // A stored null is a value of its own: it wins over the default offered on the next line.
    cache->SetObject<PlayerRecord>("none", nullptr);
    EXPECT_EQ(cache->GetObject<PlayerRecord>("none", std::make_shared<PlayerRecord>()), nullptr);
    EXPECT_EQ(cache->GetObject<Strings>("list", fallback), list);
    EXPECT_EQ(cache->GetObject<PlayerRecord>("list", nullptr), nullptr) << "another type is refused";
    Restart();
    EXPECT_EQ(*cache->GetObject<Strings>("list"), Strings{"a"});
    EXPECT_EQ(cache->GetObject<PlayerRecord>("none"), nullptr);
}

TEST_F(DataCacheLocalTest, DictionariesRoundTripAndBadFormsGiveTheDefault) {
    using Dict = std::map<std::string, int>;
    cache->SetDictionary("empty", std::make_shared<Dict>());
    EXPECT_EQ(store->GetString("empty"), R"({"keys":[],"values":[]})");
    struct Case {
        const char* text;
        std::optional<Dict> read;  // none: the default
    };
    // For a repeated key the last value wins, and surplus values are ignored. Too few values, a
    // value of the wrong type, a missing array or text that breaks off makes the whole dictionary
    // unreadable.
    const Case cases[] = {
        {R"({"keys":["a","a"],"values":[1,2]})", Dict{{"a", 2}}},
        {R"({"keys":["a"],"values":[1,2]})", Dict{{"a", 1}}},
        {R"({"keys":["a","b"],"values":[1]})", std::nullopt},
        {R"({"keys":["a"],"values":["x"]})", std::nullopt},
        {R"({"keys":["a"]})", std::nullopt},
        {R"({"keys":["a"],"values":[1)", std::nullopt},
    };
    auto fallback = std::make_shared<Dict>(Dict{{"default", 0}});
    for (const Case& c : cases) {
        // Every row reuses the key "d", so the restart keeps an earlier result in memory from
        // answering for the new text.
        Restart();
        store->SetString("d", c.text);
        logs.Clear();
        auto read = cache->GetDictionary<Dict>("d", fallback);
        ASSERT_TRUE(read) << c.text;
        EXPECT_EQ(*read, c.read.value_or(*fallback)) << c.text;
        EXPECT_EQ(
            logs.Count(Engine::LogType::Error, "[DataCacheLocal] Stored dictionary \"d\" cannot be read"),
            c.read ? 0 : 1);
        EXPECT_EQ(store->GetString("d"), c.text) << "a read never changes the stored text";
    }
}

TEST_F(DataCacheLocalTest, ACorruptRegistryStartsEmptyAndIsReplacedAtTheNextSave) {
    // The three forms fail differently: text that breaks off, a value that is not a list, and a
    // root that is not an object.
    for (const char* broken : {"{\"value\":[\"a\",", "{\"value\":7}", "[]"}) {
        SCOPED_TRACE(broken);
        store->SetString("DataCache_Keys", broken);
        Restart();
        // The logs are cleared after the restart and the error is still expected, so it comes with
        // the first write and not from Init.
        logs.Clear();
        cache->SetInt("a", 1);
        EXPECT_EQ(logs.Count(Engine::LogType::Error, "The key registry \"DataCache_Keys\" cannot be read"),
                  1);
        EXPECT_EQ(cache->GetSavedKeys(), Strings{"a"});
        cache->Save();
        EXPECT_EQ(store->GetString("DataCache_Keys"), R"({"value":["a","DATACACHE_KEYS_COUNT"]})");
        // Empties the store so that entries from this round do not reach the next one.
        store->DeleteAll();
    }
}

TEST_F(DataCacheLocalTest, TwoServicesOverOneStoreShareTheRegistryAndTheCache) {
    other = std::make_unique<DataCacheLocal>(store.get());
    other->Init();
    cache->SetInt("local", 1);
    other->SetInt("online", 2);
    auto record = std::make_shared<PlayerRecord>();
    other->SetObject("rec", record);
    // Getting the same pointer through the other service proves a shared memory cache, since
    // parsing the text would build a new object.
    EXPECT_EQ(cache->GetObject<PlayerRecord>("rec"), record);
    // Both save at focus loss; neither drops the other's keys.
    Engine::Application::SetFocus(false);
    Restart();
    const auto& keys = cache->GetSavedKeys();
    // Only the first three keys are compared, because the services' own bookkeeping keys are
    // registered too.
    EXPECT_EQ(std::vector<std::string>(keys.begin(), keys.begin() + 3), (Strings{"local", "online", "rec"}));

    // One service's reset does not empty the cache the other still uses.
    other = std::make_unique<DataCacheLocal>(store.get());
    other->Init();
    auto live = std::make_shared<Strings>();
    cache->SetObject("live", live);
    other->ResetService();
    // Had the reset emptied the shared cache, this read would rebuild the list from text and
    // return a different pointer.
    EXPECT_EQ(cache->GetObject<Strings>("live"), live);
}

}  // namespace
}  // namespace StoreTests
