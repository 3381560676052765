/*
 * Registers the fields that the loading configurations have in common. The type is marked
 * abstract, matching its protected constructor, and the banner, interstitial and rewarded types
 * name it as their base.
 */
#include "ads/config/LoadingConfigTemplate.h"

#include "engine/reflection/TypeBuilder.h"

namespace Zarvex::Ads {

void LoadingConfigTemplate::RegisterType(Engine::TypeRegistry& registry) {
    using T = LoadingConfigTemplate;
    registry.Class<T>("Zarvex.Ads.LoadingConfigTemplate")
        .Abstract()
        .Field("name", &T::name)
        .Field("timeoutDelayInSeconds", &T::timeoutDelayInSeconds)
        .Field("initialTimeToWaitInSeconds", &T::initialTimeToWaitInSeconds)
        .Field("maximumTimeToWaitInSeconds", &T::maximumTimeToWaitInSeconds)
        .Field("multiplier", &T::multiplier)
        .Field("maximumRepetition", &T::maximumRepetition);
}

}  // namespace Zarvex::Ads
