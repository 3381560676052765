/*
 * Enters the advertising types into a reflection registry: the banner position enum, the settings
 * and overlay types, the provider base and finally the ads service. Each class describes itself
 * through its own RegisterType; the function here only fixes the set and the order.
 */
#include "ads/AdsTypes.h"

#include "ads/AdsManager.h"
#include "ads/config/AdsConfigProvider.h"
#include "ads/config/BannerLoadingConfig.h"
#include "ads/config/BannerPosition.h"
#include "ads/config/EditorAdsProviderDebugSettings.h"
#include "ads/config/EditorFakeAdManager.h"
#include "ads/config/InterstitialLoadingConfig.h"
#include "ads/config/LoadingConfigTemplate.h"
#include "ads/config/MediationConfigTemplate.h"
#include "ads/config/RewardedLoadingConfig.h"
#include "ads/core/AbstractAdsProvider.h"
#include "ads/overlays/LoadingScreenScript.h"
#include "ads/overlays/UIRotator.h"
#include "ads/overlays/WaitingForRewardScreenScript.h"
#include "ads/safearea/ASafeAreaContainer.h"
#include "ads/safearea/BannerAutoPosition.h"
#include "ads/safearea/BannerSafeAreaContainer.h"
#include "ads/safearea/SafeAreaCanvas.h"
#include "ads/safearea/SimpleSafeAreaContainer.h"
#include "engine/reflection/TypeBuilder.h"

namespace Zarvex {

void RegisterAdsTypes(Engine::TypeRegistry& registry) {
    // AdsManager is registered last, so finding it means that the whole list below has run, and a
    // second call for the same registry changes nothing. Another registry gets its own full set.
    if (registry.Of<Ads::AdsManager>()) return;
    // The numbers are written out by hand and must stay equal to the values declared in
    // Ads::BannerPosition, or a stored position would be read as the wrong one.
    registry.Enum<Ads::BannerPosition>("Zarvex.Ads.BannerPosition", {{"BOTTOM", 0}, {"TOP", 1}});
    Ads::LoadingConfigTemplate::RegisterType(registry);
    Ads::BannerLoadingConfig::RegisterType(registry);
    Ads::InterstitialLoadingConfig::RegisterType(registry);
    Ads::RewardedLoadingConfig::RegisterType(registry);
    Ads::MediationConfigTemplate::RegisterType(registry);
    Ads::AdsConfigProvider::RegisterType(registry);
    Ads::EditorFakeAdManager::RegisterType(registry);
    Ads::EditorAdsProviderDebugSettings::RegisterType(registry);
    Ads::LoadingScreenScript::RegisterType(registry);
    Ads::WaitingForRewardScreenScript::RegisterType(registry);
    Ads::UIRotator::RegisterType(registry);
    Ads::ASafeAreaContainer::RegisterType(registry);
    Ads::SimpleSafeAreaContainer::RegisterType(registry);
    Ads::BannerSafeAreaContainer::RegisterType(registry);
    Ads::BannerAutoPosition::RegisterType(registry);
    Ads::SafeAreaCanvas::RegisterType(registry);
    Ads::AbstractAdsProvider::RegisterType(registry);
    Ads::AdsManager::RegisterType(registry);
}

}  // namespace Zarvex
