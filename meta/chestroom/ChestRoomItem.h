#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/ui/Sprite.h"
#include "meta/preview3d/CameraSettings.h"
#include "meta/shop/ShopItemStatus.h"

namespace Engine {
class Template;
}
namespace Zarvex::Shop {
class ShopItem;
}

namespace Zarvex::ChestRoom {

// What one chest holds: a number of coins, or one item (a picture, a 3D object or a shop item).
// A content is 3D exactly when it has a template. Main thread only.
class ChestRoomItem {
public:
    using TemplatePtr = std::shared_ptr<const Engine::Template>;
    using SettingsPtr = std::shared_ptr<Preview3D::CameraSettings>;

    ChestRoomItem(std::string id, std::optional<Engine::Sprite> image, bool isUnique);
    ChestRoomItem(std::string id, std::optional<Engine::Sprite> image, int numberOfUnits);
    ChestRoomItem(std::string id, std::optional<Engine::Sprite> image, std::string name);
    ChestRoomItem(std::string id, std::optional<Engine::Sprite> image, std::string name, int numberOfUnits);
    // Without settings the 3D forms take the chest room controller's default framing.
    ChestRoomItem(std::string id, TemplatePtr object3D, bool isUnique, SettingsPtr cameraSettings = nullptr);
    ChestRoomItem(std::string id, TemplatePtr object3D, int numberOfUnits,
                  SettingsPtr cameraSettings = nullptr);
    ChestRoomItem(std::string id, TemplatePtr object3D, std::string name,
                  SettingsPtr cameraSettings = nullptr);
    ChestRoomItem(std::string id, TemplatePtr object3D, std::string name, int numberOfUnits,
                  SettingsPtr cameraSettings = nullptr);
    // A shop item, drawn by the shop in `status`. The shop owns the item; the content only points at it.
    ChestRoomItem(Shop::ShopItem* shopItem, Shop::ShopItemStatus status);
    virtual ~ChestRoomItem() = default;

    std::string id;
    std::string name;
    std::optional<Engine::Sprite> image;
    TemplatePtr template_;
    bool isUnique = false;
    std::int32_t numberOfUnits = 0;
    SettingsPtr cameraSettings = std::make_shared<Preview3D::CameraSettings>();
    Shop::ShopItem* linkedShopItem = nullptr;
    Shop::ShopItemStatus shopItemStatus = Shop::ShopItemStatus::Locked;
    bool hasBeenDiscovered = false;
    bool isBestReward = false;
    bool overridenCameraSettings = false;

    bool is3D() const { return template_ != nullptr; }
    bool is2D() const { return !is3D(); }
    // Coins: not one item and no shop item behind it.
    bool IsCoins() const { return !isUnique && !linkedShopItem; }

    // Opens the chest: discovered, one key of the visit used, the controller's OnChestOpen raised.
    virtual void Discover();
    void SetBestReward(bool value) { isBestReward = value; }

private:
    void Set3D(TemplatePtr object3D, SettingsPtr settings);
};

}  // namespace Zarvex::ChestRoom
