#pragma once
#include <memory>
#include <string>
#include <vector>

#include "analytics/adjust/AdjustConversionEntry.h"
#include "analytics/adjust/AdjustCustomEvent.h"
#include "foundation/services/IService.h"
#include "game/ports/AD_STATUS.h"
#include "game/ports/ILevelConversionEvents.h"

namespace Engine {
class TypeRegistry;
}  // namespace Engine

namespace Zarvex::DataCacheNS {
class DataCacheLocal;
}
namespace Game::Ports {
class IAdsService;
}

namespace Zarvex::Analytics {

// Sends the attribution milestones: the stage reached, the days since install (checked once
// per start, on local dates), the interstitials and rewarded ads seen (from the ads service's
// closed events) and named custom milestones. Each fires the first entry of its table whose
// threshold matches; the tables are authored content, empty in code. Counters and dates are
// kept in the local store. Main thread.
class AdjustConversionEventsBehaviour : public Services::IService,
                                        public Game::Ports::ILevelConversionEvents {
public:
    static void RegisterType(Engine::TypeRegistry& registry);

    static constexpr const char* LEVEL_REACHED_KEY = "Adjust_levelReachedKey";
    static constexpr const char* DAY_REACHED_KEY = "Adjust_dayReachedKey";
    static constexpr const char* REWARDED_SEEN_KEY = "Adjust_rewardedSeenKey";
    static constexpr const char* INTERSTITIAL_SEEN_KEY = "Adjust_interstitialSeenKey";
    static constexpr const char* INSTALL_DATE_KEY = "Adjust_installDateKey";
    static constexpr const char* LAST_SESSION_DATE_KEY = "Adjust_lastSessionDateKey";

    static constexpr const char* LEVEL_REACHED_CONTEXT = "level reached";
    static constexpr const char* DAYS_RETENTION_CONTEXT = "Days retention";
    static constexpr const char* INTERSTITIAL_SEEN_CONTEXT = "FS seen";
    static constexpr const char* REWARDED_SEEN_CONTEXT = "RV seen";

    AdjustConversionEventsBehaviour();
    ~AdjustConversionEventsBehaviour() override;

    std::vector<AdjustConversionEntry> LevelsReached;
    std::vector<AdjustConversionEntry> DaysReached;
    std::vector<AdjustConversionEntry> RewardedsSeen;
    std::vector<AdjustConversionEntry> InterstitialsSeen;
    std::vector<AdjustCustomEvent> CustomEvents;

    // Loads the counters, runs the day check and listens to the ads service once the registry
    // has started; always SUCCESS.
    Services::ServiceStatus Init() override;
    void ResetService() override;

    void TriggerLevelReached(int level) override;
    void TriggerCustomByName(const std::string& name);
    void OnInterstitialClosed(const std::string& location, Game::Ports::AD_STATUS status);
    void OnRewardedClosed(const std::string& location, Game::Ports::AD_STATUS status);

    int LevelReached() const { return _levelReached; }
    int DayReached() const { return _dayReached; }
    int RewardedSeen() const { return _rewardedSeen; }
    int InterstitialSeen() const { return _interstitialSeen; }
    bool IsListeningToAds() const { return _ads != nullptr; }

private:
    void TriggerDayReached();
    void SubscribeToAds();
    void UnsubscribeFromAds();
    // The milestone of `count`, once its counter is stored.
    void CountSeen(const std::vector<AdjustConversionEntry>& entries, int& counter, const char* key,
                   const char* context);

    DataCacheNS::DataCacheLocal* _dataCacheLocal = nullptr;
    int _levelReached = 0;
    int _dayReached = 0;
    int _rewardedSeen = 0;
    int _interstitialSeen = 0;
    Game::Ports::IAdsService* _ads = nullptr;
    int _interstitialClosedId = 0;
    int _rewardedClosedId = 0;
    // The ads service's events outlive a service that was never reset; a handler left behind
    // finds this cleared. Main thread.
    std::shared_ptr<bool> _alive;
    std::string _startupHandlerKey;
};

}  // namespace Zarvex::Analytics
