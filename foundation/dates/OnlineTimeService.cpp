/*
 * Compares the device's clock with a web server's Date header and publishes the difference through
 * class-wide events. AsyncInit and OnFocusChanged both start UpdateOnlineTime, which lets one
 * measurement run at a time and hands it to the coroutine Measure. Measure sends the request with
 * retries, parses the header and finishes through EndMeasurement, which raises the ended event and
 * frees the service for the next run. The service may be destroyed while a coroutine waits, so
 * code that resumes checks the shared Link before it touches the service again.
 */
#include "foundation/dates/OnlineTimeService.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/OperationCanceledException.h"
#include "engine/core/TaskCompletionSource.h"
#include "engine/core/Tasks.h"
#include "engine/core/Time.h"
#include "engine/net/HttpRequest.h"
#include "engine/reflection/TypeBuilder.h"
#include "foundation/dates/HttpDateParser.h"
#include "foundation/dates/OnlineDateUtilities.h"
#include "foundation/logging/ZarLog.h"
#include "foundation/tasks/TasksExtensions.h"

namespace Zarvex::Dates {

using Logging::ZarLog;
using Services::ServiceStatus;

namespace {

// Waits on the engine's real-time clock; false when the wait was cancelled (engine shut down).
Engine::Task<bool> Pause(int milliseconds) {
    try {
        // A negative delay from the settings counts as no delay.
        co_await Engine::Tasks::Delay(std::max(milliseconds, 0));
    } catch (const Engine::OperationCanceledException&) {
        co_return false;
    }
    co_return true;
}

// Completes when the request's completion has run on the main thread.
Engine::Task<bool> SendAndWait(const std::shared_ptr<Engine::HttpRequest>& request) {
    Engine::TaskCompletionSource<bool> done;
    // The callback holds its own copy of done, so it refers to nothing in this coroutine's frame
    // if it runs after a cancelled wait. A true result says only that the callback ran; Measure
    // reads the request's Result to learn whether the reply arrived.
    request->Send([done](Engine::HttpRequest&) { done.TrySetResult(true); });
    Engine::Task<bool> completed = done.GetTask();
    try {
        co_await completed;
    } catch (const Engine::OperationCanceledException&) {
        co_return false;
    }
    co_return true;
}

bool StartsWithLoopbackHost(std::string_view rest) {
    for (std::string_view host :
         {std::string_view("127.0.0.1"), std::string_view("localhost"), std::string_view("[::1]")}) {
        if (rest.substr(0, host.size()) == host) {
            std::string_view after = rest.substr(host.size());
            // The host name must end where the match ends: "localhost:8080" and "localhost/x"
            // pass, while "localhosting" fails on the "i".
            if (after.empty() || after.front() == ':' || after.front() == '/') return true;
        }
    }
    return false;
}

}  // namespace

// The events are never destroyed: clocks held by statics unsubscribe from them during exit.
MulticastEvent<>& OnlineTimeService::OnlineTimeUpdateStartedEvent() {
    static auto* event = new MulticastEvent<>();
    return *event;
}

MulticastEvent<>& OnlineTimeService::OnlineTimeBackgroundEvent() {
    static auto* event = new MulticastEvent<>();
    return *event;
}

MulticastEvent<OnlineTimeResult>& OnlineTimeService::OnlineTimeUpdateEndedEvent() {
    static auto* event = new MulticastEvent<OnlineTimeResult>();
    return *event;
}

OnlineTimeService::~OnlineTimeService() {
    // Cleared first: a suspended Measure or AsyncInit keeps the Link alive, finds null here when
    // it resumes and returns without using the destroyed service. In that case no ended event is
    // raised.
    _link->service = nullptr;
    ResetService();
}

const OnlineTimeServiceSettings& OnlineTimeService::Settings() {
    // Loaded on first use and then kept, so settings given to the constructor are not replaced by
    // the asset.
    if (!_onlineTimeServiceSettings) _onlineTimeServiceSettings = OnlineTimeServiceSettings::GetSettings();
    return *_onlineTimeServiceSettings;
}

bool OnlineTimeService::IsAllowedUrl(std::string_view url) {
    // The comparison is case-sensitive, and the bare scheme without a host is refused. substr
    // shortens itself at the end of a short text, so an empty url simply fails both tests.
    if (url.substr(0, 8) == "https://") return url.size() > 8;
    if (url.substr(0, 7) == "http://") return StartsWithLoopbackHost(url.substr(7));
    return false;
}

void OnlineTimeService::ResetService() {
    // The id 0 means that no listener is registered. Setting it back makes a second call do
    // nothing and lets a later AsyncInit register again. A running measurement is not stopped.
    if (_focusListener) Engine::Application::RemoveListener(_focusListener);
    _focusListener = 0;
}

Engine::Task<ServiceStatus> OnlineTimeService::AsyncInit() {
    OnlineDateUtilities::InitIfNeeded();
    // In MANUAL mode the start neither measures nor listens for focus; measurements then come only
    // from direct calls to UpdateOnlineTime.
    if (Settings().ServiceUpdateState() == ServiceUpdateStateEnum::MANUAL) co_return ServiceStatus::SUCCESS;
    _serviceStatus = ServiceStatus::IN_PROGRESS;
    // A local copy, because after the co_await the members, _link included, may no longer exist.
    std::shared_ptr<Link> link = _link;
    UpdateOnlineResult result = co_await UpdateOnlineTime();
    if (!link->service) co_return ServiceStatus::FAILURE;
    if (result == UpdateOnlineResult::FAILED) {
        _serviceStatus = ServiceStatus::FAILURE;
        _onInitialized.Raise(*this, ServiceStatus::FAILURE);
    } else if (result == UpdateOnlineResult::SUCCESS) {
        _serviceStatus = ServiceStatus::SUCCESS;
        _onInitialized.Raise(*this, ServiceStatus::SUCCESS);
    }
    // Registered after a failed first measurement too, so the next focus gain tries again. The
    // check keeps a repeated AsyncInit from adding a second listener.
    if (!_focusListener)
        _focusListener =
            Engine::Application::AddFocusListener([this](bool hasFocus) { OnFocusChanged(hasFocus); });
    co_return _serviceStatus;
}

void OnlineTimeService::OnFocusChanged(bool hasFocus) {
    if (Settings().ServiceUpdateState() == ServiceUpdateStateEnum::MANUAL) return;
    if (hasFocus) {
        // Nobody awaits this task, so it is handed over for its exceptions to be dealt with. If a
        // measurement is still running, the call yields PENDING and sends nothing.
        Tasks::TasksExtensions::HandleBackgroundException(UpdateOnlineTime());
    } else {
        OnlineTimeBackgroundEvent().Raise();
    }
}

Engine::Task<OnlineTimeService::UpdateOnlineResult> OnlineTimeService::UpdateOnlineTime() {
    if (_isUpdatingOnlineTime) return Engine::Tasks::FromResult(UpdateOnlineResult::PENDING);
    // Called for its side effect: Measure reads _onlineTimeServiceSettings directly and needs it
    // loaded.
    Settings();
    // Set before the event is raised, so a handler that calls UpdateOnlineTime gets PENDING
    // instead of starting a nested measurement.
    _isUpdatingOnlineTime = true;
    OnlineTimeUpdateStartedEvent().Raise();
    return Measure(_link);
}

// Each co_return of Measure taken while the service exists goes through here; one that did not
// would leave the flag set and every later update PENDING. The flag falls after the event, so a
// handler of the ended event that asks for a new measurement still gets PENDING.
OnlineTimeService::UpdateOnlineResult OnlineTimeService::EndMeasurement(Result result, TimeSpan offset) {
    OnlineTimeUpdateEndedEvent().Raise(OnlineTimeResult{result, offset});
    _isUpdatingOnlineTime = false;
    return result == Result::SUCCESS ? UpdateOnlineResult::SUCCESS : UpdateOnlineResult::FAILED;
}

Engine::Task<OnlineTimeService::UpdateOnlineResult> OnlineTimeService::Measure(std::shared_ptr<Link> link) {
    // Static, with the Link and the settings held by the coroutine itself, so both outlast the
    // service during a wait.
    std::shared_ptr<OnlineTimeServiceSettings> settings = link->service->_onlineTimeServiceSettings;

    // Only delays: after the pause the normal request follows. The time-out is in seconds, so 2.0
    // gives 2000 milliseconds.
    if (settings->DebugState() == DebugStateEnum::WAITING_FOR_CLOCK) {
        int milliseconds =
            static_cast<int>(std::lround(std::max(settings->UpdateClockTimeout(), 0.0f) * 1000.0f));
        bool waited = co_await Pause(milliseconds);
        if (!link->service) co_return UpdateOnlineResult::FAILED;
        if (!waited) co_return link->service->EndMeasurement(Result::FAILED, TimeSpan::Zero());
    }
    // FAILURE and SUCCESS end the measurement without any request; SUCCESS reports a zero offset,
    // as if the device's clock were exact.
    if (settings->DebugState() == DebugStateEnum::FAILURE)
        co_return link->service->EndMeasurement(Result::FAILED, TimeSpan::Zero());
    if (settings->DebugState() == DebugStateEnum::SUCCESS)
        co_return link->service->EndMeasurement(Result::SUCCESS, TimeSpan::Zero());

    const std::string url = settings->OnlineCheckUrl();
    if (!IsAllowedUrl(url)) {
        ZarLog::Error(LogEmitterId, "The trusted-time address '" + url.substr(0, 200) +
                                        "' is not an https address; no measurement is made.");
        co_return link->service->EndMeasurement(Result::FAILED, TimeSpan::Zero());
    }
    // A time-out of 0 would wait for ever.
    int timeoutSeconds = std::max(1, static_cast<int>(std::ceil(settings->UpdateClockTimeout())));

    std::shared_ptr<Engine::HttpRequest> request;
    int attempts = 0;
    for (;;) {
        request.reset();
        Engine::HttpRequest::ClearCookieCache();
        request = Engine::HttpRequest::Get(url);
        request->SetTimeout(timeoutSeconds);
        bool completed = co_await SendAndWait(request);
        if (!link->service) co_return UpdateOnlineResult::FAILED;
        if (!completed) co_return link->service->EndMeasurement(Result::FAILED, TimeSpan::Zero());
        ++attempts;
        // The count covers all requests, not just the repeats: with 3, at most three are sent with
        // two pauses between them. The test comes after the first request, so a count of 0 or less
        // still sends one.
        if (request->Result() == Engine::HttpResult::Success || attempts >= settings->OnlineCheckRetryCount())
            break;
        bool waited = co_await Pause(settings->DelayBetweenRetries());
        if (!link->service) co_return UpdateOnlineResult::FAILED;
        if (!waited) co_return link->service->EndMeasurement(Result::FAILED, TimeSpan::Zero());
    }

    if (request->Result() != Engine::HttpResult::Success) {
        ZarLog::Warning(LogEmitterId, std::string("Trusted time not reached after ") +
                                          std::to_string(attempts) +
                                          " request(s): " + Engine::ToString(request->Result()) + " " +
                                          std::to_string(request->Response().StatusCode()));
        co_return link->service->EndMeasurement(Result::FAILED, TimeSpan::Zero());
    }
    std::optional<std::string> header = request->Response().GetHeader("Date");
    // Read right after the reply, with no wait in between, because time passing here would go
    // straight into the offset.
    DateTime systemUtc = DateTime::FromSystemClock(Engine::Time::UtcNow());
    std::optional<DateTime> serverTime;
    if (header) serverTime = HttpDateParser::Parse(*header, systemUtc.Year());
    if (!serverTime) {
        ZarLog::Error(LogEmitterId, header ? "The trusted-time reply's Date field is not an HTTP date: '" +
                                                 header->substr(0, HttpDateParser::MaxLength) + "'"
                                           : std::string("The trusted-time reply has no Date field."));
        co_return link->service->EndMeasurement(Result::FAILED, TimeSpan::Zero());
    }
    // Positive when the device runs behind: server 12:00:10 against device 12:00:00 gives +10
    // seconds. The Date header carries whole seconds, so the offset is no finer than that.
    co_return link->service->EndMeasurement(Result::SUCCESS, *serverTime - systemUtc);
}

void OnlineTimeService::RegisterType(Engine::TypeRegistry& registry) {
    // Names and numbers repeat the enum's declaration, so the two must be changed together.
    registry.Enum<UpdateOnlineResult>("Zarvex.Dates.OnlineTimeService+UpdateOnlineResult",
                                      {{"PENDING", 0}, {"FAILED", 1}, {"SUCCESS", 2}});
    registry.Class<OnlineTimeService>("Zarvex.Dates.OnlineTimeService").Implements<Services::IService>();
}

}  // namespace Zarvex::Dates
