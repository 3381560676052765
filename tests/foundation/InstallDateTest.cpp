/*
 * Simulated app launches run here against one preference store in a temp folder, to check how the
 * install date is found, converted from an older record, kept and repaired. Each launch goes
 * through Launch, which fires the install-date hook and then the services-initialized event;
 * Relaunch puts a save, a close and a facade reset before that, so what survives must have come
 * from the store. The facades and the store locator are static state shared by the tests, so a
 * test that rewrites the store in place resets the facades and sets the locator again before
 * launching. Time comes from the fixture's clock, which makes "now" an exact value to compare
 * with.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/LogCapture.h"
#include "engine/store/PreferenceStore.h"
#include "foundation/dates/DateDataCacheConverter.h"
#include "foundation/dates/DateUtilities.h"
#include "tests/engine/TempFolder.h"
#include "tests/foundation/DatesFixture.h"
#include "tests/foundation/PreferenceDateDataStore.h"

using namespace Zarvex::Dates;
using namespace DatesTest;
using Zarvex::Services::ServicesManagerEvents;

namespace {

// Launches of the app over one preference store in a temp folder: each launch opens the store,
// starts the date facade afresh and runs the end of the service start-up.
class InstallDateTest : public DatesFixture {
protected:
    void SetUp() override {
        DatesFixture::SetUp();
        OpenStore();
    }
    void TearDown() override {
        CloseStore();
        DatesFixture::TearDown();
    }
    // The ASSERT leaves only this helper, not its caller, so after a failed open Relaunch would
    // still go on to Launch.
    void OpenStore() {
        auto opened = Engine::PreferenceStore::Open(folder.Path());
        ASSERT_TRUE(opened.Store) << opened.Message;
        store = std::move(opened.Store);
        adapter = std::make_unique<DatesTest::PreferenceDateDataStore>(*store);
        // The lambda reads the adapter at the moment of each call, so it hands out whatever
        // adapter the fixture holds then.
        DateDataStoreLocator::SetLocator([this] { return adapter.get(); });
    }
    // Saves first, then unhooks the locator before the adapter goes, so nothing can be handed a
    // dead pointer; the adapter goes before the store it was built on. The null check lets
    // TearDown call this again after a test has already closed the store.
    void CloseStore() {
        if (store) store->Save();
        DateDataStoreLocator::SetLocator(nullptr);
        adapter.reset();
        store.reset();
    }
    // The load hook, then the registry's end of start-up.
    void Launch() {
        DateUtilities::TriggerSetInstallDate();
        ServicesManagerEvents::RaiseOnServicesInitialized();
    }
    void Relaunch() {
        CloseStore();
        ResetFacades();
        OpenStore();
        Launch();
    }
    // Turns the out-parameter form into an optional, so "unknown" can be tested apart from any
    // real date.
    std::optional<DateTime> InstallDate() {
        DateTime date;
        if (!DateUtilities::TryGetInstallDateTimeUtc(date)) return std::nullopt;
        return date;
    }
    // The JSON text is pasted in as it is, so the caller brings its own quotes: "\"2019_05_11\""
    // gives {"value":{"installDate":"2019_05_11"}}. The flag sets the other converter's done mark
    // to 1.
    void StoreLegacyRecord(const std::string& installDateJson, bool analyticsConverted = false) {
        store->SetString(DateDataCacheConverter::ZARLYTICS_DS_GLOBAL,
                         "{\"value\":{\"installDate\":" + installDateJson + "}}");
        if (analyticsConverted) store->SetInt(DateDataCacheConverter::ANALYTICS_CONVERT_CHECK_KEY, 1);
    }

    // Declared first so that it is destroyed last, after the store that was opened on its path.
    TempFolder folder;
    std::unique_ptr<Engine::PreferenceStore> store;
    std::unique_ptr<DatesTest::PreferenceDateDataStore> adapter;
};

// A result asked for before the launch must stay pending and then complete with the same date that
// is stored, so early callers are not given a placeholder date.
TEST_F(InstallDateTest, FirstLaunchStoresNowAndLaterLaunchesReadItBack) {
    auto waited = DateUtilities::GetInstallDateTimeUtc();
    EXPECT_FALSE(waited.IsCompleted());
    EXPECT_FALSE(InstallDate());

    Launch();
    DateTime expected = DateTime::FromSystemClock(StartUtc());
    ASSERT_TRUE(InstallDate());
    EXPECT_EQ(*InstallDate(), expected);
    ASSERT_TRUE(waited.IsCompleted());
    EXPECT_EQ(waited.Result(), expected);
    EXPECT_EQ(store->GetString(DateUtilities::INSTALL_DATE), std::to_string(expected.ToFileTimeUtc()));
    EXPECT_EQ(store->GetInt(DateDataCacheConverter::CONVERT_CHECK_KEY), 1);

    // The clock stands 30 and then 60 hours past the start, so a date taken afresh instead of read
    // back would not match.
    for (int launch = 0; launch < 2; ++launch) {
        clock->Advance(std::chrono::hours(30));
        Relaunch();
        ASSERT_TRUE(InstallDate());
        EXPECT_EQ(*InstallDate(), expected);
        EXPECT_EQ(DateUtilities::GetInstallDateTimeUtc().Result(), expected);
    }
}

TEST_F(InstallDateTest, NoStoreLeavesTheInstallDateUnknown) {
    DateDataStoreLocator::SetLocator([]() -> IDateDataStore* { return nullptr; });
    auto waited = DateUtilities::GetInstallDateTimeUtc();
    Launch();
    EXPECT_FALSE(InstallDate());
    EXPECT_FALSE(waited.IsCompleted());

    // Without a local typed store pointing the package at itself, the running preference store
    // is not used behind its back.
    CloseStore();
    ResetFacades();
    TempFolder running;
    // This opens the process-wide instance, which the date code could reach without a locator; the
    // key check below proves that it wrote nothing there. The instance is closed before its temp
    // folder goes out of scope.
    ASSERT_EQ(Engine::PreferenceStore::OpenInstance(running.Path()), Engine::PreferenceStore::OpenStatus::Ok);
    Launch();
    EXPECT_FALSE(InstallDate());
    EXPECT_FALSE(Engine::PreferenceStore::Instance()->HasKey(DateUtilities::INSTALL_DATE));
    Engine::PreferenceStore::CloseInstance();
}

struct LegacyCase {
    const char* name;
    const char* installDateJson;
    std::optional<std::int64_t> expectedUnixSeconds;  // none: the fresh date (now)
};

class LegacyInstallDateTest : public InstallDateTest, public ::testing::WithParamInterface<LegacyCase> {};

// Each form runs twice: the first launch converts or falls back to now, the second must leave that
// result alone.
TEST_P(LegacyInstallDateTest, ConvertsOnceAndMarksTheConversionDone) {
    const LegacyCase& c = GetParam();
    StoreLegacyRecord(c.installDateJson);
    Engine::LogCapture logs;
    Launch();

    std::int64_t expected = c.expectedUnixSeconds.value_or(UnixSeconds(StartUtc()));
    ASSERT_TRUE(InstallDate());
    EXPECT_EQ(*InstallDate(),
              DateTime(DateTime::UnixEpochTicks + expected * TimeSpan::TicksPerSecond, DateTimeKind::Utc));
    EXPECT_EQ(store->GetInt(DateDataCacheConverter::CONVERT_CHECK_KEY), 1);
    // An error line is expected exactly when the text cannot be turned into a date.
    EXPECT_EQ(logs.Count(Engine::LogType::Error, "legacy install date") > 0,
              !c.expectedUnixSeconds.has_value());
    // The analytics client has not converted yet: the record stays for it.
    EXPECT_TRUE(store->HasKey(DateDataCacheConverter::ZARLYTICS_DS_GLOBAL));

    // The next launch neither converts again nor changes the date.
    clock->Advance(std::chrono::hours(5));
    // Five hours have passed, so in the fallback cases a second "now" would differ from the stored
    // one and fail the check.
    Relaunch();
    EXPECT_EQ(*InstallDate(),
              DateTime(DateTime::UnixEpochTicks + expected * TimeSpan::TicksPerSecond, DateTimeKind::Utc));
}

// A day alone means midnight UTC, 1557532800; the sortable form adds 8 h 30 min, or 30600 s,
// giving 1557563400. Text after the day is ignored, and 30 February is refused, not rolled over
// into March.
INSTANTIATE_TEST_SUITE_P(Forms, LegacyInstallDateTest,
                         ::testing::Values(LegacyCase{"day", "\"2019_05_11\"", 1557532800},
                                           LegacyCase{"sortable", "\"2019-05-11T08:30:00Z\"", 1557563400},
                                           LegacyCase{"dayWithTail", "\"2019_05_11_extra\"", 1557532800},
                                           LegacyCase{"unreadable", "\"last spring\"", std::nullopt},
                                           LegacyCase{"impossibleDay", "\"2019_02_30\"", std::nullopt}),
                         [](const auto& info) { return info.param.name; });

// The records lack the date, lack the value object, hold an empty date or are cut off in mid-JSON.
// All must still set the done mark, so that a bad record is not tried again at each launch.
TEST_F(InstallDateTest, RecordWithoutTheDateOrBrokenIsSkippedButMarkedDone) {
    for (const char* record :
         {"{\"value\":{}}", "{\"other\":1}", "{\"value\":{\"installDate\":\"\"}}", "{\"value\":[1,"}) {
        store->SetString(DateDataCacheConverter::ZARLYTICS_DS_GLOBAL, record);
        // The records share one store, so the mark and the date left by the previous round must
        // go, or the next record would not be looked at.
        store->DeleteKey(DateDataCacheConverter::CONVERT_CHECK_KEY);
        store->DeleteKey(DateUtilities::INSTALL_DATE);
        ResetFacades();
        DateDataStoreLocator::SetLocator([this] { return adapter.get(); });
        Engine::LogCapture logs;
        Launch();
        EXPECT_EQ(store->GetInt(DateDataCacheConverter::CONVERT_CHECK_KEY), 1) << record;
        ASSERT_TRUE(InstallDate()) << record;
        EXPECT_EQ(*InstallDate(), DateTime::FromSystemClock(StartUtc())) << record;
    }
}

// With both converters done nobody needs the old record any more, so it is deleted; the
// parameterized test above shows it staying while the other mark is unset.
TEST_F(InstallDateTest, LegacyRecordIsRemovedOnceTheAnalyticsClientHasConverted) {
    StoreLegacyRecord("\"2019_05_11\"", true);
    Launch();
    EXPECT_FALSE(store->HasKey(DateDataCacheConverter::ZARLYTICS_DS_GLOBAL));
    EXPECT_EQ(InstallDate()->Year(), 2019);
}

// A key that is present but holds no usable file time, be it text, a fraction, a negative or
// empty, costs one error line, and the current time is written over it.
TEST_F(InstallDateTest, UnreadableStoredInstallDateIsReplacedWithALine) {
    for (const char* stored : {"not a number", "12.5", "-3", ""}) {
        store->SetString(DateUtilities::INSTALL_DATE, stored);
        ResetFacades();
        DateDataStoreLocator::SetLocator([this] { return adapter.get(); });
        Engine::LogCapture logs;
        Launch();
        EXPECT_EQ(logs.Count(Engine::LogType::Error, "DateUtilitiesInstallDate"), 1) << stored;
        ASSERT_TRUE(InstallDate()) << stored;
        EXPECT_EQ(*InstallDate(), DateTime::FromSystemClock(StartUtc())) << stored;
        EXPECT_EQ(store->GetString(DateUtilities::INSTALL_DATE),
                  std::to_string(InstallDate()->ToFileTimeUtc()))
            << stored;
    }
}

}  // namespace
