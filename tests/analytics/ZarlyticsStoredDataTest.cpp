/*
 * Checks what the client keeps between launches and how it shapes values before publishing. Data
 * in an older layout is planted in the preference store and converted by the next launch, an
 * install record has to outlive an app update, and batches have to wait while the client lacks its
 * collaborators. A rule test without the fixture covers trimming and cents, and the last test
 * hands the received traffic to a Python script. Tests that span launches fetch DataCacheLocal
 * again after EndRun, since the service belongs to one run.
 */
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "analytics/zarlytics/Keys.h"
#include "analytics/zarlytics/PatchLowerSnakeCaseProperties.h"
#include "analytics/zarlytics/ZarlyticsDataCache.h"
#include "analytics/zarlytics/ZarlyticsDataCacheConverter.h"
#include "analytics/zarlytics/ZarlyticsMessage.h"
#include "foundation/batching/BatchDataStoreLocator.h"
#include "playerdata/store/DataCacheLocal.h"
#include "tests/analytics/ZarlyticsFixture.h"

using Engine::OrderedJson;
using Zarvex::Zarlytics::ZarlyticsDataCache;
using Zarvex::Zarlytics::ZarlyticsDataCacheConverter;
using Zarvex::Zarlytics::ZarlyticsMessage;

namespace {

using ZarlyticsStoredData = ZarlyticsFixture;

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// text and no error here, so the mistake shows only in the later expectations.
std::string Fixture(const std::string& name) {
    std::ifstream in(std::string(TRAVOR_TEST_DATA_DIR) + "/zarlytics/" + name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The older client's data: its install record and failed calls become the current layout, and
// the calls are published at the next start.
TEST_F(ZarlyticsStoredData, LegacyDataIsConvertedAndItsBatchesPublishedAtTheNextStart) {
    // This run exists to provide a started cache in which the old data can be planted; being
    // offline, it publishes nothing.
    SetOnline(false);
    ASSERT_TRUE(Launch());
    auto* cache = registry->GetService<Zarvex::DataCacheNS::DataCacheLocal>(true);
    // Written as the older client left them, then the flags of this client cleared.
    for (const char* flag : {ZarlyticsDataCacheConverter::CONVERSION_DONE_KEY,
                             ZarlyticsDataCacheConverter::FIXED_INSTALL_DATE_KEY,
                             Zarvex::Zarlytics::PatchLowerSnakeCaseProperties::DONE_KEY})
        cache->DeleteKey(flag);
    // The record that this launch wrote is removed too, so the one read after the restart has to
    // come from the conversion.
    cache->DeleteKey(ZarlyticsDataCache::DATA_STORE_KEY);
    cache->SetString(ZarlyticsDataCacheConverter::LEGACY_RECORD_KEY, Fixture("CommonZarlyticsData.json"));
    cache->SetBool(ZarlyticsDataCacheConverter::DATE_CONVERSION_DONE_KEY, true);
    // Planted through the batch store but looked up through the cache after the restart: the
    // fixture installs DataCacheLocalBatchStore, which puts both on the same data.
    Zarvex::Batching::BatchDataStoreLocator::Find()->SetText(
        ZarlyticsDataCacheConverter::LEGACY_FAILED_MESSAGES_KEY, Fixture("FailedMessagesDataStore.json"));
    // Three kinds of key: one with a space and capitals that has to change, one already in the
    // right form, and one with a hyphen, which is kept.
    cache->SetDictionary(
        Zarvex::Zarlytics::Keys::USER_PROPS_KEY,
        std::make_shared<std::map<std::string, std::string>>(
            std::map<std::string, std::string>{{"Sound Enabled", "True"}, {"level", "3"}, {"ab-test", "b"}}));
    Engine::PreferenceStore::Instance()->Save();
    EndRun();

    SetOnline(true);
    ASSERT_TRUE(Launch());
    // EndRun shut the engine down, so the pointer from the first run must not be used any more.
    cache = registry->GetService<Zarvex::DataCacheNS::DataCacheLocal>(true);
    auto record = cache->GetObject<ZarlyticsDataCache>(ZarlyticsDataCache::DATA_STORE_KEY);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->installDate, "2021-05-03T00:00:00.0000");
    EXPECT_EQ(record->installVersion, "2.3.0");
    EXPECT_EQ(record->installBuild, 0);
    EXPECT_FALSE(cache->HasDataKey(ZarlyticsDataCacheConverter::LEGACY_RECORD_KEY));
    EXPECT_FALSE(cache->HasDataKey(ZarlyticsDataCacheConverter::LEGACY_FAILED_MESSAGES_KEY));
    // One unreadable failed call costs a single log line and does not stop the conversion of the
    // others, which are published below.
    EXPECT_EQ(CountLines("is not readable and is skipped"), 1);
    auto props =
        cache->GetDictionary<std::map<std::string, std::string>>(Zarvex::Zarlytics::Keys::USER_PROPS_KEY);
    ASSERT_NE(props, nullptr);
    EXPECT_EQ(*props, (std::map<std::string, std::string>{
                          {"sound_enabled", "True"}, {"level", "3"}, {"ab-test", "b"}}));

    // The batches the converter handed over are taken at the start after the conversion.
    EndRun();
    ASSERT_TRUE(Launch());
    ASSERT_TRUE(DrainStore());
    auto legacy = PublishedMessages("legacy_a");
    ASSERT_EQ(legacy.size(), 3u);
    // A converted call keeps the batch id it had in the old data.
    EXPECT_EQ(legacy[0]["attributes"].value("batch_id", ""), "0123456789abcdef0123456789abcdef");
    // The older client's four attempts go on counting.
    EXPECT_GE(std::stoi(legacy[0]["attributes"].value("batch_retries", "0")), 5);
    // The call without messages was dropped without a publish.
    for (const auto& body : pubsub.Events()) EXPECT_FALSE(body["messages"].empty());
    EXPECT_EQ(StoredBatchCount(), 0u);
}

// Two launches 48 hours apart with different app versions have to leave the same install record.
// After that FixInstallDate is called directly on dates that do and do not have the old form.
TEST_F(ZarlyticsStoredData, AFreshInstallKeepsItsFirstStartAndTheDateFixIsNarrow) {
    ASSERT_TRUE(Launch());
    auto* cache = registry->GetService<Zarvex::DataCacheNS::DataCacheLocal>(true);
    auto record = cache->GetObject<ZarlyticsDataCache>(ZarlyticsDataCache::DATA_STORE_KEY);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->installDate, "2024-03-01T10:00:00Z");
    EXPECT_EQ(record->installBuild, 1);
    // A fresh install is marked as converted as well, although there was nothing to convert.
    EXPECT_TRUE(cache->GetBool(ZarlyticsDataCacheConverter::CONVERSION_DONE_KEY));
    EndRun();

    // A later version of the app keeps the first values.
    WriteOverlay(
        "ApplicationId/ApplicationIdSettings.json",
        R"({"_orgSlug":"zarvex","_appSlug":"travor-race","_version":"1.1.0","_buildNumber":2,"_versionCode":2})");
    ASSERT_TRUE(Launch(T0 + std::chrono::hours(48)));
    cache = registry->GetService<Zarvex::DataCacheNS::DataCacheLocal>(true);
    record = cache->GetObject<ZarlyticsDataCache>(ZarlyticsDataCache::DATA_STORE_KEY);
    EXPECT_EQ(record->installDate, "2024-03-01T10:00:00Z");
    EXPECT_EQ(record->installVersion, "1.0.0");
    EXPECT_EQ(record->installBuild, 1);

    // Only four, two and two digits joined by underscores are rewritten. An ISO date, a two-digit
    // year and a letter in place of a digit all stay as they were.
    for (auto [stored, fixed] : std::initializer_list<std::pair<const char*, const char*>>{
             {"2021_05_03", "2021-05-03T00:00:00.0000"},
             {"2021-05-03T10:00:00Z", "2021-05-03T10:00:00Z"},
             {"21_05_03", "21_05_03"},
             {"2021_05_0x", "2021_05_0x"}}) {
        record->installDate = stored;
        // Stored first and read back afterwards, because FixInstallDate works on the cached record
        // and not on this object.
        ZarlyticsDataCache::Store(*cache, record);
        ZarlyticsDataCacheConverter::FixInstallDate(*cache);
        EXPECT_EQ(cache->GetObject<ZarlyticsDataCache>(ZarlyticsDataCache::DATA_STORE_KEY)->installDate,
                  fixed);
    }
}

// Values are cut at 800 characters and never beyond Pub/Sub's 1024 bytes, nor inside a character.
TEST(ZarlyticsMessageRule, LongValuesAreCutToCharactersAndBytes) {
    const std::string e = "\xc3\xa9";         // 2 bytes
    const std::string euro = "\xe2\x82\xac";  // 3 bytes
    // The first two cases sit on either side of the 800 character limit. In the others the byte
    // limit decides: 900 two-byte characters are cut to 1024 / 2 = 512, and 400 three-byte ones to
    // 341, which is 1023 bytes, since a 342nd would end at byte 1026.
    struct Case {
        std::string value;
        std::string expected;
    } cases[] = {
        {std::string(800, 'a'), std::string(800, 'a')},
        {std::string(801, 'a'), std::string(800, 'a')},
        {[&] {
             std::string s;
             for (int i = 0; i < 900; ++i) s += e;
             return s;
         }(),
         [&] {
             std::string s;
             for (int i = 0; i < 512; ++i) s += e;
             return s;
         }()},
        {[&] {
             std::string s;
             for (int i = 0; i < 400; ++i) s += euro;
             return s;
         }(),
         [&] {
             std::string s;
             for (int i = 0; i < 341; ++i) s += euro;
             return s;
         }()},
    };
    for (const auto& c : cases) {
        Zarvex::Analytics::AnalyticsParameters map;
        map.Set("p", c.value);
        // A second, short value shows that trimmed_attributes names just the shortened key.
        map.Set("short", std::string("x"));
        auto message = Zarvex::Zarlytics::ZarlyticsClient::GenerateMessageAttributesFromDictionary(map);
        EXPECT_EQ(message["attributes"]["p"], c.expected);
        EXPECT_LE(message["attributes"]["p"].get<std::string>().size(), 1024u);
        // The marker appears only if something was cut, so the value of exactly 800 characters
        // must not have it.
        EXPECT_EQ(message["attributes"].value("trimmed_attributes", "<none>"),
                  c.expected.size() < c.value.size() ? "p" : "<none>");
    }
    EXPECT_EQ(Zarvex::Zarlytics::ZarlyticsClient::ToCents(0.29), 29);
    EXPECT_EQ(Zarvex::Zarlytics::ZarlyticsClient::ToCents(1.5), 150);
    // 1e12 would be 1e14 cents, far beyond a 32-bit integer; the result stops at the largest one
    // instead of wrapping. Not-a-number, below, becomes 0.
    EXPECT_EQ(Zarvex::Zarlytics::ZarlyticsClient::ToCents(1e12), 2147483647);
    EXPECT_EQ(Zarvex::Zarlytics::ZarlyticsClient::ToCents(std::nan("")), 0);
}

// A pass before the collaborators are known, or after Reset, leaves every batch stored.
TEST_F(ZarlyticsStoredData, BatchesWaitWhileTheCollaboratorsAreMissing) {
    WriteClientConfig(90);
    ASSERT_TRUE(Launch());
    ASSERT_TRUE(DrainStore());
    Send("kept");
    // The event must be in a batch before Reset, since the test is about a stored batch and not a
    // queued event.
    ASSERT_TRUE(Delivered());
    const std::size_t before = pubsub.Events().size();
    ClientOf()->Reset();
    // The pass still has to complete: with the collaborators gone it ends early, without
    // publishing and without dropping the batch.
    ASSERT_TRUE(Flush());
    EXPECT_EQ(StoredBatchCount(), 1u);
    EXPECT_EQ(pubsub.Events().size(), before);
}

// Everything the fakes received is checked again by an independent JSON Web Token library.
TEST_F(ZarlyticsStoredData, AnIndependentCheckAcceptsEveryAssertionAndBody) {
    // The system's interpreter, where scripts/setup.sh installs the modules.
    const std::string python = std::filesystem::exists("/usr/bin/python3") ? "/usr/bin/python3" : "python3";
    // Importing both modules is the probe. A missing interpreter or module gives a nonzero status,
    // which skips the test instead of failing it.
    if (std::system((python + " -c 'import jwt, cryptography' 2>/dev/null").c_str()) != 0)
        GTEST_SKIP() << "python3 with jwt and cryptography is not installed (scripts/setup.sh)";
    WriteClientConfig(90);
    ASSERT_TRUE(Launch());
    Zarvex::Analytics::AnalyticsParameters parameters;
    // 900 characters exceed the limit, so the script also gets to see a trimmed value.
    parameters.Set("long", std::string(900, 'y'));
    Send("checked", std::move(parameters));
    Zarvex::Analytics::AnalyticsCenter::SetUserPropertyInternal("checked property",
                                                                std::any(std::string("v")));
    // This empties the store of event batches only. User properties take their own way out, hence
    // the separate wait below.
    ASSERT_TRUE(DrainStore());
    // The start's properties and the new one may go out in one message or two, as the token comes.
    ASSERT_TRUE(RunUntil([&] {
        for (const auto& body : pubsub.UserProperties())
            if (body["messages"]["attributes"].contains("checked_property")) return true;
        return false;
    }));

    const std::filesystem::path dump = folder.Path() / "dump";
    std::filesystem::create_directories(dump);
    // Each stream is a temporary that closes at the end of its statement, so the files are
    // complete before the script starts. The certificate holds the public key, which is enough to
    // check the signatures.
    std::ofstream(dump / "certificate.pem") << key.CertificatePem();
    std::ofstream(dump / "settings.json")
        << OrderedJson{{"tokenUrl", oauth.TokenUrl()}, {"clientEmail", EMAIL}, {"scope", SCOPE}}.dump();
    std::ofstream(dump / "assertions.json") << OrderedJson(oauth.Assertions()).dump();
    OrderedJson bodies = OrderedJson::array();
    for (const auto& request : pubsub.Http().Requests()) {
        // Any request that is not on the event path is labelled as user properties. The body is
        // passed on as the raw text received, so the script does its own parsing.
        const bool events = request.Path == pubsub.EventPath();
        bodies.push_back({{"topic", events ? "user_event" : "user_property"}, {"body", request.Body}});
    }
    std::ofstream(dump / "bodies.json") << bodies.dump();
    const std::string command = python + " '" + std::string(TRAVOR_SOURCE_DIR) +
                                "/tests/analytics/check_zarlytics_dump.py' '" + dump.string() + "'";
    // The script's exit status is the verdict: zero means that it accepted the whole dump.
    EXPECT_EQ(std::system(command.c_str()), 0);
}

}  // namespace
