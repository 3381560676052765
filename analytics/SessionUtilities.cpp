/*
 * Tracks sessions and focus time by splitting one running GameTimer into virtual sessions. Init
 * migrates old counters, subscribes to focus and forced-session reports, loads the stored values
 * and starts the launch's first session. A long enough absence or a forced report then goes
 * through ResetSessionData, which moves the time baselines, starts a new session and raises the
 * events. Play time is not ticked but computed on request from the timer and two baselines. The
 * event lists are static and shared by all instances.
 */
#include "analytics/SessionUtilities.h"

#include <cmath>
#include <limits>

#include "analytics/SessionDataCacheConverter.h"
#include "engine/core/Time.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/store/PreferenceStore.h"
#include "foundation/dates/DateUtilities.h"
#include "foundation/executor/MainThreadExecutor.h"
#include "foundation/logging/ZarLog.h"
#include "foundation/logging/ZarLogger.h"
#include "foundation/services/ServicesManager.h"
#include "foundation/services/ServicesManagerEvents.h"
#include "playerdata/backend/Uuid.h"
#include "playerdata/store/DataCacheLocal.h"

namespace Zarvex::Analytics {

SessionDelegate::Event<SessionDelegate::FocusChanged> SessionUtilities::OnFocusChanged;
SessionDelegate::Event<SessionDelegate::NewSessionStart> SessionUtilities::OnNewSessionStart;
SessionDelegate::Event<SessionDelegate::SessionRestart> SessionUtilities::OnSessionRestart;

// Both subscribed handlers capture this, so they must be removed before the object goes away. A
// zero id or an empty key means Init never subscribed.
SessionUtilities::~SessionUtilities() {
    if (_focusSubscription) Time::GameTimer::RemoveOnFocusChanged(_focusSubscription);
    if (!_forceNewSessionKey.empty())
        Services::ServicesManagerEvents::RemoveOnForceNewSession(_forceNewSessionKey);
}

std::vector<Services::ServiceType> SessionUtilities::GetDependencyClasses() {
    return {Services::ServiceType::Of<Logging::ZarLogger>(),
            Services::ServiceType::Of<Executor::MainThreadExecutor>(),
            Services::ServiceType::Of<DataCacheNS::DataCacheLocal>(),
            Services::ServiceType::Of<Time::GameTimer>()};
}

Services::ServiceStatus SessionUtilities::Init() {
    // A repeated Init must not count another session for the same launch.
    if (_wasAlreadyInitialized) return Services::ServiceStatus::SUCCESS;
    // Has to run before the counters are read below, or this launch would start from the old
    // values and write them back over the migrated ones.
    SessionDataCacheConverter::RetrieveValuesFromZarlytics();
    if (!_focusSubscription)
        _focusSubscription =
            Time::GameTimer::AddOnFocusChanged([this](bool focusIsOn) { OnAppFocusChanged(focusIsOn); });
    if (_forceNewSessionKey.empty()) {
        // The object's address makes the key distinct per live instance, so the destructor removes
        // its own handler and not another's.
        _forceNewSessionKey =
            "SessionUtilities.OnServicesReset." + std::to_string(reinterpret_cast<std::uintptr_t>(this));
        Services::ServicesManagerEvents::AddOnForceNewSession(_forceNewSessionKey,
                                                              [this] { OnServicesReset(); });
    }
    if (auto* cache = DataCache()) {
        _sessionNumber = cache->GetInt(SESSION_NUMBER_KEY, 0);
        double total = cache->GetFloat(TOTAL_PLAYTIME_KEY, 0);
        // A negative, NaN or infinite stored total would spoil each later sum, so it falls back to
        // 0.
        _totalPlayTimeOnVirtualSessionStart = total > 0 && std::isfinite(total) ? total : 0;
    } else {
        Logging::ZarLog::Error(LOG_EMITTER_ID, "DataCacheLocal is null! The session number cannot be kept.");
    }
    // A corrupt negative count starts again from the first session.
    if (_sessionNumber < 0) _sessionNumber = 0;
    _totalPlayTime = _totalPlayTimeOnVirtualSessionStart;
    UpdateSessionData();
    _wasAlreadyInitialized = true;
    return Services::ServiceStatus::SUCCESS;
}

// Starts a session: number, start date and a fresh id are set and the number saved before
// OnNewSessionStart is raised, so handlers already see the new session.
void SessionUtilities::UpdateSessionData() {
    // Stops at the largest value, since signed overflow is undefined.
    if (_sessionNumber < std::numeric_limits<std::int32_t>::max()) ++_sessionNumber;
    _sessionStartDate = Dates::DateUtilities::GetTodayUtc();
    _sessionId = Api::Uuid::NewHex();
    if (auto* cache = DataCache()) {
        cache->SetInt(SESSION_NUMBER_KEY, _sessionNumber);
        cache->Save();
    }
    OnNewSessionStart.Raise();
}

// Derives both times from the timer. With 1000 s stored at launch and the timer at 300, the
// session is 300 and the total 1300. After a new session at that point the baselines are 300 and
// 1300, so at 350 the session is 50 and the total 1350. Without a timer the last values stand.
void SessionUtilities::UpdatePlayTime() {
    auto* timer = Timer();
    if (!timer) return;
    double t = timer->GetTimeSinceReset();
    _currentSessionTime = t - _timeOfPreviousVirtualSessions;
    _totalPlayTime = _currentSessionTime + _totalPlayTimeOnVirtualSessionStart;
}

int SessionUtilities::GetSessionPlayTime() {
    UpdatePlayTime();
    return static_cast<int>(_currentSessionTime);
}

int SessionUtilities::GetTotalPlayTime() {
    UpdatePlayTime();
    if (auto* cache = DataCache()) cache->SetFloat(TOTAL_PLAYTIME_KEY, static_cast<float>(_totalPlayTime));
    return static_cast<int>(_totalPlayTime);
}

int SessionUtilities::GetCachedTotalPlayTime() {
    auto* store = Engine::PreferenceStore::Instance();
    if (!store) return 0;
    float total = store->GetFloat(TOTAL_PLAYTIME_KEY, 0);
    // Written as a negation so that NaN, for which each comparison is false, is rejected too.
    if (!(total > 0) || !std::isfinite(total)) return 0;
    // The int maximum rounds up to 2147483648 as a float, so >= catches totals whose conversion to
    // int would be undefined.
    return total >= static_cast<float>(std::numeric_limits<int>::max()) ? std::numeric_limits<int>::max()
                                                                        : static_cast<int>(total);
}

std::string SessionUtilities::DidSessionCrash() {
    auto* store = Engine::PreferenceStore::Instance();
    return store ? store->GetString(DID_SESSION_CRASH_KEY, "False") : std::string("False");
}

void SessionUtilities::SetDidSessionCrash(bool crashed) {
    auto* store = Engine::PreferenceStore::Instance();
    if (!store) return;
    store->SetString(DID_SESSION_CRASH_KEY, crashed ? "True" : "False");
    store->Save();
}

// Also drops handlers of instances that are still alive, as the lists are static.
void SessionUtilities::ClearEvents() {
    OnFocusChanged.Clear();
    OnNewSessionStart.Clear();
    OnSessionRestart.Clear();
}

void SessionUtilities::OnAppFocusChanged(bool focusIsOn) {
    auto state = focusIsOn ? Time::GameTimer::FOCUS_STATE::ON : Time::GameTimer::FOCUS_STATE::OFF;
    // Repeated reports of the same state are dropped, so a second loss cannot move the time at
    // which focus was lost.
    if (state == _lastFocusState) return;
    _lastFocusState = state;
    if (!focusIsOn) {
        _realTimeSinceStartupAtLostFocus = Engine::Time::realtimeSinceStartup();
        // Called for its side effects: it refreshes _totalPlayTime and stores it before the app
        // may be ended in the background.
        GetTotalPlayTime();
        // From here an end of the process is not taken for a crash; ResetSessionData sets the flag
        // to true again.
        SetDidSessionCrash(false);
    } else if (_realTimeSinceStartupAtLostFocus > 0) {
        // Measured in real time, and the limit is inclusive: 599 s away continues the session, 600
        // s starts a new one. The -1 set before any focus loss keeps the first focus report from
        // starting one.
        if (Engine::Time::realtimeSinceStartup() - _realTimeSinceStartupAtLostFocus >=
            BACKGROUND_TIMEOUT_SECONDS) {
            ResetSessionData(REASON_BACKGROUND_TIMEOUT);
            _realTimeSinceStartupAtLostFocus = -1;
        }
    }
    // Raised after a possible reset, so focus handlers see the new session's number and id.
    OnFocusChanged.Raise(focusIsOn);
}

void SessionUtilities::OnServicesReset() {
    ResetSessionData(REASON_RESET_SERVICES);
}

// Moves both baselines together: the session restarts at 0 while the total goes on from its last
// computed value. Moving one alone would lose time or count it twice.
void SessionUtilities::ResetPlayTime() {
    auto* timer = Timer();
    if (!timer) return;
    _timeOfPreviousVirtualSessions = timer->GetTimeSinceReset();
    _totalPlayTimeOnVirtualSessionStart = _totalPlayTime;
}

// The baselines move before any event is raised, so a handler that asks for the session's play
// time gets the new session's. OnNewSessionStart is raised before OnSessionRestart.
void SessionUtilities::ResetSessionData(const std::string& resetCause) {
    ResetPlayTime();
    UpdateSessionData();
    OnSessionRestart.Raise(resetCause);
    SetDidSessionCrash(true);
}

DataCacheNS::DataCacheLocal* SessionUtilities::DataCache() {
    // A failed lookup is not remembered, so the next call asks the registry again; a found service
    // is kept.
    if (!_dataCacheLocal)
        if (auto* registry = Services::ServicesManager::Instance())
            _dataCacheLocal = registry->GetService<DataCacheNS::DataCacheLocal>();
    return _dataCacheLocal;
}

Time::GameTimer* SessionUtilities::Timer() {
    if (!_gameTimer)
        if (auto* registry = Services::ServicesManager::Instance())
            _gameTimer = registry->GetService<Time::GameTimer>();
    return _gameTimer;
}

void SessionUtilities::RegisterType(Engine::TypeRegistry& registry) {
    registry.Class<SessionUtilities>(Ports::ISessionCounter::ServiceTypeName)
        .Implements<Services::IService>()
        .Implements<Services::IServiceWithDependencies>();
}

}  // namespace Zarvex::Analytics
