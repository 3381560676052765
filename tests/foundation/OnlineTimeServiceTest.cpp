/*
 * Exercises the online clock from request to reading: a service asks a fake HTTP server for the
 * time, works out its offset from a fake system clock, and the static date utilities then answer
 * with that offset applied. The fixture owns the server and turns the engine loop by hand, so a
 * test starts a task, pumps until it completes and compares clock readings with offsets worked out
 * beforehand. Outcomes show up in the task's result, in the service's initialised subscription and
 * in a static ended event that the fixture collects. That event and the date utilities are shared
 * by the whole process, so handlers are cleared before a test and removed after it.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/LogCapture.h"
#include "engine/core/MainThread.h"
#include "engine/core/Time.h"
#include "engine/core/TimerQueue.h"
#include "engine/reflection/Resources.h"
#include "foundation/FoundationTypes.h"
#include "foundation/dates/DateTypes.h"
#include "foundation/dates/OnlineDateUtilities.h"
#include "foundation/dates/OnlineTimeService.h"
#include "tests/engine/TempFolder.h"
#include "tests/fakes/FakeTimeServer.h"
#include "tests/foundation/DatesFixture.h"

using namespace Zarvex::Dates;
using namespace DatesTest;
using Zarvex::Services::ServiceStatus;
using Result_ = OnlineTimeService::UpdateOnlineResult;

namespace {

class OnlineTimeServiceTest : public DatesFixture {
protected:
    // The base set-up runs before the inherited clock is touched. The frame step and the ended
    // handler must both be in place before a test creates its service.
    void SetUp() override {
        DatesFixture::SetUp();
        // A fatal failure here makes gtest skip the test body, but TearDown still runs, with
        // _endedId left at 0.
        ASSERT_TRUE(server.Http().IsRunning());
        // Whole milliseconds per frame, so engine delays land exactly.
        clock->SetFrameStepNanoseconds(1'000'000);
        // The event is static, so a handler left by an earlier test would still be called;
        // clearing leaves this fixture's handler as the one listener.
        OnlineTimeService::OnlineTimeUpdateEndedEvent().Clear();
        _endedId = OnlineTimeService::OnlineTimeUpdateEndedEvent().Add(
            [this](OnlineTimeResult r) { ended.push_back(r); });
    }
    void TearDown() override {
        // The handler captures this, so it has to go before the fixture object is destroyed.
        OnlineTimeService::OnlineTimeUpdateEndedEvent().Remove(_endedId);
        DatesFixture::TearDown();
    }

    // Gives each caller its own settings object, so a test can change fields before it builds the
    // service. The retry value is the total number of requests, at least one: 3 means three
    // requests, not one plus three.
    std::shared_ptr<OnlineTimeServiceSettings> Settings(int retries = 3) {
        auto settings = std::make_shared<OnlineTimeServiceSettings>();
        settings->onlineCheckUrl = server.Url();
        settings->_onlineCheckRetryCount = retries;
        return settings;
    }
    // Runs frames only while an engine delay is pending; otherwise waits for HTTP completions
    // without moving the clock, so a reply is read at the moment its request left.
    bool Pump(const std::function<bool()>& done) {
        // The limit runs on the real steady clock, because the fake clock may stand still
        // throughout the wait. A reply that does not come turns into false after 20 real seconds
        // instead of a hang.
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            if (Engine::TimerQueue::PendingCount() > 0) {
                // Each frame moves the fake clock by one millisecond, so a 200 ms pause is run
                // through in about 200 quick frames.
                Engine::EngineLoop::RunFrame();
            } else {
                Engine::DrainMainThreadQueue();
                // This sleep takes real time, which lets the server's side get on with its work
                // without a busy loop; the fake clock does not move.
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        }
        return true;
    }
    // Pumps until the task is done, then returns its result. The check is an EXPECT since gtest's
    // ASSERT macros return without a value and cannot be used in a function that returns T.
    template <class T>
    T Await(Engine::Task<T> task) {
        EXPECT_TRUE(Pump([&] { return task.IsCompleted(); }));
        return task.Result();
    }
    // Read afresh at each call, so expected values follow the clock after it has been advanced or
    // shifted.
    DateTime SystemUtc() { return DateTime::FromSystemClock(clock->UtcNow()); }

    // gtest builds a new fixture object for each test, so the request count starts from zero each
    // time.
    Fakes::FakeTimeServer server;
    // Results of the static ended event in order of arrival, one entry for each finished update.
    std::vector<OnlineTimeResult> ended;

private:
    int _endedId = 0;
};

TEST_F(OnlineTimeServiceTest, MeasuredOffsetIsAppliedToTheOnlineClock) {
    // The device is at start + 0.4 s and the server says start + 10 s, so the offset is 10 - 0.4 =
    // 9.6 s. HTTP dates carry whole seconds, which is why the fraction sits on the device's side.
    // No fake time passes during the request, so nothing is added for the journey.
    clock->SetUtcNow(StartUtc() + 400ms);
    server.SetServerTime(StartUtc() + 10s);
    OnlineTimeService service(Settings());
    std::vector<ServiceStatus> reported;
    // Subscribed before AsyncInit, so the single report is caught whenever it comes.
    service.SubscribeOnInitialized([&](auto&, ServiceStatus status) { reported.push_back(status); });

    EXPECT_EQ(Await(service.AsyncInit()), ServiceStatus::SUCCESS);
    EXPECT_EQ(reported, std::vector<ServiceStatus>{ServiceStatus::SUCCESS});
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_EQ(ended[0].resultCode, Result::SUCCESS);
    EXPECT_EQ(ended[0].timespan, TimeSpan::FromSeconds(9.6));
    EXPECT_TRUE(OnlineDateUtilities::HasOnlineTime());

    // Moving the clock after the measurement shows that the offset is added at each reading: a
    // stored time would now be a minute behind.
    clock->Advance(1min);
    EXPECT_EQ(OnlineDateUtilities::GetTodayUtc(), SystemUtc() + TimeSpan::FromSeconds(9.6));
    EXPECT_EQ(OnlineDateUtilities::GetToday(), SystemUtc().ToLocalTime() + TimeSpan::FromSeconds(9.6));
    // Unlike the device clock, the online clock follows the system clock while live.
    clock->ShiftUtc(-1h);
    EXPECT_EQ(OnlineDateUtilities::GetTodayUtc(), SystemUtc() + TimeSpan::FromSeconds(9.6));
    EXPECT_EQ(server.Http().LastRequest()->Method, "GET");
}

TEST_F(OnlineTimeServiceTest, FailedRequestsAreRetriedAfterThePause) {
    server.SetStatus(503);
    // Arrivals are stamped with the fake clock, so the gaps below are engine time and do not
    // depend on the speed of the machine.
    server.NoteArrivals([this] { return clock->UtcNow(); });
    OnlineTimeService service(Settings(3));
    std::vector<ServiceStatus> reported;
    service.SubscribeOnInitialized([&](auto&, ServiceStatus status) { reported.push_back(status); });

    EXPECT_EQ(Await(service.AsyncInit()), ServiceStatus::FAILURE);
    EXPECT_EQ(reported, std::vector<ServiceStatus>{ServiceStatus::FAILURE});
    auto arrivals = server.Arrivals();
    ASSERT_EQ(arrivals.size(), 3u);
    // The gap is exactly the default pause: the clock stands still while a reply is awaited and
    // then moves in whole milliseconds through the delay.
    EXPECT_EQ(arrivals[1] - arrivals[0], 200ms);
    EXPECT_EQ(arrivals[2] - arrivals[1], 200ms);
    // The ended event marks the end of the whole run, so three failed requests give one entry.
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_EQ(ended[0].resultCode, Result::FAILED);
    EXPECT_FALSE(OnlineDateUtilities::HasOnlineTime());
    // Live on the system time, no offset.
    EXPECT_EQ(OnlineDateUtilities::GetTodayUtc(), SystemUtc());
}

TEST_F(OnlineTimeServiceTest, RetryCountBoundsTheRequests) {
    struct Case {
        int retries;
        std::size_t requests;
    };
    // Zero and negative values still send one request, and 2 sends two in total.
    for (Case c : {Case{0, 1}, Case{-2, 1}, Case{1, 1}, Case{2, 2}}) {
        // Each case has its own server, so its count needs no resetting.
        Fakes::FakeTimeServer down;
        down.SetStatus(500);
        auto settings = Settings(c.retries);
        settings->onlineCheckUrl = down.Url();
        OnlineTimeService service(settings);
        EXPECT_EQ(Await(service.UpdateOnlineTime()), Result_::FAILED) << c.retries;
        EXPECT_EQ(down.RequestCount(), c.requests) << c.retries;
    }
    // A refused connection counts like an error status.
    auto settings = Settings(2);
    // Nothing listens at this address, so there is no request count to compare, just the result.
    settings->onlineCheckUrl = Fakes::FakeHttpServer::ClosedUrl("/");
    OnlineTimeService service(settings);
    EXPECT_EQ(Await(service.UpdateOnlineTime()), Result_::FAILED);
}

TEST_F(OnlineTimeServiceTest, MissingOrUnreadableDateFailsWithoutRetrying) {
    struct Case {
        const char* name;
        std::optional<std::string> raw;  // none: no Date field at all
    };
    // In each case the server replies but gives no usable date. The third differs from a valid
    // HTTP date just in its zone, UTC in place of GMT, and the fourth has an hour of 25.
    std::vector<Case> cases = {{"missing", std::nullopt},
                               {"words", "yesterday"},
                               {"otherZone", "Sun, 06 Nov 1994 08:49:37 UTC"},
                               {"badHour", "Sun, 06 Nov 1994 25:49:37 GMT"},
                               {"overlong", std::string(300, '1')}};
    for (const Case& c : cases) {
        if (c.raw) {
            server.SetRawDate(*c.raw);
        } else {
            server.OmitDate();
        }
        // The server and the ended list are shared by the cases, so both are emptied to make the
        // counts below belong to one case.
        server.Http().ClearRequests();
        ended.clear();
        Engine::LogCapture logs;
        OnlineTimeService service(Settings(3));
        EXPECT_EQ(Await(service.AsyncInit()), ServiceStatus::FAILURE) << c.name;
        // Three requests were allowed, but asking again is kept for failed requests; a reply
        // without a readable date ends the run at once.
        EXPECT_EQ(server.RequestCount(), 1u) << c.name;
        ASSERT_EQ(ended.size(), 1u) << c.name;
        EXPECT_EQ(ended[0].resultCode, Result::FAILED) << c.name;
        EXPECT_EQ(logs.Count(Engine::LogType::Error, "Date field"), 1) << c.name;
        EXPECT_FALSE(service.IsUpdatingOnlineTime()) << c.name;
    }
}

TEST_F(OnlineTimeServiceTest, FocusLossFreezesAndFocusGainMeasuresAgain) {
    // The server's time moves with the fake clock and stays five seconds ahead, so a new
    // measurement gives 5 s however far the clock has advanced.
    server.FollowClock([this] { return clock->UtcNow(); }, 5000ms);
    // With one request per run, a 503 ends the update without a second try.
    OnlineTimeService service(Settings(1));
    ASSERT_EQ(Await(service.AsyncInit()), ServiceStatus::SUCCESS);

    Engine::Application::SetFocus(false);
    // Both readings are taken before the clock moves, so the frozen values equal the live ones at
    // the moment the focus was lost.
    DateTime frozen = OnlineDateUtilities::GetTodayUtc();
    DateTime frozenLocal = OnlineDateUtilities::GetToday();
    EXPECT_EQ(frozen, SystemUtc() + TimeSpan::FromSeconds(5));
    EXPECT_FALSE(OnlineDateUtilities::HasOnlineTime());

    // Back after half an hour with the server down: still frozen.
    clock->Advance(30min);
    server.SetStatus(503);
    Engine::Application::SetFocus(true);
    EXPECT_TRUE(service.IsUpdatingOnlineTime());
    // Gaining focus has already started an update, so a second call answers PENDING at once and
    // does not start another.
    EXPECT_EQ(service.UpdateOnlineTime().Result(), Result_::PENDING);
    ASSERT_TRUE(Pump([&] { return !service.IsUpdatingOnlineTime(); }));
    // The system clock is now 30 minutes ahead of these values; a failed measurement does not lift
    // the freeze.
    EXPECT_EQ(OnlineDateUtilities::GetTodayUtc(), frozen);
    EXPECT_EQ(OnlineDateUtilities::GetToday(), frozenLocal);
    EXPECT_FALSE(OnlineDateUtilities::HasOnlineTime());

    // A second freeze keeps the first values.
    Engine::Application::SetFocus(false);
    EXPECT_EQ(OnlineDateUtilities::GetTodayUtc(), frozen);

    server.SetStatus(200);
    Engine::Application::SetFocus(true);
    ASSERT_TRUE(Pump([&] { return !service.IsUpdatingOnlineTime(); }));
    EXPECT_TRUE(OnlineDateUtilities::HasOnlineTime());
    // The successful measurement ends the freeze, and the reading jumps forward to the live clock
    // plus 5 s.
    EXPECT_EQ(OnlineDateUtilities::GetTodayUtc(), SystemUtc() + TimeSpan::FromSeconds(5));

    // A failure after that success runs live on the last offset, not on the old freeze.
    clock->Advance(10min);
    server.SetStatus(503);
    EXPECT_EQ(Await(service.UpdateOnlineTime()), Result_::FAILED);
    // HasOnlineTime turns false after a failed update even though the earlier offset is still
    // applied, so it does not tell whether an offset is in use.
    EXPECT_FALSE(OnlineDateUtilities::HasOnlineTime());
    EXPECT_EQ(OnlineDateUtilities::GetTodayUtc(), SystemUtc() + TimeSpan::FromSeconds(5));

    // After a reset the focus is no longer watched.
    service.ResetService();
    // Taken after the reset and before the focus changes, so any request they caused would show as
    // a difference.
    std::size_t requests = server.RequestCount();
    Engine::Application::SetFocus(false);
    Engine::Application::SetFocus(true);
    EXPECT_EQ(server.RequestCount(), requests);
    EXPECT_FALSE(service.IsUpdatingOnlineTime());
}

TEST_F(OnlineTimeServiceTest, DebugStatesAnswerWithoutAnyRequest) {
    struct Case {
        DebugStateEnum state;
        ServiceStatus status;
        Result result;
    };
    for (Case c : {Case{DebugStateEnum::SUCCESS, ServiceStatus::SUCCESS, Result::SUCCESS},
                   Case{DebugStateEnum::FAILURE, ServiceStatus::FAILURE, Result::FAILED}}) {
        ended.clear();
        auto settings = Settings();
        settings->_debugState = c.state;
        OnlineTimeService service(settings);
        EXPECT_EQ(Await(service.AsyncInit()), c.status);
        ASSERT_EQ(ended.size(), 1u);
        EXPECT_EQ(ended[0].resultCode, c.result);
        EXPECT_EQ(ended[0].timespan, TimeSpan::Zero());
    }
    // Covers both debug states: each reports its outcome through the usual status and event, with
    // a zero offset and no contact with the server.
    EXPECT_EQ(server.RequestCount(), 0u);

    // Waiting for the clock: one request once the time-out has passed on the engine's clock.
    auto settings = Settings();
    settings->_debugState = DebugStateEnum::WAITING_FOR_CLOCK;
    settings->_updateClockTimeout = 0.5f;
    server.SetServerTime(StartUtc());
    OnlineTimeService service(settings);
    // The time-out is measured on the engine's clock: 0.5 s is 500 frames of one millisecond.
    // Waiting for the reply adds nothing, since the clock stands still then.
    double before = Engine::Time::realtimeSinceStartup();
    EXPECT_EQ(Await(service.UpdateOnlineTime()), Result_::SUCCESS);
    EXPECT_DOUBLE_EQ(Engine::Time::realtimeSinceStartup() - before, 0.5);
    EXPECT_EQ(server.RequestCount(), 1u);
}

TEST_F(OnlineTimeServiceTest, ManualModeMeasuresOnlyWhenAsked) {
    server.SetServerTime(StartUtc() + 1h);
    auto settings = Settings();
    settings->_servceUpdateState = ServiceUpdateStateEnum::MANUAL;
    OnlineTimeService service(settings);
    int reports = 0;
    service.SubscribeOnInitialized([&](auto&, ServiceStatus) { ++reports; });
    // Not pumped: in manual mode the start completes on the spot with SUCCESS, sends no request
    // and does not call the subscriber.
    auto start = service.AsyncInit();
    ASSERT_TRUE(start.IsCompleted());
    EXPECT_EQ(start.Result(), ServiceStatus::SUCCESS);
    EXPECT_EQ(reports, 0);

    // Ends without focus on purpose: in manual mode that neither freezes the time nor asks the
    // server, so the reading below is plain system time.
    Engine::Application::SetFocus(false);
    Engine::Application::SetFocus(true);
    Engine::Application::SetFocus(false);
    EXPECT_EQ(OnlineDateUtilities::GetTodayUtc(), SystemUtc());
    EXPECT_EQ(server.RequestCount(), 0u);

    Engine::Application::SetFocus(true);
    EXPECT_EQ(Await(service.UpdateOnlineTime()), Result_::SUCCESS);
    EXPECT_EQ(OnlineDateUtilities::GetTodayUtc(), SystemUtc() + TimeSpan::FromHours(1));
    // Freezes by hand what focus loss would freeze in automatic mode. After five more seconds the
    // reading is still the moment of the freeze, which is the present system time - 5 s + 1 h.
    OnlineDateUtilities::ManualSetInBackground();
    clock->Advance(5s);
    EXPECT_EQ(OnlineDateUtilities::GetTodayUtc(),
              SystemUtc() - TimeSpan::FromSeconds(5) + TimeSpan::FromHours(1));
}

TEST_F(OnlineTimeServiceTest, OnlyHttpsOrLoopbackAddressesAreAsked) {
    struct Case {
        const char* url;
        bool allowed;
    };
    // An https address needs a host, and plain http passes just for loopback hosts. The host
    // 127.0.0.1.example.invalid shows that the whole host counts, not its beginning, and the ftp
    // case shows that a loopback host does not excuse another scheme.
    for (Case c : {Case{"https://time.example.invalid/", true}, Case{"http://127.0.0.1:8080/", true},
                   Case{"http://localhost/", true}, Case{"http://time.example.invalid/", false},
                   Case{"http://127.0.0.1.example.invalid/", false}, Case{"ftp://127.0.0.1/", false},
                   Case{"https://", false}, Case{"", false}}) {
        EXPECT_EQ(OnlineTimeService::IsAllowedUrl(c.url), c.allowed) << c.url;
    }
    auto settings = Settings();
    settings->onlineCheckUrl = "http://time.example.invalid/";
    Engine::LogCapture logs;
    OnlineTimeService service(settings);
    EXPECT_EQ(Await(service.UpdateOnlineTime()), Result_::FAILED);
    EXPECT_EQ(logs.Count(Engine::LogType::Error, "not an https address"), 1);
}

TEST_F(OnlineTimeServiceTest, SettingsComeFromTheAssetAndAnOverlayReplacesThem) {
    Zarvex::RegisterFoundationTypes();
    RegisterDateTypes();
    // Settings loaded earlier in the process may still be cached, so the cache is emptied before
    // the content root is set and read.
    Engine::Resources::ClearCache();
    Engine::Resources::SetContentRoot(TRAVOR_CONTENT_DIR);
    auto shipped = OnlineTimeServiceSettings::GetSettings();
    // Searching backwards from position 0 can match just at the start, so a result of 0 means the
    // address begins with https.
    EXPECT_EQ(shipped->OnlineCheckUrl().rfind("https://", 0), 0u);
    // A public site's home page, the same as the class default.
    EXPECT_EQ(shipped->OnlineCheckUrl(), OnlineTimeServiceSettings::DefaultOnlineCheckUrl);
    EXPECT_EQ(shipped->OnlineCheckRetryCount(), 3);
    EXPECT_EQ(shipped->DelayBetweenRetries(), 200);
    EXPECT_FLOAT_EQ(shipped->UpdateClockTimeout(), 2.0f);
    EXPECT_EQ(shipped->DebugState(), DebugStateEnum::NONE);
    EXPECT_EQ(shipped->ServiceUpdateState(), ServiceUpdateStateEnum::AUTOMATIC);

    TempFolder overlay;
    // The folder and file name have to match the asset's own path, since the overlay replaces an
    // asset by path.
    std::filesystem::create_directories(overlay.Path() / "OnlineTime");
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before anything loads it.
    std::ofstream(overlay.Path() / "OnlineTime/OnlineTimeServiceSettings.json")
        << "{\"onlineCheckUrl\": \"" << server.Url() << "\", \"_onlineCheckRetryCount\": 1}";
    // Without this the shipped settings, cached above, would be returned and the overlay file
    // would not be read.
    Engine::Resources::ClearCache();
    Engine::Resources::SetOverlayRoot(overlay.Path());
    server.SetServerTime(StartUtc() + 2s);
    {
        // Built without settings, the service takes them from the resources. The block ends its
        // life before the overlay is withdrawn.
        OnlineTimeService service;
        EXPECT_EQ(Await(service.AsyncInit()), ServiceStatus::SUCCESS);
        EXPECT_EQ(service.Settings().OnlineCheckRetryCount(), 1);
    }
    EXPECT_EQ(server.RequestCount(), 1u);
    // The resource roots and cache outlive the test, so they are put back to keep later tests from
    // reading the temporary folder.
    Engine::Resources::SetOverlayRoot({});
    Engine::Resources::ClearCache();
}

}  // namespace
