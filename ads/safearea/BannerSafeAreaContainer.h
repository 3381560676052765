#pragma once
#include <memory>
#include <string>

#include "ads/safearea/ASafeAreaContainer.h"

namespace Zarvex::Ads {

class AdsConfigProvider;

// Keeps its target inside the safe area less the banner strip, once the services have started
// and the provider has a banner ad unit; before that, or without one, the plain safe area.
class BannerSafeAreaContainer : public ASafeAreaContainer {
public:
    static void RegisterType(Engine::TypeRegistry& registry);

    BannerSafeAreaContainer();
    ~BannerSafeAreaContainer() override;

    void UpdateRectTransformTracker() override { DriveTarget(); }
    Engine::Rect GetSafeArea() override;
    std::string GetContainerName() override { return "BannerSafeAreaContainer"; }
    void Awake() override;
    void OnDestroy() override;

    void OnServicesInit();
    // The strip's height from the device class and the screen width, once per run.
    static void SetBannerHeight();
    static int BannerHeight() { return _bannerHeight; }
    // Back to "not computed" (a new run, tests).
    static void ResetBannerHeight() { _bannerHeight = 0; }

    bool _hasValidAdsManager = false;
    bool _canDisplayBanner = false;
    std::shared_ptr<AdsConfigProvider> _adsConfigProvider;
    int _yMax = 0;
    int _yMin = 0;

private:
    static inline int _bannerHeight = 0;
    std::string _servicesKey;
};

}  // namespace Zarvex::Ads
