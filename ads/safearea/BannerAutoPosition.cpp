/*
 * Anchors its rectangle over the banner strip each time it is enabled, with the height from
 * BannerSafeAreaContainer and the side from the ads config. The height must have been computed by
 * then, as it is zero before. The anchors are fractions of the safe area's height, so they match
 * the strip when the parent spans the safe area.
 */
#include "ads/safearea/BannerAutoPosition.h"

#include "ads/AdsManager.h"
#include "ads/config/AdsConfigProvider.h"
#include "ads/safearea/BannerSafeAreaContainer.h"
#include "engine/core/GameObject.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "foundation/services/ServicesManager.h"

namespace Zarvex::Ads {

void BannerAutoPosition::OnEnable() {
    (void)Place();
}

bool BannerAutoPosition::Place() {
    auto* registry = Services::ServicesManager::Instance();
    auto* ads =
        registry && registry->Registry().Of<AdsManager>() ? registry->GetService<AdsManager>(true) : nullptr;
    auto* rect = dynamic_cast<Engine::RectTransform*>(transform());
    if (!ads || !ads->GetAdsConfigProvider() || !rect) return false;
    const float h = static_cast<float>(BannerSafeAreaContainer::BannerHeight());
    const float S = Engine::Screen::safeArea().height;
    // An empty safe area has no strip to lay out: the anchors stay as they are.
    if (S > 0.0f) {
        // With a strip of 168 pixels and a safe area 2100 high the share is 0.08: anchors run from
        // 0.92 to 1 at the top, or 0 to 0.08 at the bottom.
        if (ads->GetAdsConfigProvider()->GetBannerPosition() == BannerPosition::TOP)
            rect->SetAnchors({0.0f, 1.0f - h / S}, {1.0f, 1.0f});
        else
            rect->SetAnchors({0.0f, 0.0f}, {1.0f, h / S});
    }
    rect->SetLocalScale({0.95f, 1.0f, 1.0f});
    return true;
}

void BannerAutoPosition::RegisterType(Engine::TypeRegistry& registry) {
    if (registry.Of<BannerAutoPosition>()) return;
    registry.Class<BannerAutoPosition>("Zarvex.Ads.BannerAutoPosition").AddableComponent();
}

}  // namespace Zarvex::Ads
