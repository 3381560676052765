/*
 * Registers the preview settings with the type registry: three availability flags and two times.
 * Each key is a string separate from the member's name, so renaming a member leaves its key as it
 * was.
 */
#include "ads/config/EditorAdsProviderDebugSettings.h"

#include "ads/config/EditorFakeAdManager.h"
#include "engine/reflection/TypeBuilder.h"

namespace Zarvex::Ads {

void EditorAdsProviderDebugSettings::RegisterType(Engine::TypeRegistry& registry) {
    using T = EditorAdsProviderDebugSettings;
    registry.Class<T>("Zarvex.Ads.EditorAdsProviderDebugSettings")
        .Field("rewardedAvailable", &T::rewardedAvailable)
        .Field("interstitialAvailable", &T::interstitialAvailable)
        .Field("bannerAvailable", &T::bannerAvailable)
        .Field("loadingTime", &T::loadingTime)
        .Field("displayTime", &T::displayTime);
}

}  // namespace Zarvex::Ads
