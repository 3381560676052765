#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "analytics/SessionDelegate.h"
#include "foundation/dates/DateTime.h"
#include "foundation/services/IService.h"
#include "foundation/services/IServiceWithDependencies.h"
#include "foundation/time/GameTimer.h"
#include "playerdata/ports/ISessionCounter.h"

namespace Engine {
class TypeRegistry;
}  // namespace Engine

namespace Zarvex::DataCacheNS {
class DataCacheLocal;
}

namespace Zarvex::Analytics {

// Counts sessions and play time for analytics: a session at launch and again after 600 s or more
// in the background, or when the registry forces one. The number and the total play time persist
// across launches; the crash flag lives in the preference store. Main thread, except that the
// events may be subscribed from any thread.
class SessionUtilities : public Services::IService,
                         public Services::IServiceWithDependencies,
                         public Ports::ISessionCounter {
public:
    static void RegisterType(Engine::TypeRegistry& registry);

    static constexpr const char* SESSION_NUMBER_KEY = "SessionNumberDataCache";
    static constexpr const char* TOTAL_PLAYTIME_KEY = "TotalPlaytimeDataCache";
    static constexpr const char* DID_SESSION_CRASH_KEY = "SessionUtils_DidSessionCrashed";
    static constexpr const char* LOG_EMITTER_ID = "SessionUtilities";
    static constexpr double BACKGROUND_TIMEOUT_SECONDS = 600;

    static constexpr const char* REASON_BACKGROUND_TIMEOUT = "background timeout";
    static constexpr const char* REASON_RESET_SERVICES = "reset services";

    ~SessionUtilities() override;

    std::vector<Services::ServiceType> GetDependencyClasses() override;
    // The migration, then the first session of the launch; always SUCCESS.
    Services::ServiceStatus Init() override;
    void ResetService() override {}

    std::int32_t SessionNumber() const override { return _sessionNumber; }
    const std::string& SessionId() const { return _sessionId; }
    Dates::DateTime SessionStartDate() const { return _sessionStartDate; }

    // Whole seconds of focus time in this session.
    int GetSessionPlayTime();
    // Whole seconds of focus time in total; also stores the total.
    int GetTotalPlayTime();
    // The stored total, whole seconds; 0 when absent.
    static int GetCachedTotalPlayTime();

    // "True" or "False"; "False" when absent. Writing saves the preference store at once.
    static std::string DidSessionCrash();
    static void SetDidSessionCrash(bool crashed);

    static SessionDelegate::Event<SessionDelegate::FocusChanged> OnFocusChanged;
    static SessionDelegate::Event<SessionDelegate::NewSessionStart> OnNewSessionStart;
    static SessionDelegate::Event<SessionDelegate::SessionRestart> OnSessionRestart;
    // Drops every subscriber (a new run of the program).
    static void ClearEvents();

    // The timer's focus reports and the registry's forced sessions, as subscribed by Init.
    void OnAppFocusChanged(bool focusIsOn);
    void OnServicesReset();

private:
    void UpdateSessionData();
    void UpdatePlayTime();
    void ResetPlayTime();
    void ResetSessionData(const std::string& resetCause);
    DataCacheNS::DataCacheLocal* DataCache();
    Time::GameTimer* Timer();

    std::int32_t _sessionNumber = 0;
    std::string _sessionId;
    Dates::DateTime _sessionStartDate;
    double _totalPlayTime = 0;
    double _currentSessionTime = 0;
    double _totalPlayTimeOnVirtualSessionStart = 0;
    double _timeOfPreviousVirtualSessions = 0;
    double _realTimeSinceStartupAtLostFocus = -1;
    Time::GameTimer::FOCUS_STATE _lastFocusState = Time::GameTimer::FOCUS_STATE::UNKNOWN;
    bool _wasAlreadyInitialized = false;
    int _focusSubscription = 0;
    std::string _forceNewSessionKey;
    DataCacheNS::DataCacheLocal* _dataCacheLocal = nullptr;
    Time::GameTimer* _gameTimer = nullptr;
};

}  // namespace Zarvex::Analytics
