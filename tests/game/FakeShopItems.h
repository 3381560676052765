/*
 * Lets a test choose which shop items the race sees and read back what the race unlocked. Install
 * builds the item list and makes this object the one the port's provider returns, so calls through
 * the port and the test's own checks share the same vector. The provider holds a bare pointer to
 * this object, so Uninstall has to run before the object is destroyed.
 */
#pragma once
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "game/ports/IShopItems.h"
#include "meta/shop/SubShopController.h"

namespace Tests {

// The shop as the race sees it: items by id, owned or not, and the unlocks the race asked for.
class FakeShopItems : public Game::Ports::IShopItems {
public:
    void Install(const std::vector<std::string>& ids) {
        // Only the items start afresh; unlocks and notified keep what an earlier Install gathered.
        items.clear();
        for (const auto& id : ids) {
            Item item;
            item.id = id;
            item.categoryName = "Skins";
            item.objectName = id;
            items.push_back(item);
        }
        Game::Ports::IShopItems::SetProvider([this]() -> Game::Ports::IShopItems* { return this; });
    }
    // Back to the scene's shop, as the meta-game installs it.
    void Uninstall() {
        Game::Ports::IShopItems::SetProvider(
            []() -> Game::Ports::IShopItems* { return Zarvex::Shop::SubShopController::Instance(); });
    }
    void SetUnlocked(const std::string& id, bool unlocked) {
        for (auto& item : items)
            if (item.id == id) item.unlocked = unlocked;
    }
    bool IsUnlocked(const std::string& id) const {
        return std::any_of(items.begin(), items.end(),
                           [&](const Item& i) { return i.id == id && i.unlocked; });
    }

    std::vector<Item> Items() override { return items; }
    std::optional<Item> GetSelectedItem(std::string_view) override {
        // The category is ignored: the first installed id counts as selected, locked or not.
        return items.empty() ? std::nullopt : std::optional<Item>(items.front());
    }
    bool UnlockItem(std::string_view id, bool displayNotificationUI) override {
        // Recorded before the lookup, so unknown ids and repeated requests are listed too.
        unlocks.emplace_back(id);
        notified = notified || displayNotificationUI;
        for (auto& item : items)
            if (item.id == id) {
                item.unlocked = true;
                return true;
            }
        return false;
    }

    std::vector<Item> items;
    std::vector<std::string> unlocks;
    bool notified = false;
};

}  // namespace Tests
