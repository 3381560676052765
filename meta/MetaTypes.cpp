#include "meta/MetaTypes.h"

#include "meta/preview3d/UICameraRenderer.h"
#include "meta/shop/ShopItemStatus.h"
#include "meta/shop/ShopRendererController.h"
#include "meta/shop/SubShopController.h"
#include "meta/splash/ZarvexSplashscreen.h"

namespace Zarvex {

void RegisterMetaTypes(Engine::TypeRegistry& registry) {
    Shop::RegisterShopItemStatusType(registry);
    Shop::SubShopController::RegisterType(registry);
    Shop::ShopRendererController::RegisterType(registry);
    Preview3D::UICameraRenderer::RegisterType(registry);
    ZarvexSplashscreen::RegisterType(registry);
}

}  // namespace Zarvex
