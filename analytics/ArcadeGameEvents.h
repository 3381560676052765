#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "analytics/record/AnalyticsParameters.h"
#include "game/ports/COMPLETION_STATUS.h"
#include "game/ports/IArcadeGameEvents.h"

namespace Zarvex::DataCacheNS {
class DataCacheLocal;
}

namespace Zarvex::Analytics {

class SessionUtilities;
using Game::Ports::COMPLETION_STATUS;

// Race start and end events, with attempt and retry counters per mode and level that persist
// across launches, and the mode and level of the last start added to every later event. One
// per run; inert until the hub's Init and again after its reset. Main thread.
class ArcadeGameEvents : public Game::Ports::IArcadeGameEvents {
public:
    static constexpr const char* LOG_EMITTER_ID = "ArcadeGameEvents";
    static constexpr const char* CACHE_KEY = "HC_GAME_EVENTS_CACHEKEY";

    using Counters = std::vector<std::pair<std::string, int>>;

    static ArcadeGameEvents& Instance();
    // Installs Instance() as the game's arcade event builder.
    static void InstallAsGameEvents();

    static void Init(DataCacheNS::DataCacheLocal* dataCacheLocal, SessionUtilities* sessionUtilities);
    static void Reset();
    bool IsInit() const { return _isInit; }

    void StartGame(std::string_view modeName, int level, std::string_view skinName,
                   const ParamDict* customParameters = nullptr) override;
    void StartGame(std::string_view modeName, int level, const ParamDict* customParameters) {
        StartGame(modeName, level, {}, customParameters);
    }
    void EndGame(COMPLETION_STATUS status, float score, std::string_view deathItem, int completionRate,
                 const ParamDict* customParameters = nullptr) override;
    void EndGameSuccess(float score, const ParamDict* customParameters = nullptr) {
        EndGame(COMPLETION_STATUS::COMPLETE, score, {}, 100, customParameters);
    }
    void EndGameFailed(std::string_view deathItem, int completionRate,
                       const ParamDict* customParameters = nullptr) {
        EndGame(COMPLETION_STATUS::FAIL, -1, deathItem, completionRate, customParameters);
    }

    // The context setter: the mode and level of the last start.
    void SetContext(AnalyticsParameters& eventContext) const;
    void Save();

    const Counters& LastStageCleared() const { return _lastStageCleared; }
    const Counters& NumberOfAttempt() const { return _numberOfAttempt; }
    const Counters& NumberOfRetry() const { return _numberOfRetry; }

private:
    void Load();
    int TotalPlayTime() const;

    bool _isInit = false;
    DataCacheNS::DataCacheLocal* _dataCacheLocal = nullptr;
    SessionUtilities* _sessionUtilities = nullptr;
    Counters _lastStageCleared;
    Counters _numberOfAttempt;
    Counters _numberOfRetry;
    std::string _lastModeNameStarted;
    bool _hasModeStarted = false;
    int _lastLevelStarted = -1;
    int _timeGameStarted = 0;
};

}  // namespace Zarvex::Analytics
