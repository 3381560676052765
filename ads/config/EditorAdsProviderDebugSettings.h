#pragma once
#include "engine/core/Ref.h"

namespace Engine {
class TypeRegistry;
}  // namespace Engine

namespace Zarvex::Ads {

class EditorFakeAdManager;

// The authoring tool's preview settings ("Ads/EditorAdsProviderDebugSettings"); the game never
// reads them while it runs.
class EditorAdsProviderDebugSettings {
public:
    static void RegisterType(Engine::TypeRegistry& registry);

    bool rewardedAvailable = true;
    bool interstitialAvailable = true;
    bool bannerAvailable = true;
    float loadingTime = 1.0f;
    float displayTime = 3.0f;
    Engine::Ref<EditorFakeAdManager> fullScreenMockup;
    Engine::Ref<EditorFakeAdManager> bannerMockup;
};

}  // namespace Zarvex::Ads
