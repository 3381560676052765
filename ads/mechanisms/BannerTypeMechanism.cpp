/*
 * Connects the shared load and display sequence to the provider's banner calls and raises the
 * matching banner event after each answer. Load, display and hide follow one pattern: wait for the
 * provider, check that the mechanism still exists, raise the event, return the answer.
 */
#include "ads/mechanisms/BannerTypeMechanism.h"

#include "ads/AdsManager.h"
#include "ads/config/AdsConfigProvider.h"
#include "ads/core/AbstractAdsProvider.h"

namespace Zarvex::Ads {

BannerTypeMechanism::BannerTypeMechanism(AdsManager& adsManager, AbstractAdsProvider& provider)
    : AdTypeMechanism(AD_TYPE::BANNER, adsManager, provider,
                      *AdsConfigProvider::Instance()->BannerLoadConfig()) {}

bool BannerTypeMechanism::ShouldDisplay() {
    // Being initialized is the sole condition here: no timer or game count holds a banner back.
    return _adsManager->IsInitialized();
}

bool BannerTypeMechanism::IsProviderAdLoaded() {
    return _providerInstance->IsBannerReady();
}

Engine::Task<AdResponse> BannerTypeMechanism::LoadFromProvider() {
    // A weak copy taken before the wait stays usable if the mechanism is destroyed meanwhile;
    // members must not be touched once it has expired.
    std::weak_ptr<int> life = _life;
    AdResponse response = co_await _providerInstance->LoadBanner();
    if (!life.expired()) AdsManager::TriggerOnBannerLoaded(response);
    co_return response;
}

Engine::Task<AdResponse> BannerTypeMechanism::DisplayAdFromProvider(std::string location, std::string,
                                                                    AdContext) {
    std::weak_ptr<int> life = _life;
    AdResponse response =
        co_await Guarded([this] { return _providerInstance->DisplayBanner(); }, "The banner display");
    if (!life.expired()) AdsManager::TriggerOnBannerStarted(location);
    co_return response;
}

Engine::Task<AdResponse> BannerTypeMechanism::CloseAd() {
    std::weak_ptr<int> life = _life;
    AdResponse response =
        co_await Guarded([this] { return _providerInstance->HideBanner(); }, "The banner hide");
    if (!life.expired()) AdsManager::TriggerOnBannerClosed(response);
    co_return response;
}

}  // namespace Zarvex::Ads
