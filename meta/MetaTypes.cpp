/*
 * Brings the meta-game into the program with one call: the shop, 3D preview, splash screen, chest
 * room, popups, rating prompts and notifications register their types, and then two handlers
 * install themselves.
 */
#include "meta/MetaTypes.h"

#include "meta/chestroom/ChestRoomItemButtonBridge.h"
#include "meta/chestroom/ChestRoomUIButtonBridge.h"
#include "meta/chestroom/ChestRoomWrapper.h"
#include "meta/chestroom/EndgameKeyUI.h"
#include "meta/chestroom/SubChestRoomController.h"
#include "meta/chestroom/SubChestRoomItemUI.h"
#include "meta/chestroom/SubChestRoomUI.h"
#include "meta/misc/AndroidPopUpOptions.h"
#include "meta/misc/AndroidRateUsPopUp.h"
#include "meta/misc/FeedbackHapticHandler.h"
#include "meta/misc/RateUsSettings.h"
#include "meta/misc/RatingPopUp.h"
#include "meta/notifications/LocalNotificationHandler.h"
#include "meta/notifications/NotificationsController.h"
#include "meta/popups/SubPopupDailyRace.h"
#include "meta/popups/SubPopupFreeSkin.h"
#include "meta/popups/SubPopupsController.h"
#include "meta/preview3d/UICameraRenderer.h"
#include "meta/shop/ShopItemStatus.h"
#include "meta/shop/ShopRendererController.h"
#include "meta/shop/SubShopController.h"
#include "meta/splash/ZarvexSplashscreen.h"

namespace Zarvex {

// A type stays unknown to the registry until its RegisterType runs, so a new meta type needs a
// call here or inside the registration of a type that uses it, as ChestRoomController does for its
// palette.
void RegisterMetaTypes(Engine::TypeRegistry& registry) {
    // Registered through a function of the Shop namespace, where the types below bring their own
    // RegisterType.
    Shop::RegisterShopItemStatusType(registry);
    Shop::SubShopController::RegisterType(registry);
    Shop::ShopRendererController::RegisterType(registry);
    Preview3D::UICameraRenderer::RegisterType(registry);
    ZarvexSplashscreen::RegisterType(registry);
    ChestRoom::SubChestRoomController::RegisterType(registry);
    ChestRoom::ChestRoomWrapper::RegisterType(registry);
    ChestRoom::EndgameKeyUI::RegisterType(registry);
    ChestRoom::SubChestRoomUI::RegisterType(registry);
    ChestRoom::SubChestRoomItemUI::RegisterType(registry);
    ChestRoom::ChestRoomUIButtonBridge::RegisterType(registry);
    ChestRoom::ChestRoomItemButtonBridge::RegisterType(registry);
    Popups::SubPopupDailyRace::RegisterType(registry);
    Popups::SubPopupFreeSkin::RegisterType(registry);
    Popups::SubPopupsController::RegisterType(registry);
    AndroidPopUpOptions::RegisterType(registry);
    AndroidRateUsPopUp::RegisterType(registry);
    RateUsSettings::RegisterType(registry);
    Notifications::LocalNotificationHandler::RegisterType(registry);
    Notifications::NotificationsController::RegisterType(registry);
    // These two are not type registrations: they take no registry, so they run just the same when
    // the caller passes one other than the main registry.
    RatingPopUp::Install();
    FeedbackHapticHandler::Install();
}

}  // namespace Zarvex
