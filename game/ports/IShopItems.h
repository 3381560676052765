#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/Sprite.h"
#include "game/daily/TownType.h"

namespace Engine {
class Template;
}

namespace Game::Ports {

// What the race needs of the shop (meta/shop, above this layer): its items in the shop's order
// and the selected item of a category. The shop installs the provider; without one there is no
// shop, as during a teardown. Main thread only.
class IShopItems {
public:
    // One item as the race dresses a runner with it.
    struct Item {
        std::string id;
        std::string categoryName;
        std::string objectName;  // the asset's name
        std::optional<Engine::Sprite> previewImage;
        std::shared_ptr<const Engine::Template> model;  // the 3D template
        std::shared_ptr<const Engine::Template> trail;
        TownType townType = TownType::Default;
        bool unlocked = false;
    };

    virtual ~IShopItems() = default;
    virtual std::vector<Item> Items() = 0;
    // The selected item of the category of that name (the first category when none has it).
    virtual std::optional<Item> GetSelectedItem(std::string_view category) = 0;
    // Gives the player the item of that id (its unlock notification shown when asked); false
    // when there is no such item or it refuses. A shop without unlocks refuses.
    virtual bool UnlockItem(std::string_view id, bool displayNotificationUI) {
        (void)id;
        (void)displayNotificationUI;
        return false;
    }
    // The shop's view is open (its object active in the hierarchy); false while it has none.
    virtual bool IsShopViewOpen() { return false; }

    // The scene's shop (SubShopController.Instance), null when none.
    static IShopItems* Instance();
    static void SetProvider(std::function<IShopItems*()> provider);
};

}  // namespace Game::Ports
