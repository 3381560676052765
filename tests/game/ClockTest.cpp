/*
 * Tests the clock service against a loopback time server and a simulated device clock, including
 * what it keeps between runs of the app. Each test picks a time zone, sets the server's date and
 * calls Start, which ends the previous run, opens the store in the temporary folder and waits
 * until the clock reports itself ready. The folder outlives a run, so a second Start sees the
 * first login time stored by the one before unless the test removes it. Server and device times
 * are set separately, which lets a test tell which of them the service used.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "engine/core/EngineLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/MainThread.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SimulatedClockSource.h"
#include "engine/reflection/Resources.h"
#include "engine/store/PreferenceStore.h"
#include "foundation/FoundationTypes.h"
#include "foundation/services/ServicesManager.h"
#include "foundation/services/ServicesManagerEvents.h"
#include "game/GameTypes.h"
#include "game/clock/Clock.h"
#include "playerdata/store/DataCacheLocal.h"
#include "playerdata/store/PlayerDataStoreTypes.h"
#include "tests/engine/TempFolder.h"
#include "tests/fakes/FakeTimeServer.h"
#include "tests/foundation/LogTranscript.h"
#include "tests/foundation/RegistryScene.h"

namespace {

using namespace std::chrono_literals;
using Game::Clock;
using Zarvex::Services::ServiceStatus;
using SysTime = std::chrono::system_clock::time_point;

SysTime Utc(std::int64_t unixSeconds) {
    return SysTime(std::chrono::seconds(unixSeconds));
}

// A registry that starts the logger, the local store (in a temporary folder) and the clock, on
// the simulated clock, the clock asking the loopback time server. Each Start is one run of the app.
class TrustedClock : public ::testing::Test {
protected:
    void SetUp() override {
        auto& registry = Engine::TypeRegistry::Main();
        Zarvex::RegisterFoundationTypes(registry);
        Zarvex::RegisterPlayerDataStoreTypes(registry);
        Game::RegisterGameTypes(registry);
        const char* tz = std::getenv("TZ");
        // The value is copied because a later setenv may invalidate the pointer from getenv. An
        // empty optional records that TZ was not set, so TearDown can unset it again rather than
        // set it to nothing.
        _savedTz = tz ? std::optional<std::string>(tz) : std::nullopt;
        ASSERT_TRUE(server.Http().IsRunning());
        overlay = folder.Path() / "overlay";
        std::filesystem::create_directories(overlay / "Clock");
        SetUrl(server.Url());
        Engine::Resources::SetContentRoot(TRAVOR_CONTENT_DIR);
        Engine::Resources::SetOverlayRoot(overlay);
        Engine::Resources::ClearCache();
    }
    void TearDown() override {
        // The run ends before the overlay and the time zone are put back, so the services do not
        // see them change.
        Stop();
        Engine::Resources::SetOverlayRoot({});
        Engine::Resources::ClearCache();
        if (_savedTz) {
            ::setenv("TZ", _savedTz->c_str(), 1);
        } else {
            ::unsetenv("TZ");
        }
        ::tzset();
    }
    void SetUrl(const std::string& url) {
        // The stream is a temporary, so the file is written and closed by the end of this
        // statement. The cache is cleared only afterwards, and the next load reads the new
        // settings.
        std::ofstream(overlay / "Clock" / "ClockSettings.json")
            << R"({"_url": ")" + url + R"(", "_requestTimeout": 2})";
        Engine::Resources::ClearCache();
    }
    // Changing TZ alone is not enough: tzset makes the C library read it again.
    static void UseZone(const char* zone) {
        ::setenv("TZ", zone, 1);
        ::tzset();
    }
    // One start of the app at `utc`; waits (in real time, the frames standing still) for the clock.
    void Start(SysTime utc) {
        Stop();
        // The flag is static and keeps its value from the previous run. Left true, it would end
        // the wait below before the new clock was ready.
        Clock::isInit = false;
        std::filesystem::create_directories(folder.Path() / "store");
        ASSERT_EQ(Engine::PreferenceStore::OpenInstance(folder.Path() / "store"),
                  Engine::PreferenceStore::OpenStatus::Ok);
        auto settings = std::make_shared<Zarvex::Services::ServicesManagerSettings>();
        settings->registeredServices = {"Zarvex.Logging.ZarLogger", "Zarvex.DataCacheNS.DataCacheLocal",
                                        "Clock"};
        clock = std::make_shared<Engine::SimulatedClockSource>(
            Engine::SimulatedClockSource::DefaultFrameStepNanoseconds, utc);
        Tests::StartRegistryScene(settings, clock);
        registry = Zarvex::Services::ServicesManager::Instance();
        ASSERT_TRUE(registry);
        // Set before the wait, so that TearDown still shuts the engine down if the clock does not
        // become ready in time.
        _running = true;
        // The deadline uses real time because the request to the server does. Draining the
        // main-thread queue by hand lets its result arrive without running a frame, so the
        // simulated time does not move.
        auto deadline = std::chrono::steady_clock::now() + 20s;
        while (!Clock::isInit && std::chrono::steady_clock::now() < deadline) {
            Engine::DrainMainThreadQueue();
            std::this_thread::sleep_for(1ms);
        }
        ASSERT_TRUE(Clock::isInit);
        service = registry->GetService<Clock>(true);
        store = registry->GetService<Zarvex::DataCacheNS::DataCacheLocal>(true);
        ASSERT_TRUE(service && store);
    }
    void Stop() {
        // Makes Stop harmless when nothing is running, as in the first Start or a TearDown after a
        // failed SetUp.
        if (!_running) return;
        _running = false;
        Engine::EngineLoop::Shutdown();
        Engine::SceneManager::ClearSceneList();
        Zarvex::Services::ServicesManagerEvents::Clear();
        Engine::PreferenceStore::CloseInstance();
        // The services belong to the run that has just ended, so the pointers are cleared until
        // the next Start looks them up again.
        service = nullptr;
        store = nullptr;
    }

    TempFolder folder;
    std::filesystem::path overlay;
    Fakes::FakeTimeServer server;
    std::shared_ptr<Engine::SimulatedClockSource> clock;
    Zarvex::Services::ServicesManager* registry = nullptr;
    Clock* service = nullptr;
    Zarvex::DataCacheNS::DataCacheLocal* store = nullptr;
    TestSupport::LogTranscript log;

private:
    std::optional<std::string> _savedTz;
    bool _running = false;
};

TEST_F(TrustedClock, DateHeaderGivesSecondsFromTheLocalEpoch) {
    // Expected seconds are 10 plus the zone's offset in 1970: Paris was one hour ahead, giving
    // 3610. In TZ notation the sign is reversed, so XST-2 is two hours ahead of UTC and gives
    // 7210.
    const struct {
        const char* zone;
        double seconds;
    } cases[] = {{"UTC", 10}, {"Europe/Paris", 3610}, {"XST-2", 7210}};
    for (const auto& c : cases) {
        UseZone(c.zone);
        // A stored first start is kept by later starts, so the previous zone's value has to go
        // before this zone can store its own.
        std::filesystem::remove_all(folder.Path() / "store");
        // The server says ten seconds after the epoch while the device is in 2024, so the small
        // result can only come from the Date header.
        server.SetServerTime(Utc(10));
        Start(Utc(1'710'072'000));
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_EQ(service->GetTimeStamp(), c.seconds) << c.zone;
        EXPECT_EQ(registry->GetServiceStatus<Clock>(), ServiceStatus::SUCCESS) << c.zone;
        // The first start is stored as a whole number of seconds.
        EXPECT_EQ(store->GetLong(Clock::FIRST_LOGIN_TIMESTAMP_KEY, -1), static_cast<std::int64_t>(c.seconds));
    }
}

TEST_F(TrustedClock, DayIndexCountsLocalMidnightsSinceTheFirstStart) {
    UseZone("UTC");
    // 2024-03-10 22:00:00.
    server.SetServerTime(Utc(1'710'108'000));
    Start(Utc(1'710'108'000));
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(service->GetFirstInstallTimeStamp(), 1'710'108'000);
    EXPECT_EQ(service->GetDayIndex(), 0);
    clock->AdvanceSeconds(3600 * 2 - 1);  // 23:59:59
    EXPECT_EQ(service->GetDayIndex(), 0);
    EXPECT_EQ(service->GetRemainingDaySeconds(), 1.0);
    clock->AdvanceSeconds(1);
    EXPECT_EQ(service->GetDayIndex(), 1);

    // A second start the same day leaves the first start alone.
    server.SetServerTime(Utc(1'710'108'000 + 3600));
    Start(Utc(1'710'108'000 + 3600));
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(service->GetFirstInstallTimeStamp(), 1'710'108'000);
    EXPECT_EQ(service->GetDayIndex(), 0);
    // Live time moves by the second, not in float steps.
    clock->AdvanceSeconds(1);
    // A float near 1.7 billion has steps of 128, so a single second would be lost in it. The exact
    // match needs the sum to be held in something finer.
    EXPECT_EQ(service->GetLiveTimestamp(), 1'710'108'000 + 3601.0);

    // Skipping a day twice moves both times back two days; the day index stays.
    service->SkipDay();
    service->SkipDay();
    EXPECT_EQ(service->GetFirstInstallTimeStamp(), 1'710'108'000 - 172'800);
    // GetTimeStamp stays at the time fetched at the start, hence 3600 here and not the 3601 of the
    // live time. Two skipped days are 2 x 86,400 = 172,800 seconds.
    EXPECT_EQ(service->GetTimeStamp(), 1'710'108'000 + 3600.0 - 172'800);
    EXPECT_EQ(service->GetDayIndex(), 0);
    // The next start, on the true date, sees two more days.
    server.SetServerTime(Utc(1'710'108'000 + 5400));
    Start(Utc(1'710'108'000 + 5400));
    ASSERT_FALSE(HasFatalFailure());
    // The stored first start is now 22:00 on 8 March and the true time is 23:30 on 10 March, so
    // two midnights lie between them.
    EXPECT_EQ(service->GetDayIndex(), 2);
}

TEST_F(TrustedClock, TimeToMidnight) {
    UseZone("UTC");
    const struct {
        std::int64_t utc;
        // The cases are one minute before midnight, midnight itself and one second before it.
        // Exactly at midnight the whole new day of 86,400 seconds remains, not zero.
        double seconds;
    } cases[] = {{1'710'028'740, 60}, {1'710'028'800, 86'400}, {1'710'028'799, 1}};
    for (const auto& c : cases) {
        server.SetServerTime(Utc(c.utc));
        Start(Utc(c.utc));
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_EQ(service->GetRemainingDaySeconds(), c.seconds) << c.utc;
        // A tick is 100 nanoseconds, so 60 seconds are 600,000,000 ticks.
        EXPECT_EQ(service->GetRemainingDayTime().Ticks(), static_cast<std::int64_t>(c.seconds) * 10'000'000);
    }
}

TEST_F(TrustedClock, FailedFetchReportsFailureThenRunsOnTheDeviceClock) {
    UseZone("UTC");
    const SysTime device = Utc(1'710'072'000);
    struct Case {
        const char* what;
        std::function<void()> arrange;
        ServiceStatus status;
    };
    Case cases[] = {
        {"error status", [&] { server.SetStatus(503); }, ServiceStatus::FAILURE},
        {"closed port", [&] { SetUrl("http://127.0.0.1:9/"); }, ServiceStatus::FAILURE},
        {"plain http elsewhere", [&] { SetUrl("http://example.invalid/"); }, ServiceStatus::FAILURE},
        {"not a date", [&] { server.SetRawDate("tomorrow"); }, ServiceStatus::FAILURE},
        // Without a Date header the clock falls back without a failure report.
        {"no date", [&] { server.OmitDate(); }, ServiceStatus::SUCCESS},
    };
    for (auto& c : cases) {
        // A working server and address are set up first and arrange then breaks one thing, so the
        // order matters. The server's time is far from the device's, which would expose a clock
        // that used it after a failure.
        server.SetStatus(200);
        server.SetServerTime(Utc(5'000'000));
        SetUrl(server.Url());
        c.arrange();
        // Empties the log so that the error line looked for below must come from this start.
        log.Take();
        Start(device);
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_TRUE(Clock::isInit) << c.what;
        EXPECT_EQ(registry->GetServiceStatus<Clock>(), c.status) << c.what;
        EXPECT_EQ(service->GetTimeStamp(), 1'710'072'000.0) << c.what;
        bool errorLine = false;
        for (const auto& line : log.Take())
            errorLine = errorLine || line.find("[Clock] Error fetching time: ") != std::string::npos;
        // The error line is expected in every case, including the missing date, whose service
        // status is still SUCCESS.
        EXPECT_TRUE(errorLine) << c.what;
        clock->AdvanceSeconds(30);
        EXPECT_EQ(service->GetLiveTimestamp(), 1'710'072'030.0) << c.what;
        std::filesystem::remove_all(folder.Path() / "store");
    }
}

TEST_F(TrustedClock, DebugPrintWritesTwelveLabelledLines) {
    UseZone("UTC");
    server.SetServerTime(Utc(1'710'072'000));
    Start(Utc(1'710'072'000));
    ASSERT_FALSE(HasFatalFailure());
    log.Take();
    service->DebugPrint();
    std::vector<std::string> labels;
    // The label is the text between "[Clock] ", which is 8 characters long, and the colon followed
    // by a tab. The list is compared in order, so the names and sequence of the lines are fixed
    // but their values are not.
    for (const auto& line : log.Take())
        if (auto at = line.find("[Clock] "); at != std::string::npos)
            labels.push_back(line.substr(at + 8, line.find(":\t") - at - 8));
    EXPECT_EQ(labels, (std::vector<std::string>{"isInit", "online ts", "device ts", "first ts", "date", "day",
                                                "ts diff since first install", "first date", "first day",
                                                "day index", "remaining", "remaining sec"}));
}

}  // namespace
