/*
 * Declares the interstitial rules as entry points that set state, private checks that read it, and
 * a reset that begins a new round. The counters and times start afresh with each new mechanism.
 */
#pragma once
#include <cstdint>

#include "ads/mechanisms/FullscreenMechanism.h"

namespace Zarvex::Ads {

// Interstitials under their pacing: a delay before the first one, an interval between them and
// the won/lost games since the last one, under the configuration's three switches.
class InterstitialTypeMechanism : public FullscreenMechanism {
public:
    InterstitialTypeMechanism(AdsManager& adsManager, AbstractAdsProvider& provider);

    Engine::Task<AdResponse> DisplayAdAfterWonGame(std::string funnelId, std::string location,
                                                   AdContext context);
    Engine::Task<AdResponse> DisplayAdAfterLostGame(std::string funnelId, std::string location,
                                                    AdContext context);
    Engine::Task<AdResponse> DisplayAdWithTimerConditionOnly(std::string funnelId, std::string location,
                                                             AdContext context);
    // Public because FullscreenMechanism calls it, after a successful rewarded display as well.
    void ResetConditionalParametersAfterDisplay();

    bool ShouldDisplay() override;
    AdContext GetShouldDisplayContext(AdContext context) override;
    bool IsProviderAdLoaded() override;
    Engine::Task<AdResponse> LoadFromProvider() override;
    Engine::Task<AdResponse> DisplayAdFromProvider(std::string location, std::string funnelId,
                                                   AdContext context) override;

    float LastTimeAdsSeen() const { return _lastTimeAdsSeen; }
    float OnGameStartTime() const { return _onGameStartTime; }
    std::int32_t WonGamesCount() const { return _wonGamesCount; }
    std::int32_t LostGamesCount() const { return _lostGamesCount; }

private:
    // Not const, because it latches its result.
    bool FirstAdDelayElapsed();
    bool IntervalElapsed() const;
    bool WinLoseCondition() const;
    bool GameCondition() const;

    // Set once by FirstAdDelayElapsed and not cleared by the reset.
    bool _isTimeSinceStartupElapsed = false;
    // True makes ShouldDisplay skip the game counts; each display entry point above sets it.
    bool _ignoreGameCondition = false;
    bool _isLastGameWon = false;
    // GameTime of the last successful full-screen display; -1 until there is one.
    float _lastTimeAdsSeen = -1;
    float _onGameStartTime = 0;
    // Both counts cover the games since the last successful full-screen display.
    std::int32_t _wonGamesCount = 0;
    std::int32_t _lostGamesCount = 0;
};

}  // namespace Zarvex::Ads
