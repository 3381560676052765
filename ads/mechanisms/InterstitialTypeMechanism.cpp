/*
 * Decides when an interstitial may appear and passes loading and display on to the provider. The
 * entry methods record the finished game or choose the timer-only mode, then enter the guarded
 * display; ShouldDisplay weighs those fields against the configuration, which is read anew at each
 * check. A successful full-screen display stamps the time and clears the counts, which starts the
 * next round of pacing.
 */
#include "ads/mechanisms/InterstitialTypeMechanism.h"

#include "ads/AdsManager.h"
#include "ads/config/AdsConfigProvider.h"
#include "ads/core/AbstractAdsProvider.h"

namespace Zarvex::Ads {

InterstitialTypeMechanism::InterstitialTypeMechanism(AdsManager& adsManager, AbstractAdsProvider& provider)
    : FullscreenMechanism(AD_TYPE::INTERSTITIAL, adsManager, provider,
                          *AdsConfigProvider::Instance()->InterstitialLoadConfig()) {
    // The first-ad delay counts from the construction of this mechanism, not from the first
    // display request.
    _onGameStartTime = static_cast<float>(GameTime());
}

Engine::Task<AdResponse> InterstitialTypeMechanism::DisplayAdAfterWonGame(std::string funnelId,
                                                                          std::string location,
                                                                          AdContext context) {
    // The fields are set before the display starts, since ShouldDisplay reads them; the game is
    // counted even when no ad follows.
    _ignoreGameCondition = false;
    _isLastGameWon = true;
    ++_wonGamesCount;
    return SafelyDisplayAd(std::move(funnelId), std::move(location), std::move(context));
}

Engine::Task<AdResponse> InterstitialTypeMechanism::DisplayAdAfterLostGame(std::string funnelId,
                                                                           std::string location,
                                                                           AdContext context) {
    _ignoreGameCondition = false;
    _isLastGameWon = false;
    ++_lostGamesCount;
    return SafelyDisplayAd(std::move(funnelId), std::move(location), std::move(context));
}

Engine::Task<AdResponse> InterstitialTypeMechanism::DisplayAdWithTimerConditionOnly(std::string funnelId,
                                                                                    std::string location,
                                                                                    AdContext context) {
    // The counters stay as they are; the mode lasts until the next call for a won or lost game.
    _ignoreGameCondition = true;
    return SafelyDisplayAd(std::move(funnelId), std::move(location), std::move(context));
}

// A win from before the ad must not satisfy WinLoseCondition afterwards, so the flag is cleared
// with the counts. The first-ad latch stays set.
void InterstitialTypeMechanism::ResetConditionalParametersAfterDisplay() {
    _lastTimeAdsSeen = static_cast<float>(GameTime());
    _wonGamesCount = 0;
    _lostGamesCount = 0;
    _isLastGameWon = false;
}

bool InterstitialTypeMechanism::FirstAdDelayElapsed() {
    // Once passed, the delay stays passed, even if the configured value grows later.
    if (_isTimeSinceStartupElapsed) return true;
    auto config = AdsConfigProvider::Instance();
    _isTimeSinceStartupElapsed =
        static_cast<float>(GameTime()) - _onGameStartTime >= static_cast<float>(config->timeBeforeFirstAd);
    return _isTimeSinceStartupElapsed;
}

bool InterstitialTypeMechanism::IntervalElapsed() const {
    // Negative means no display yet, so there is no interval to wait for. With 30 between ads and
    // a display at 100, the check passes again from 130 on.
    if (_lastTimeAdsSeen < 0) return true;
    return static_cast<float>(GameTime()) - _lastTimeAdsSeen >=
           static_cast<float>(AdsConfigProvider::Instance()->timeBetweenAds);
}

bool InterstitialTypeMechanism::WinLoseCondition() const {
    auto config = AdsConfigProvider::Instance();
    // With the switch on and a limit of 3, two losses fail and the third passes; a win as the last
    // game passes at once.
    return _isLastGameWon || !config->onlyPrintAfterLoseWhenMaxLoseReached ||
           _lostGamesCount >= config->lostGamesCountBetweenAds;
}

bool InterstitialTypeMechanism::GameCondition() const {
    auto config = AdsConfigProvider::Instance();
    if (_wonGamesCount >= config->wonGamesCountBetweenAds) return true;
    if (_lostGamesCount >= config->lostGamesCountBetweenAds) return true;
    // With limits of 3 wins, 3 losses and 4 games, 2 wins and 2 losses get past this line, and
    // WinLoseCondition then decides.
    if (_wonGamesCount + _lostGamesCount < config->gamesCountBetweenAds) return false;
    return WinLoseCondition();
}

bool InterstitialTypeMechanism::ShouldDisplay() {
    if (!_adsManager->IsInitialized()) return false;
    if (_ignoreGameCondition) return FirstAdDelayElapsed() && IntervalElapsed();
    if (AdsConfigProvider::Instance()->printWhenTimersAndGamesConditionsAreFulfilled)
        return FirstAdDelayElapsed() && IntervalElapsed() && GameCondition();
    if (!WinLoseCondition()) return false;
    // In this mode timers or games suffice alone once WinLoseCondition holds, so enough wins can
    // bring an ad before the first delay has passed.
    if (FirstAdDelayElapsed() && IntervalElapsed()) return true;
    return GameCondition();
}

AdContext InterstitialTypeMechanism::GetShouldDisplayContext(AdContext context) {
    // The base call comes first because the map it returns is written to without a null check.
    context = AdTypeMechanism::GetShouldDisplayContext(std::move(context));
    float now = static_cast<float>(GameTime());
    (*context)["time_since_startup"] = now - _onGameStartTime;
    (*context)["time_since_last_ad"] = now - _lastTimeAdsSeen;
    (*context)["last_game_won"] = _isLastGameWon;
    (*context)["lost_count"] = _lostGamesCount;
    (*context)["won_count"] = _wonGamesCount;
    return context;
}

bool InterstitialTypeMechanism::IsProviderAdLoaded() {
    return _providerInstance->IsInterstitialReady();
}

Engine::Task<AdResponse> InterstitialTypeMechanism::LoadFromProvider() {
    std::weak_ptr<int> life = _life;
    AdResponse response = co_await _providerInstance->LoadInterstitial();
    if (!life.expired()) AdsManager::TriggerOnInterstitialLoaded(response);
    co_return response;
}

Engine::Task<AdResponse> InterstitialTypeMechanism::DisplayAdFromProvider(std::string location, std::string,
                                                                          AdContext) {
    std::weak_ptr<int> life = _life;
    // Raised before the provider is asked, so a failed display still has a started event ahead of
    // its closed one.
    AdsManager::TriggerOnInterstitialStarted(location);
    AdResponse response = co_await Guarded([this] { return _providerInstance->DisplayInterstitial(); },
                                           "The interstitial display");
    if (!life.expired()) AdsManager::TriggerOnInterstitialClosed(location, response);
    co_return response;
}

}  // namespace Zarvex::Ads
