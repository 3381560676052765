#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/Sprite.h"

#include "meta/shop/ShopPage.h"

namespace Engine {
class Template;
class TypeRegistry;
}  // namespace Engine

namespace Zarvex::Shop {

class CategoryScrollViewManager;
class ShopItem;

// A category of the shop, matched by name (exactly) against the items' categoryName; its
// selection is stored under the key suffix saveKey.
struct ShopCategory {
    static constexpr const char* MAIN_CATEGORY_NAME = "Main";
    static constexpr const char* MAIN_CATEGORY_KEY = "main";

    ShopCategory() = default;
    // saveKey is "main" for "Main", else the name in lower case with every blank as "_".
    explicit ShopCategory(std::string name);

    std::string name;
    std::string saveKey;
    // The category's scroll view, made by the shop's build from `template_` (its instance).
    std::shared_ptr<const Engine::Template> template_;
    std::vector<ShopPage> pages;
    std::optional<Engine::Sprite> toggleButtonSprite;
    Engine::Ref<CategoryScrollViewManager> instance;

    // Asks the shop to show this category.
    void Show() const;
    ShopItem* GetSelectedItem() const;
    std::string ToString() const { return name; }

    static std::string SaveKeyFor(const std::string& name);
    static void RegisterType(Engine::TypeRegistry& registry);
};

}  // namespace Zarvex::Shop
