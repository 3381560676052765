#pragma once
#include <optional>
#include <string>

#include "engine/ui/Sprite.h"
#include "meta/shop/ShopItemStatus.h"

namespace Engine {
class TypeRegistry;
}

namespace Zarvex::Shop {

// A shop item asset: its identity, picture and category, and its owned flag in the local store.
class GenericShopItem {
public:
    static constexpr const char* UnlockedKeyPrefix = "ZarvexShopItemUnlocked-";

    virtual ~GenericShopItem() = default;

    std::string id;
    std::string itemName;
    std::string description;
    std::optional<Engine::Sprite> previewImage;
    std::string categoryName = "Main";

    // Selected when it is its category's selection, else its stored owned flag.
    ShopItemStatus status() const;
    // The stored owned flag (true for a selected item too).
    virtual bool IsUnlocked() const;
    // Stores the owned flag; false (nothing stored) without a local store.
    virtual bool Unlock(bool displayNotificationUI);

    // The asset's object name (its resource file's name).
    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

    static void RegisterType(Engine::TypeRegistry& registry);

private:
    std::string _name;
};

}  // namespace Zarvex::Shop
