/*
 * Builds the start and end events of a level and keeps the counters behind them, per mode or per
 * mode and level. Init loads the counters from the local data cache and hooks a context setter
 * into the hub. StartGame then records the current mode, level and play time and moves a counter,
 * and EndGame reads that state to send its events, advance the cleared level and save. All of it
 * lives in one static instance, so Reset must empty it before another Init can take effect.
 */
#include "analytics/ArcadeGameEvents.h"

#include "analytics/AnalyticsCenter.h"
#include "analytics/SessionUtilities.h"
#include "engine/reflection/OrderedJson.h"
#include "foundation/logging/ZarLog.h"
#include "playerdata/store/DataCacheLocal.h"

namespace Zarvex::Analytics {
namespace {

// Finds the counter by a linear search or appends it with the initial value, so even a read
// creates an entry that is saved later. The returned reference may dangle once another key is
// added to the same list.
int& At(ArcadeGameEvents::Counters& counters, const std::string& key, int initial) {
    for (auto& entry : counters)
        if (entry.first == key) return entry.second;
    counters.emplace_back(key, initial);
    return counters.back().second;
}

// Entries that are not numbers are skipped and fractions are cut, so 2.7 becomes 2. When the
// member is absent or is not an object, the counters stay as they were.
void ReadCounters(const Engine::OrderedJson& root, const char* member, ArcadeGameEvents::Counters& into) {
    auto it = root.find(member);
    if (it == root.end() || !it->is_object()) return;
    for (const auto& [key, value] : it->items()) {
        if (!value.is_number()) continue;
        At(into, key, 0) = value.is_number_integer() ? static_cast<int>(value.get<std::int64_t>())
                                                     : static_cast<int>(value.get<double>());
    }
}

Engine::OrderedJson WriteCounters(const ArcadeGameEvents::Counters& counters) {
    Engine::OrderedJson object = Engine::OrderedJson::object();
    for (const auto& [key, value] : counters) object[key] = value;
    return object;
}

// Fills only the first occurrence of each slot, and a pattern lacking a slot is left as it is.
std::string Format(const char* pattern, int level, const std::string& mode) {
    std::string text(pattern);
    auto put = [&](const std::string& slot, const std::string& value) {
        auto at = text.find(slot);
        if (at != std::string::npos) text.replace(at, slot.size(), value);
    };
    put("{0}", std::to_string(level));
    put("{1}", mode);
    return text;
}

}  // namespace

ArcadeGameEvents& ArcadeGameEvents::Instance() {
    static ArcadeGameEvents instance;
    return instance;
}

void ArcadeGameEvents::InstallAsGameEvents() {
    Game::Ports::IArcadeGameEvents::SetProvider(
        []() -> Game::Ports::IArcadeGameEvents* { return &Instance(); });
}

void ArcadeGameEvents::Init(DataCacheNS::DataCacheLocal* dataCacheLocal, SessionUtilities* sessionUtilities) {
    ArcadeGameEvents& self = Instance();
    // A repeated call keeps the first cache and session pointers; only Reset opens the way for new
    // ones.
    if (self._isInit) return;
    self._isInit = true;
    self._dataCacheLocal = dataCacheLocal;
    self._sessionUtilities = sessionUtilities;
    self.Load();
    // The setter goes through Instance() and captures nothing, so it stays callable after Reset,
    // when it adds nothing because no mode or level is set.
    AnalyticsCenter::AddEventContextSetter(
        [](AnalyticsParameters& context) { Instance().SetContext(context); });
}

// Nothing is saved here: counter changes since the last Save are dropped, and the next Init reads
// the stored ones again.
void ArcadeGameEvents::Reset() {
    ArcadeGameEvents& self = Instance();
    self._dataCacheLocal = nullptr;
    self._sessionUtilities = nullptr;
    self._lastModeNameStarted.clear();
    self._hasModeStarted = false;
    self._timeGameStarted = 0;
    self._lastLevelStarted = -1;
    self._lastStageCleared.clear();
    self._numberOfAttempt.clear();
    self._numberOfRetry.clear();
    self._isInit = false;
}

void ArcadeGameEvents::Load() {
    _lastStageCleared.reserve(8);
    _numberOfAttempt.reserve(8);
    _numberOfRetry.reserve(8);
    if (!_dataCacheLocal) return;
    auto text = _dataCacheLocal->GetString(CACHE_KEY, std::nullopt);
    if (!text || text->empty()) return;
    // With exceptions turned off, malformed text gives a discarded value, which the next check
    // catches together with valid JSON that is not an object.
    auto root = Engine::OrderedJson::parse(*text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        Logging::ZarLog::Error(LOG_EMITTER_ID,
                               "The stored game counters are not a JSON object; they start empty.");
        return;
    }
    ReadCounters(root, "numberOfRetries", _numberOfRetry);
    ReadCounters(root, "lastStageCleared", _lastStageCleared);
    ReadCounters(root, "numberOfAttempt", _numberOfAttempt);
}

void ArcadeGameEvents::Save() {
    if (!_dataCacheLocal) return;
    Engine::OrderedJson root = Engine::OrderedJson::object();
    root["numberOfRetries"] = WriteCounters(_numberOfRetry);
    root["lastStageCleared"] = WriteCounters(_lastStageCleared);
    root["numberOfAttempt"] = WriteCounters(_numberOfAttempt);
    _dataCacheLocal->SetString(CACHE_KEY, root.dump());
}

// Without a session tracker both ends of a game read 0, so the reported duration is 0 as well.
int ArcadeGameEvents::TotalPlayTime() const {
    return _sessionUtilities ? _sessionUtilities->GetTotalPlayTime() : 0;
}

void ArcadeGameEvents::SetContext(AnalyticsParameters& eventContext) const {
    if (_hasModeStarted && !_lastModeNameStarted.empty())
        eventContext.Set("mode", std::any(_lastModeNameStarted));
    // Level 0 is a real level and is reported; -1 means that none has been started.
    if (_lastLevelStarted >= 0)
        eventContext.Set("level", std::any(static_cast<std::int32_t>(_lastLevelStarted)));
}

void ArcadeGameEvents::StartGame(std::string_view modeName, int level, std::string_view skinName,
                                 const ParamDict* customParameters) {
    const std::string mode(modeName);
    if (!_isInit) {
        Logging::ZarLog::Error(
            LOG_EMITTER_ID,
            Format("Failed to send StartGame event for level '{0}' in mode '{1}', AnalyticsCenter "
                   "has not been initialized!",
                   level, mode));
        return;
    }
    // Play time, level and mode are set before the event is sent, because SetContext reads the
    // mode and level from here and EndGame subtracts this time.
    _timeGameStarted = TotalPlayTime();
    _lastLevelStarted = level;
    _lastModeNameStarted = mode;
    _hasModeStarted = true;

    // Attempts are counted per mode, retries per mode and level: mode "classic" at level 3 uses
    // the key "classic3".
    const std::string retryKey = mode + std::to_string(level);
    // Both references stay valid through the lookups that follow, since each of the three goes to
    // a different list.
    int& attempts = At(_numberOfAttempt, mode, 0);
    int& retries = At(_numberOfRetry, retryKey, 0);
    // A level above the highest cleared one is an attempt, any other a retry. With nothing cleared
    // the value is -1, so starting level 0 makes attempts 1; once level 0 is cleared, starting it
    // again makes its retries 1 instead.
    int cleared = At(_lastStageCleared, mode, -1);
    if (cleared < level)
        ++attempts;
    else
        ++retries;

    AnalyticsParameters parameters;
    parameters.Set("skin name", std::any(skinName.empty() ? std::string("NONE") : std::string(skinName)));
    parameters.Set("attempt", std::any(static_cast<std::int32_t>(At(_numberOfAttempt, mode, 0))));
    parameters.Set("retry", std::any(static_cast<std::int32_t>(At(_numberOfRetry, retryKey, 0))));
    if (customParameters) parameters.AddAll(*customParameters);
    AnalyticsCenter::SendEventInternal("start game", 1, std::move(parameters));
}

void ArcadeGameEvents::EndGame(COMPLETION_STATUS status, float score, std::string_view deathItem,
                               int completionRate, const ParamDict* customParameters) {
    if (!_isInit) {
        Logging::ZarLog::Error(
            LOG_EMITTER_ID,
            Format("Failed to send EndGame event for level '{0}' in mode '{1}', AnalyticsCenter "
                   "has not been initialized!",
                   _lastLevelStarted, _lastModeNameStarted));
        return;
    }
    AnalyticsParameters parameters;
    parameters.Set("score", std::any(score));
    parameters.Set("status", std::any(std::string(Game::Ports::ToString(status))));
    parameters.Set("death_item", std::any(deathItem.empty() ? std::string("NONE") : std::string(deathItem)));
    parameters.Set("completion", std::any(static_cast<std::int32_t>(completionRate)));
    // Play time gained since StartGame, not wall-clock time; with no start since Reset it is
    // counted from 0.
    parameters.Set("time", std::any(static_cast<float>(TotalPlayTime() - _timeGameStarted)));
    if (customParameters) parameters.AddAll(*customParameters);
    AnalyticsCenter::SendEventInternal("end game", 1, std::move(parameters));

    // Without a start since the hub's start there is no mode whose counters could move.
    if (!_hasModeStarted) return;
    const std::string& mode = _lastModeNameStarted;
    const int level = _lastLevelStarted;
    // Uses the same comparison as StartGame, so an end is reported as the same kind, attempt or
    // retry, that its start was counted as.
    if (At(_lastStageCleared, mode, -1) < level) {
        // Sent before the count is zeroed below, so the value includes the attempt that succeeded:
        // two failures and then a completion report 3.
        AnalyticsCenter::SendEventInternal("game attempt", static_cast<float>(At(_numberOfAttempt, mode, 0)),
                                           AnalyticsParameters{});
        if (status == COMPLETION_STATUS::COMPLETE) {
            AnalyticsCenter::SendEventInternal("game reached", 1, AnalyticsParameters{});
            // Raising the cleared level turns later starts of this level into retries, and zeroing
            // the attempts lets the next level count from 1. A failed end changes neither, so
            // attempts keep adding up.
            At(_lastStageCleared, mode, -1) = level;
            At(_numberOfAttempt, mode, 0) = 0;
            AnalyticsCenter::SetUserPropertyInternal("game reached",
                                                     std::any(static_cast<std::int32_t>(level)));
        }
    } else {
        AnalyticsCenter::SendEventInternal("game retry", 1, AnalyticsParameters{});
    }
    // Also stores the counters that StartGame moved, as it does not save by itself; a game that
    // never reaches this point leaves its start unsaved until a later one ends.
    Save();
}

}  // namespace Zarvex::Analytics
