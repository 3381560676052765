/*
 * Checks what the notification handler leaves in the platform's schedule as the app loses and
 * regains focus, pauses, starts and receives a permission answer. The tests first build a handler,
 * alone or with the whole game scene, then change the application state and read back the
 * scheduled list, the sent events and the log. The schedule, the permission answer, the time zone
 * and the clock's init flag are process-wide, so the fixtures put them back around each test. The
 * second fixture builds on the first and adds a clock that must finish its failing fetch before
 * the scene is loaded.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/MainThread.h"
#include "engine/physics/LayerSettings.h"
#include "engine/scene/SceneFile.h"
#include "engine/scene/Template.h"
#include "foundation/shell/ConsoleTagEnablerObject.h"
#include "foundation/shell/ShellLog.h"
#include "game/clock/Clock.h"
#include "game/daily/DailyRaceController.h"
#include "meta/notifications/LocalNotificationHandler.h"
#include "meta/notifications/NotificationsController.h"
#include "platform/LocalNotifications.h"
#include "tests/meta/DeviceServicesFixture.h"

namespace {

using Platform::LocalNotifications;
using Zarvex::Dates::DateTime;
using Zarvex::Dates::TimeSpan;
using Zarvex::Notifications::LOCALNOTIFICATION_UNIT;
using Zarvex::Notifications::LocalNotificationHandler;
using Zarvex::Notifications::Notif;

// 2026-03-10 00:00 UTC; the tests run in the UTC zone, so local and UTC agree.
constexpr std::int64_t MidnightUnix = 1'773'100'800;

// Hours count from that midnight and may pass 24 to reach later days: 33 is 09:00 on the second
// day. The product is cut to whole seconds, so 0.5 gives 1800 s.
std::chrono::system_clock::time_point At(double hours) {
    return std::chrono::system_clock::time_point(
        std::chrono::seconds(MidnightUnix + static_cast<std::int64_t>(hours * 3600)));
}

// Goes through the local zone as the dates under test do, so it equals At(hours) only while TZ is
// UTC.
DateTime LocalAt(double hours) {
    return DateTime::FromSystemClock(At(hours)).ToLocalTime();
}

class Notifications : public Tests::DeviceServices {
protected:
    void SetUp() override {
        const char* tz = std::getenv("TZ");
        // Copied into a string because the pointer from getenv may not survive the setenv below.
        // An unset variable is kept apart from an empty one, so that TearDown can unset it again.
        _savedTz = tz ? std::optional<std::string>(tz) : std::nullopt;
        ::setenv("TZ", "UTC", 1);
        ::tzset();
        // Runs after the zone change, so whatever the base sets up already sees UTC.
        DeviceServices::SetUp();
        // The schedule is static; without the reset, entries left by an earlier test would count
        // in this one.
        LocalNotifications::Reset();
        auto tags = std::make_shared<Zarvex::Shell::ConsoleTagEnablerObject>();
        tags->SetTag(Zarvex::Shell::LogSource::Notifications, true);
        Zarvex::Shell::ShellLog::SetConsoleTagEnablerObject(tags);
    }
    // The base goes first, while the zone is still UTC and the tag object is still installed; the
    // static state is cleared after it.
    void TearDown() override {
        DeviceServices::TearDown();
        LocalNotifications::Reset();
        Zarvex::Shell::ShellLog::SetConsoleTagEnablerObject(nullptr);
        if (_savedTz) {
            ::setenv("TZ", _savedTz->c_str(), 1);
        } else {
            ::unsetenv("TZ");
        }
        ::tzset();
    }
    // A handler on its own object, started.
    LocalNotificationHandler* MakeHandler() {
        // The component starts in the frame run below, not when it is added. That start empties
        // the list of close actions, so tests register theirs on the handler returned here.
        auto* handler = Engine::GameObject::Create("Notifications")->AddComponent<LocalNotificationHandler>();
        Engine::EngineLoop::RunFrame();
        return handler;
    }
    // Keeps the order of the platform's list, so comparing the result checks the order as well as
    // the content.
    static std::vector<std::string> Messages() {
        std::vector<std::string> messages;
        for (const auto& n : LocalNotifications::Scheduled()) messages.push_back(n.message);
        return messages;
    }

private:
    // No value means that TZ was not set before the test.
    std::optional<std::string> _savedTz;
};

// Relative delays by unit, 64-bit; past the list 0.
TEST_F(Notifications, RelativeDelaysByUnit) {
    Start();
    ASSERT_FALSE(HasFatalFailure());
    LocalNotificationHandler* handler = MakeHandler();
    struct Case {
        std::int32_t duration;
        LOCALNOTIFICATION_UNIT unit;
        double seconds;
    };
    // A month counts as 30 days (30 * 86,400 = 2,592,000 s) and a year as 365. Two billion years
    // come to about 6.3e16 s, far past 32 bits. The unknown unit 99 leaves the duration as it is,
    // so 7 stays 7 s.
    const Case cases[] = {
        {45, LOCALNOTIFICATION_UNIT::Seconds, 45},
        {3, LOCALNOTIFICATION_UNIT::Minutes, 180},
        {3, LOCALNOTIFICATION_UNIT::Hours, 10'800},
        {2, LOCALNOTIFICATION_UNIT::Days, 172'800},
        {1, LOCALNOTIFICATION_UNIT::Months, 2'592'000},
        {2, LOCALNOTIFICATION_UNIT::Years, 730.0 * 86'400},
        {2'000'000'000, LOCALNOTIFICATION_UNIT::Years, 2e9 * 365 * 86'400},
        {7, static_cast<LOCALNOTIFICATION_UNIT>(99), 7},
    };
    for (const Case& c : cases) handler->AddNotification(c.duration, c.unit, "m", "d");
    // GetDelay takes the position in the order of adding, so index i matches case i.
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_DOUBLE_EQ(handler->GetDelay(static_cast<int>(i)), cases[i].seconds) << i;
    // The first index past the end; the one after it is below the start. Both give 0 and do not
    // fail.
    EXPECT_EQ(handler->GetDelay(static_cast<int>(std::size(cases))), 0.0);
    EXPECT_EQ(handler->GetDelay(-1), 0.0);
}

// A send schedules the list by due date with the handler's title, skips what is already due,
// fills in "default" data, and drops the notifications its actions added; a second send
// cancels the first and schedules the same set again under new ids; a return cancels all.
TEST_F(Notifications, SendSchedulesByDueDateAndReturnCancels) {
    // The clock stands at 08:00, so the fixed dates below are 13:00 and 07:59, and the relative
    // one falls due at 10:00.
    Start({}, At(8));
    ASSERT_FALSE(HasFatalFailure());
    LocalNotificationHandler* handler = MakeHandler();
    EXPECT_TRUE(handler->isInit);
    handler->notifTitle = "Travor Race";
    const DateTime now = LocalNotificationHandler::DeviceNow();
    handler->AddNotification(now + TimeSpan::FromHours(5), "fixed in 5 h", "");
    handler->AddNotification(now - TimeSpan::FromMinutes(1), "already due", "late");
    // Added last but due before the 13:00 one, so it has to move to the front of the schedule.
    handler->AddNotification(2, LOCALNOTIFICATION_UNIT::Hours, "relative 2 h", "rel");
    int runs = 0;
    // The action adds to the same list that is being sent, so it must run before the schedule is
    // made for its notification to be included. The counter tells how many sends really took
    // place.
    handler->ExecuteOnApplicationClose([&] {
        ++runs;
        handler->AddNotification(1, LOCALNOTIFICATION_UNIT::Days, "runtime 1 day", "rt");
    });

    Engine::Application::SetFocus(false);
    EXPECT_EQ(runs, 1);
    auto first = LocalNotifications::Scheduled();
    EXPECT_EQ(Messages(), (std::vector<std::string>{"relative 2 h", "fixed in 5 h", "runtime 1 day"}));
    ASSERT_EQ(first.size(), 3u);
    EXPECT_EQ(first[0].delayMilliseconds, 7'200'000);
    // A fixed date has to be turned into a delay against the clock, so one millisecond of
    // difference is allowed; the relative delays must match exactly.
    EXPECT_NEAR(static_cast<double>(first[1].delayMilliseconds), 5 * 3'600'000.0, 1.0);
    EXPECT_EQ(first[2].delayMilliseconds, 86'400'000);
    EXPECT_EQ(first[0].callbackData, "rel");
    // This one was added with empty data.
    EXPECT_EQ(first[1].callbackData, "default");
    for (const auto& n : first) {
        EXPECT_EQ(n.title, "Travor Race");
        EXPECT_EQ(n.largeIcon, "app_icon");
        EXPECT_TRUE(n.sound && n.vibrate && n.multiline && !n.light);
        EXPECT_EQ(n.smallIcon, LocalNotifications::Icon::Star);
        EXPECT_EQ(n.importance, LocalNotifications::Importance::Default);
        EXPECT_GE(n.id, 0);
    }
    // The three left are those added before the send, including the one already due: it is skipped
    // when scheduling but not removed.
    EXPECT_EQ(handler->notifs.size(), 3u) << "the runtime one is gone, the others stay";

    // Sent again with the first schedule still in place. Without the cancel the platform would
    // hold six entries, and without the clean-up the day-long notification would appear twice.
    handler->SendLocalNotifications();
    auto second = LocalNotifications::Scheduled();
    EXPECT_EQ(Messages(), (std::vector<std::string>{"relative 2 h", "fixed in 5 h", "runtime 1 day"}));
    std::set<int> ids;
    for (const auto& n : second) ids.insert(n.id);
    EXPECT_EQ(ids.size(), 3u) << "one send draws distinct ids";
    EXPECT_EQ(handler->notifs.size(), 3u) << "runtime notifications never pile up";

    Engine::Application::SetFocus(true);
    EXPECT_TRUE(LocalNotifications::Scheduled().empty());

    // A pause sends just as a focus loss does, which makes this the third run of the action.
    Engine::Application::SetPause(true);
    EXPECT_EQ(LocalNotifications::Scheduled().size(), 3u);
    Engine::Application::SetPause(false);
    EXPECT_TRUE(LocalNotifications::Scheduled().empty());

    // The schedule is empty at this point, so anything found after the focus loss would come from
    // the disabled send.
    handler->AreNotificationsEnabled = false;
    Engine::Application::SetFocus(false);
    EXPECT_TRUE(LocalNotifications::Scheduled().empty());
    // One run each for the focus loss, the direct send and the pause; the last focus loss adds
    // none.
    EXPECT_EQ(runs, 3) << "a disabled send runs no action";
    Engine::Application::SetFocus(true);
}

// Actions registered before the start are dropped by it; the title defaults to the product's.
TEST_F(Notifications, StartDropsEarlierActionsAndCancels) {
    Start();
    ASSERT_FALSE(HasFatalFailure());
    // Scheduled before any handler exists, so the empty list at the end shows that the start
    // cancels what an earlier session left.
    LocalNotifications::Schedule({});
    // Not made with MakeHandler, which would run the starting frame before the state ahead of it
    // could be checked.
    auto* handler = Engine::GameObject::Create("Notifications")->AddComponent<LocalNotificationHandler>();
    EXPECT_FALSE(handler->isInit);
    EXPECT_EQ(handler->notifTitle, Engine::Application::productName());
    handler->ExecuteOnApplicationClose(
        [handler] { handler->AddNotification(1, LOCALNOTIFICATION_UNIT::Hours, "x", "x"); });
    Engine::EngineLoop::RunFrame();
    EXPECT_TRUE(handler->isInit);
    EXPECT_TRUE(handler->actions.empty());
    EXPECT_TRUE(LocalNotifications::Scheduled().empty());
}

// Only the first real permission answer counts, for ever: it is logged, raised and reported; an
// unreadable one is reported as "Error" only and leaves room for a real one.
TEST_F(Notifications, PermissionAnswers) {
    struct Case {
        const char* answer;
        const char* status;
        std::optional<bool> raised;
    };
    // Both 1 and 5 count as accepted and 0 as denied, while a negative number or a word is an
    // error. No value in the last column means that the event must not be raised at all, which
    // differs from raising false.
    const Case cases[] = {
        {"1", "accepted", true},       {"5", "accepted", true},        {"0", "denied", false},
        {"-1", "Error", std::nullopt}, {"yes", "Error", std::nullopt}, {"", "Error", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        Start();
        ASSERT_FALSE(HasFatalFailure());
        // The stored flag is what makes later answers count for nothing, so each case begins
        // without it; otherwise the answer of one case could silence the next.
        store->DeleteKey(LocalNotificationHandler::NotificationSettingsStatusChangedKey);
        LocalNotificationHandler* handler = MakeHandler();
        std::vector<bool> raised;
        handler->OnNotificationsSettingsChanged.AddListener(
            [&](const bool& enabled) { raised.push_back(enabled); });
        // Takes out what the start logged, so the checks below see only lines from the answer.
        log.Take();
        LocalNotifications::SetPermissionAnswer(c.answer);
        // The answer is delivered during a frame, not by the call that sets it.
        Engine::EngineLoop::RunFrame();
        EXPECT_EQ(raised, c.raised ? std::vector<bool>{*c.raised} : std::vector<bool>{});
        const auto consent = Sent("notification consent");
        ASSERT_EQ(consent.size(), 1u);
        EXPECT_EQ(consent[0].parameters.at("status"), c.status);
        // An unreadable answer has no value and so equals neither true nor false: both log lines
        // must then be absent.
        EXPECT_EQ(log.AnyLineHas("User accepted Notifications"), c.raised == std::optional<bool>(true));
        EXPECT_EQ(log.AnyLineHas("User refused Notifications"), c.raised == std::optional<bool>(false));
        EXPECT_EQ(store->GetBool(LocalNotificationHandler::NotificationSettingsStatusChangedKey, false),
                  c.raised.has_value());

        // A second answer, given directly. After a real one it is ignored and the count stays at
        // 1; after an error it is the first real one and is reported, making 2.
        handler->_OnNotificationsSettingsChanged("1");
        EXPECT_EQ(Sent("notification consent").size(), c.raised ? 1u : 2u);
        // The platform keeps its answer until told otherwise, and the next case's starting frame
        // would receive it.
        LocalNotifications::SetPermissionAnswer(std::nullopt);
        Stop();
    }
}

// The game scene's handler and controller (the trusted clock on the device's time): a focus loss
// schedules the daily-race notices of the moment, a focus gain cancels them.
class DailyRaceNotifications : public Notifications {
protected:
    void SetUp() override {
        Notifications::SetUp();
        // Points the clock at a local address where the fetch is expected to fail, so it falls
        // back on the device's time, which the tests control. The caches are cleared so that
        // settings loaded earlier are not used in place of the overlay.
        std::filesystem::create_directories(folder.Path() / "overlay" / "Clock");
        std::ofstream(folder.Path() / "overlay" / "Clock" / "ClockSettings.json")
            << R"({"_url": "http://127.0.0.1:9/"})";
        Engine::Resources::SetOverlayRoot(folder.Path() / "overlay");
        Engine::Resources::ClearCache();
        Engine::Template::ClearCache();
        Game::Clock::isInit = false;
    }
    void TearDown() override {
        Notifications::TearDown();
        Game::Clock::isInit = false;
        // The overlay root is static and leads into this test's own folder, so it is unset and
        // what was cached from it is dropped.
        Engine::Resources::SetOverlayRoot({});
        Engine::Resources::ClearCache();
        Engine::Template::ClearCache();
    }
    // A failed assertion leaves only this function, so callers must check HasFatalFailure before
    // they use the controller.
    void StartGame(double hours) {
        Game::Clock::isInit = false;
        Start({"Clock"}, At(hours));
        ASSERT_FALSE(HasFatalFailure());
        // The clock's fetch fails in real time; the frames wait for it.
        for (int i = 0; i < 5000 && !Game::Clock::isInit; ++i) {
            // The clock becomes ready through work queued for the main thread, so the queue has to
            // be drained for the wait to end. With 5000 turns of at least 1 ms, it gives up after
            // some five seconds or more.
            Engine::DrainMainThreadQueue();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_TRUE(Game::Clock::isInit);
        ASSERT_TRUE(Engine::LayerSettings::ApplyFromResources());
        Engine::Scene& game = Engine::SceneManager::CreateScene("Game");
        ASSERT_TRUE(Engine::SceneFile::Load(Engine::SceneFile::ScenePath("Game"), game));
        controller = Engine::FindObjectOfType<Zarvex::Notifications::NotificationsController>();
        ASSERT_TRUE(controller);
        // Finding the controller is not enough: it registers some frames later, and the notices
        // depend on that. 120 frames is the limit.
        ASSERT_TRUE(Engine::EngineLoop::RunFramesUntil([&] { return controller->IsRegistered(); }, 120));
    }
    // Not owned: it belongs to the loaded scene and is looked up again by each StartGame.
    Zarvex::Notifications::NotificationsController* controller = nullptr;
};

TEST_F(DailyRaceNotifications, FocusLossSchedulesTheNoticesOfTheMoment) {
    const std::string warning =
        "Only 6h left to show your Travor skills in a new city to unlock exclusive content!";
    const std::string newRace = "New city event! Get to the 1st place to unlock awesome content.";
    struct Due {
        double hours;  // from the first day's midnight
        const char* data;
    };
    struct Case {
        double startHours;
        bool canRace;
        std::vector<Due> due;
    };
    // New races come at 09:00 and warnings at 18:00, six hours before midnight, so 33 and 42 are
    // those of the second day. A start at 10 has missed the 9, and one at 19 the 18 too, which
    // brings in 66. With the race closed at 8, both notices of the first day are left out.
    const std::vector<Case> cases = {
        {8,
         true,
         {{9, "new_race"},
          {18, "race_expires_soon"},
          {33, "new_race"},
          {42, "race_expires_soon"},
          {57, "new_race"}}},
        {10,
         true,
         {{18, "race_expires_soon"}, {33, "new_race"}, {42, "race_expires_soon"}, {57, "new_race"}}},
        {8, false, {{33, "new_race"}, {42, "race_expires_soon"}, {57, "new_race"}}},
        {17,
         true,
         {{18, "race_expires_soon"}, {33, "new_race"}, {42, "race_expires_soon"}, {57, "new_race"}}},
        {19,
         true,
         {{33, "new_race"}, {42, "race_expires_soon"}, {57, "new_race"}, {66, "race_expires_soon"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.startHours) + (c.canRace ? " open" : " closed"));
        StartGame(c.startHours);
        ASSERT_FALSE(HasFatalFailure());
        auto* daily = Game::DailyRaceController::Instance();
        ASSERT_TRUE(daily);
        // Set after the controller has registered, so the notices must follow the state at the
        // focus loss, not the one at the start.
        daily->SetCanRace(c.canRace);

        const DateTime deviceNow = LocalNotificationHandler::DeviceNow();
        Engine::Application::SetFocus(false);
        const auto scheduled = LocalNotifications::Scheduled();
        // Stops here on a mismatch, as the loop below indexes both lists together.
        ASSERT_EQ(scheduled.size(), c.due.size());
        for (std::size_t i = 0; i < scheduled.size(); ++i) {
            // For the start at 8, the notice at 9 is expected in 3,600,000 ms. The one-second
            // margin covers time passing between reading the clock and the send.
            const double expected = (LocalAt(c.due[i].hours) - deviceNow).TotalMilliseconds();
            EXPECT_NEAR(static_cast<double>(scheduled[i].delayMilliseconds), expected, 1000.0) << i;
            EXPECT_EQ(scheduled[i].callbackData, c.due[i].data) << i;
            EXPECT_EQ(scheduled[i].message, std::string(c.due[i].data) == "new_race" ? newRace : warning)
                << i;
            EXPECT_EQ(scheduled[i].title, "Travor Race");
        }
        Engine::Application::SetFocus(true);
        EXPECT_TRUE(LocalNotifications::Scheduled().empty());
        EXPECT_TRUE(Sent("open from notif").empty()) << "a normal launch";
        Stop();
    }
}

// A launch from a notification is reported once with its data, through the scene's bindings.
TEST_F(DailyRaceNotifications, LaunchFromANotificationIsReported) {
    // Set before the game starts, because the launch is reported while the scene comes up, and
    // after SetUp, which resets the platform state.
    LocalNotifications::SetLaunchedFromNotification("new_race");
    StartGame(8);
    ASSERT_FALSE(HasFatalFailure());
    const auto opened = Sent("open from notif");
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].value, 1.0f);
    EXPECT_EQ(opened[0].parameters.at("name"), "new_race");

    // The permission answer reaches the controller through the scene's binding as well.
    LocalNotifications::SetPermissionAnswer("0");
    Engine::EngineLoop::RunFrame();
    const auto enabled = Sent("notifications enabled");
    ASSERT_EQ(enabled.size(), 1u);
    // A refusal is sent as 0, and the event is still sent once.
    EXPECT_EQ(enabled[0].value, 0.0f);
}

}  // namespace
