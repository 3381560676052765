/*
 * Sets a base time from one web request and derives the live time, the day index and the countdown
 * to midnight from it. Init starts the fetch and OnFetched reads the answer. Success, a refused
 * address, a failed request and an unusable header all end in FinalizeInit, which takes the
 * device's time if no base was set, stores the first start when there is none, marks the clock
 * ready and reports. Until then timeStamp is -1, so the dates mean something only once isInit is
 * true. isInit is static, shared by all clocks, while the base belongs to one clock.
 */
#include "game/clock/Clock.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/net/HttpRequest.h"
#include "engine/reflection/TypeBuilder.h"
#include "foundation/dates/HttpDateParser.h"
#include "foundation/dates/OnlineTimeService.h"
#include "foundation/services/ServicesManager.h"
#include "game/clock/ClockSettings.h"
#include "playerdata/store/DataCacheLocal.h"

namespace Game {

using Zarvex::Dates::DateTime;
using Zarvex::Dates::DateTimeKind;
using Zarvex::Dates::TimeSpan;
using Zarvex::Services::ServiceStatus;
using Zarvex::Services::ServiceType;

namespace {

void Info(const std::string& line) {
    Engine::Debug::Log("[Clock] " + line);
}

// Rounds to a whole number and never uses an exponent, so large timestamps stay readable in the
// log.
std::string Number(double value) {
    char text[64];
    std::snprintf(text, sizeof(text), "%.0f", value);
    return text;
}

// "d.hh:mm:ss", the sign first when negative.
std::string SpanText(TimeSpan span) {
    std::int64_t ticks = span.Ticks();
    const bool negative = ticks < 0;
    // Works on the magnitude so that no part after the sign can be negative, and drops fractions
    // of a second. 93784 seconds give 1 day, 26 % 24 = 2 hours, 1563 % 60 = 3 minutes and 4
    // seconds: "1.02:03:04". Half a second below zero still prints its sign: "-0.00:00:00".
    std::int64_t seconds = (negative ? -ticks : ticks) / TimeSpan::TicksPerSecond;
    char text[64];
    std::snprintf(text, sizeof(text), "%s%lld.%02lld:%02lld:%02lld", negative ? "-" : "",
                  static_cast<long long>(seconds / 86400), static_cast<long long>(seconds / 3600 % 24),
                  static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
    return text;
}

std::string DateText(const DateTime& date) {
    char text[64];
    std::snprintf(text, sizeof(text), "%04d-%02d-%02d %02d:%02d:%02d", date.Year(), date.Month(), date.Day(),
                  date.Hour(), date.Minute(), date.Second());
    return text;
}

}  // namespace

Clock::Clock() : _link(std::make_shared<Link>(Link{this})) {}

// A fetch may outlive the clock. Its callback holds the shared link, finds this null and does
// nothing.
Clock::~Clock() {
    _link->clock = nullptr;
}

std::vector<ServiceType> Clock::GetDependencyClasses() {
    return {ServiceType::Of<Zarvex::DataCacheNS::DataCacheLocal>()};
}

// Looks the store up on first need and retries at later calls while it is not found, so callers
// must handle null.
Zarvex::DataCacheNS::DataCacheLocal* Clock::Store() {
    if (!_dataCacheLocal)
        if (auto* registry = Zarvex::Services::ServicesManager::Instance())
            _dataCacheLocal = registry->GetService<Zarvex::DataCacheNS::DataCacheLocal>();
    return _dataCacheLocal;
}

ServiceStatus Clock::Init() {
    Store();
    // A clock that already has a base answers at once, with no new fetch and no event to the
    // listeners.
    if (timeStamp > 0) return ServiceStatus::SUCCESS;
    isInit = false;
    timeStamp = -1.0;
    // Cleared so that the status returned below comes from this attempt and not from an earlier
    // one.
    _firstReport = ServiceStatus::UNKNOWN;
    StartFetch();
    // A fetch refused at once has already reported: answer its first result.
    return isInit ? _firstReport : ServiceStatus::IN_PROGRESS;
}

void Clock::StartFetch() {
    std::shared_ptr<ClockSettings> settings = ClockSettings::GetSettings();
    const std::string url = settings->_url;
    // Refusing the address reports before StartFetch returns, so Init then finds isInit true and
    // returns FAILURE, although the clock already runs on the device's time.
    if (!Zarvex::Dates::OnlineTimeService::IsAllowedUrl(url)) {
        FailFetch("the address '" + url.substr(0, 200) + "' is not an https address");
        return;
    }
    Engine::HttpRequest::ClearCookieCache();
    _request = Engine::HttpRequest::Get(url);
    // A request that never ends would leave the clock unready for the whole run.
    _request->SetTimeout(std::max(1, settings->_requestTimeout));
    // The callback captures the link, not the clock, so it neither keeps the clock alive nor
    // touches a destroyed one.
    std::shared_ptr<Link> link = _link;
    _request->Send([link](Engine::HttpRequest& done) {
        if (link->clock) link->clock->OnFetched(done);
    });
}

void Clock::OnFetched(Engine::HttpRequest& request) {
    // Takes the clock's own reference into a local: the request stays alive until this method
    // returns, and the clock no longer holds a finished one.
    std::shared_ptr<Engine::HttpRequest> keep = std::move(_request);
    // An empty body counts as a failure, even though only a header is read further down.
    if (request.Result() != Engine::HttpResult::Success || request.Response().Body().empty()) {
        std::string error = request.Error();
        if (error.empty())
            error = request.Result() != Engine::HttpResult::Success
                        ? std::string(Engine::ToString(request.Result())) + " " +
                              std::to_string(request.Response().StatusCode())
                        : std::string("empty answer");
        FailFetch(error);
        return;
    }
    std::optional<std::string> value = request.Response().GetHeader("date");
    if (!value) value = request.Response().GetHeader("Date");
    // Without a date header the received headers are logged and the device's time is used. Unlike
    // the FailFetch paths, listeners hear only SUCCESS here.
    if (!value || value->empty()) {
        std::string headers;
        for (const auto& [name, text] : request.Response().Headers().Entries())
            headers += (headers.empty() ? "" : ", ") + name + ": " + text;
        Info("Error fetching time: {" + headers + "}");
        FinalizeInit();
        return;
    }
    const int year = DateTime::FromSystemClock(Engine::Time::UtcNow()).Year();
    std::optional<DateTime> parsed = Zarvex::Dates::HttpDateParser::Parse(*value, year);
    if (!parsed) {
        FailFetch("the Date header '" + value->substr(0, Zarvex::Dates::HttpDateParser::MaxLength) +
                  "' is not an HTTP date");
        return;
    }
    // The header's time is made local before it is counted, so the number includes the zone's
    // offset. At two hours ahead of UTC, 1970-01-02 00:00 UTC becomes 02:00 local, and the base is
    // 86400 + 7200 = 93600.
    SetBase(ConvertToUnixTimestamp(parsed->ToLocalTime()));
    Info("Success fetching time: " + Number(timeStamp));
    FinalizeInit();
}

// Keeps the first status of an attempt for Init to return, while listeners receive each one.
void Clock::Report(ServiceStatus status) {
    if (_firstReport == ServiceStatus::UNKNOWN) _firstReport = status;
    _onInitialized.Raise(*this, status);
}

// Listeners hear two reports: FAILURE while there is no base time yet, then SUCCESS from
// FinalizeInit once the device's time has been taken. A listener must not read FAILURE as the
// final state.
void Clock::FailFetch(const std::string& error) {
    Report(ServiceStatus::FAILURE);
    Info("Error fetching time: " + error);
    FinalizeInit();
}

void Clock::FinalizeInit() {
    // A base set by OnFetched is kept; the -1 left by Init is replaced by the device's local time.
    if (!(timeStamp > 0))
        SetBase(ConvertToUnixTimestamp(DateTime::FromSystemClock(Engine::Time::UtcNow()).ToLocalTime()));
    // Written only while no start is stored, so later runs keep the original. This must follow the
    // base time, which is the value saved.
    if (GetFirstInstallTimeStamp() < 0)
        if (auto* store = Store())
            store->SetLong(FIRST_LOGIN_TIMESTAMP_KEY, static_cast<std::int64_t>(std::trunc(timeStamp)));
    // Set before the report, so that a listener reacting to SUCCESS already finds the clock ready.
    isInit = true;
    Report(ServiceStatus::SUCCESS);
}

// Both values must be taken together, because the live time is the base plus the real time elapsed
// since this moment.
void Clock::SetBase(double seconds) {
    timeStamp = seconds;
    _baseRealtime = Engine::Time::realtimeSinceStartup();
}

double Clock::ConvertToUnixTimestamp(const DateTime& date) {
    const std::int64_t ticks = date.Ticks() - DateTime::UnixEpochTicks;
    std::int64_t seconds = ticks / TimeSpan::TicksPerSecond;
    // Division truncates toward zero, so times before the epoch need a correction. Half a second
    // before it gives 0 with a negative remainder, corrected to -1; exactly one second before it
    // leaves no remainder and stays -1.
    if (ticks % TimeSpan::TicksPerSecond < 0) --seconds;  // floored
    return static_cast<double>(seconds);
}

DateTime Clock::GetDate(double seconds) {
    return DateTime::UnixEpoch(DateTimeKind::Local) + TimeSpan::FromSeconds(seconds);
}

// The device's date is not read again here. With a base of 1000 taken at real time 12.5, the
// answer at 42.5 is 1030.
double Clock::GetLiveTimestamp() const {
    return timeStamp + (Engine::Time::realtimeSinceStartup() - _baseRealtime);
}

std::int64_t Clock::GetFirstInstallTimeStamp() {
    auto* store = Store();
    // A missing store and a missing key both give -1, so callers can't tell them apart.
    return store ? store->GetLong(FIRST_LOGIN_TIMESTAMP_KEY, -1) : -1;
}

int Clock::GetDayIndex() {
    // Counting from the first day's midnight makes the index follow calendar days, not 24-hour
    // periods. With a first start at 23:50, ten past midnight is 1 day and 10 minutes after that
    // midnight: index 1. With no stored start, -1 stands for 1969-12-31 23:59:59, and days are
    // counted from that date.
    const DateTime firstDay = GetFirstInstallDate().Date();
    const TimeSpan since = GetLiveDate() - firstDay;
    return static_cast<int>(since.Ticks() / TimeSpan::TicksPerDay);
}

TimeSpan Clock::GetRemainingDayTime() const {
    // At 22:30:00 this leaves 1:30:00. Exactly at midnight the live day is already the new one, so
    // a full day remains, not zero.
    const DateTime nextMidnight = GetLiveDay() + TimeSpan::FromDays(1);
    return nextMidnight - GetLiveDate();
}

void Clock::SkipDay() {
    if (auto* store = Store())
        store->SetLong(FIRST_LOGIN_TIMESTAMP_KEY, GetFirstInstallTimeStamp() - SecondsPerDay);
    timeStamp -= static_cast<double>(SecondsPerDay);
}

void Clock::DebugPrint() {
    auto line = [](const std::string& label, const std::string& value) {
        Engine::Debug::Log("[Clock] " + label + ":\t" + value);
    };
    // Computed the same way as the fallback base, so it can be compared directly with the base
    // printed as "online ts", which itself comes from the device after a failed fetch.
    const double device =
        ConvertToUnixTimestamp(DateTime::FromSystemClock(Engine::Time::UtcNow()).ToLocalTime());
    const std::int64_t first = GetFirstInstallTimeStamp();
    line("isInit", isInit ? "True" : "False");
    line("online ts", Number(timeStamp));
    line("device ts", Number(device));
    line("first ts", std::to_string(first));
    line("date", DateText(GetDate(timeStamp)));
    line("day", DateText(GetDay(timeStamp)));
    line("ts diff since first install", Number(timeStamp - static_cast<double>(first)));
    line("first date", DateText(GetFirstInstallDate()));
    line("first day", DateText(GetFirstInstallDate().Date()));
    line("day index", std::to_string(GetDayIndex()));
    line("remaining", SpanText(GetRemainingDayTime()));
    line("remaining sec", Number(GetRemainingDaySeconds()));
}

void Clock::RegisterType(Engine::TypeRegistry& registry) {
    if (registry.Of<Clock>()) return;
    registry.Class<Clock>("Clock")
        .Implements<Zarvex::Services::IService>()
        .Implements<Zarvex::Services::IServiceWithDependencies>();
}

}  // namespace Game
