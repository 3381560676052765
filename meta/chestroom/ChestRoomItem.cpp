/*
 * Builds the content of one chest and opens it. The constructors settle whether it counts as coins
 * or as a single item; the 3D ones end in Set3D, which picks the camera framing. Discover leads
 * from the content to the current visit, which spends the key and may announce the end of the
 * keys, and then to the controller's OnChestOpen listeners.
 */
#include "meta/chestroom/ChestRoomItem.h"

#include <utility>

#include "meta/chestroom/ChestRoomController.h"
#include "meta/chestroom/ChestRoomState.h"
#include "meta/shop/ShopItem.h"

namespace Zarvex::ChestRoom {

ChestRoomItem::ChestRoomItem(std::string id_, std::optional<Engine::Sprite> image_, bool isUnique_)
    : id(std::move(id_)), image(std::move(image_)), isUnique(isUnique_) {}

// A count makes the content coins: ("money_2", picture, 50) gives IsCoins() true, and the chest
// view writes "50".
ChestRoomItem::ChestRoomItem(std::string id_, std::optional<Engine::Sprite> image_, int numberOfUnits_)
    : id(std::move(id_)), image(std::move(image_)), isUnique(false), numberOfUnits(numberOfUnits_) {}

// Pass the name as a std::string. A bare string literal converts to bool before it converts to
// std::string, so it would pick the isUnique overload and leave the name empty.
ChestRoomItem::ChestRoomItem(std::string id_, std::optional<Engine::Sprite> image_, std::string name_)
    : id(std::move(id_)), name(std::move(name_)), image(std::move(image_)), isUnique(true) {}

ChestRoomItem::ChestRoomItem(std::string id_, std::optional<Engine::Sprite> image_, std::string name_,
                             int numberOfUnits_)
    : id(std::move(id_)),
      name(std::move(name_)),
      image(std::move(image_)),
      isUnique(false),
      numberOfUnits(numberOfUnits_) {}

ChestRoomItem::ChestRoomItem(std::string id_, TemplatePtr object3D, bool isUnique_, SettingsPtr settings)
    : id(std::move(id_)), isUnique(isUnique_) {
    Set3D(std::move(object3D), std::move(settings));
}

ChestRoomItem::ChestRoomItem(std::string id_, TemplatePtr object3D, int numberOfUnits_, SettingsPtr settings)
    : id(std::move(id_)), isUnique(false), numberOfUnits(numberOfUnits_) {
    Set3D(std::move(object3D), std::move(settings));
}

ChestRoomItem::ChestRoomItem(std::string id_, TemplatePtr object3D, std::string name_, SettingsPtr settings)
    : id(std::move(id_)), name(std::move(name_)), isUnique(true) {
    Set3D(std::move(object3D), std::move(settings));
}

ChestRoomItem::ChestRoomItem(std::string id_, TemplatePtr object3D, std::string name_, int numberOfUnits_,
                             SettingsPtr settings)
    : id(std::move(id_)), name(std::move(name_)), isUnique(false), numberOfUnits(numberOfUnits_) {
    Set3D(std::move(object3D), std::move(settings));
}

// Being unique, a shop item is drawn in the item area and not in the coin area. A null shopItem
// leaves id and name empty.
ChestRoomItem::ChestRoomItem(Shop::ShopItem* shopItem, Shop::ShopItemStatus status)
    : isUnique(true), linkedShopItem(shopItem), shopItemStatus(status) {
    if (shopItem) {
        id = shopItem->id;
        name = shopItem->Name();
    }
}

void ChestRoomItem::Set3D(TemplatePtr object3D, SettingsPtr settings) {
    template_ = std::move(object3D);
    // Read before the move below, which leaves settings null.
    overridenCameraSettings = settings != nullptr;
    if (settings) {
        cameraSettings = std::move(settings);
    } else if (auto* controller = ChestRoomController::Current()) {
        // The handle is shared, so a later change to the controller's default framing object
        // reaches the contents that took it. With no controller yet, the settings made by the
        // field's initialiser stay.
        cameraSettings = controller->defaultCameraSettings;
    }
}

void ChestRoomItem::Discover() {
    // Set before UseKey, which counts the contents still closed: set later, the last chest would
    // count as closed and the "all chests unlocked" event would not be raised.
    hasBeenDiscovered = true;
    auto* controller = ChestRoomController::Instance();
    if (!controller) return;
    if (controller->currentState) controller->currentState->UseKey();
    // Raised after UseKey, so listeners see the reduced key count. FindContent turns this raw
    // pointer into the shared handle that the event carries.
    controller->OnChestOpen.Invoke(controller->FindContent(this));
}

}  // namespace Zarvex::ChestRoom
