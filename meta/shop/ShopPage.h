#pragma once
#include <string>

namespace Engine {
class TypeRegistry;
}

namespace Zarvex::Shop {

// One page of a category: its name and its number within the category.
struct ShopPage {
    ShopPage() = default;
    ShopPage(std::string name_, int index_) : name(std::move(name_)), index(index_) {}

    std::string name;
    int index = 0;

    static void RegisterType(Engine::TypeRegistry& registry);
};

}  // namespace Zarvex::Shop
