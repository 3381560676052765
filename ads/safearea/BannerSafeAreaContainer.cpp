/*
 * Takes the banner strip out of the screen's safe area. Awake subscribes to the
 * services-initialized event; its handler fetches the ads manager, keeps its config and whether a
 * banner id is set up, and computes the strip's height. The base class's Fit then gets the reduced
 * area from GetSafeArea on its next frame. The height is static, so all instances and
 * BannerAutoPosition share it.
 */
#include "ads/safearea/BannerSafeAreaContainer.h"

#include <atomic>

#include "ads/AdsManager.h"
#include "ads/config/AdsConfigProvider.h"
#include "ads/core/AbstractAdsProvider.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/ui/Screen.h"
#include "foundation/logging/ZarLog.h"
#include "foundation/services/ServicesManager.h"
#include "foundation/services/ServicesManagerEvents.h"
#include "foundation/utils/DeviceDetector.h"

namespace Zarvex::Ads {

namespace {
std::string NextKey() {
    // A running number gives each instance its own key, so one instance cannot remove another's
    // handler.
    static std::atomic<int> next{1};
    return "Zarvex.Ads.BannerSafeAreaContainer#" + std::to_string(next.fetch_add(1));
}
}  // namespace

BannerSafeAreaContainer::BannerSafeAreaContainer() : _servicesKey(NextKey()) {}

BannerSafeAreaContainer::~BannerSafeAreaContainer() {
    Services::ServicesManagerEvents::RemoveOnServicesInitialized(_servicesKey);
}

void BannerSafeAreaContainer::Awake() {
    ASafeAreaContainer::Awake();
    // The handler holds a Ref and tests it before the call, since the component may be destroyed
    // before the services start.
    Engine::Ref<BannerSafeAreaContainer> self(this);
    Services::ServicesManagerEvents::AddOnServicesInitialized(_servicesKey, [self] {
        if (self) self->OnServicesInit();
    });
}

void BannerSafeAreaContainer::OnDestroy() {
    Services::ServicesManagerEvents::RemoveOnServicesInitialized(_servicesKey);
}

void BannerSafeAreaContainer::OnServicesInit() {
    // The handler is needed once, so it unsubscribes before anything can return early.
    Services::ServicesManagerEvents::RemoveOnServicesInitialized(_servicesKey);
    auto* registry = Services::ServicesManager::Instance();
    if (!registry) {
        Logging::ZarLog::Error(AdsManager::LOG_EMITTER_ID, "ServiceManager failed to initialize");
        return;
    }
    auto* ads = registry->Registry().Of<AdsManager>() ? registry->GetService<AdsManager>() : nullptr;
    if (ads && ads->GetAdsConfigProvider() && ads->Provider()) {
        _hasValidAdsManager = true;
        _adsConfigProvider = ads->GetAdsConfigProvider();
        _canDisplayBanner = ads->Provider()->IsBannerIdSetup();
        SetBannerHeight();
    } else {
        _hasValidAdsManager = false;
    }
}

void BannerSafeAreaContainer::SetBannerHeight() {
    const int width = Engine::Screen::width();
    // Integer arithmetic rounds down: a phone 1080 pixels wide gets 54000 / 320 = 168. Other
    // device types leave the height as it was.
    switch (Utils::DeviceDetector::GetDeviceTypeWithoutEditor()) {
        case Utils::DeviceDetector::DEVICE_TYPE::PHONE:
            _bannerHeight = width * 50 / 320;
            break;
        case Utils::DeviceDetector::DEVICE_TYPE::TABLET:
            _bannerHeight = width * 90 / 728;
            break;
        default:
            break;
    }
}

Engine::Rect BannerSafeAreaContainer::GetSafeArea() {
    Engine::Rect area = Engine::Screen::safeArea();
    if (!_hasValidAdsManager || !_canDisplayBanner || !_adsConfigProvider) return area;
    if (_adsConfigProvider->GetBannerPosition() == BannerPosition::TOP) {
        _yMax = _bannerHeight;
        _yMin = 0;
    } else {
        _yMax = 0;
        _yMin = _bannerHeight;
    }
    // Y grows upwards, so only a bottom strip moves the origin, while either one shortens the
    // height. For y 60, height 2200 and a strip of 168, bottom gives y 228 and top keeps y 60,
    // both with height 2032.
    area.y += static_cast<float>(_yMin);
    area.height -= static_cast<float>(_yMin + _yMax);
    return area;
}

void BannerSafeAreaContainer::RegisterType(Engine::TypeRegistry& registry) {
    if (registry.Of<BannerSafeAreaContainer>()) return;
    registry.Class<BannerSafeAreaContainer>("Zarvex.Ads.BannerSafeAreaContainer")
        .Base<ASafeAreaContainer>()
        .AddableComponent();
}

}  // namespace Zarvex::Ads
