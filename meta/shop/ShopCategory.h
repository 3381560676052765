#pragma once
#include <string>

namespace Engine {
class TypeRegistry;
}

namespace Zarvex::Shop {

// A category of the shop, matched by name against the items' categoryName.
struct ShopCategory {
    static constexpr const char* MAIN_CATEGORY_NAME = "Main";
    static constexpr const char* MAIN_CATEGORY_KEY = "main";

    std::string name;
    std::string saveKey;

    static void RegisterType(Engine::TypeRegistry& registry);
};

}  // namespace Zarvex::Shop
