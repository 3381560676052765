#pragma once
#include <memory>
#include <string>

#include "engine/core/Ref.h"

namespace Engine {
class GameObject;
class Template;
class Transform;
class TypeRegistry;
}  // namespace Engine

namespace Zarvex::Shop {

// One page of a category: its name and template as authored; the build fills in its object, the
// holder of its cells and its number within the category.
struct ShopPage {
    ShopPage() = default;
    ShopPage(std::string name_, int index_) : name(std::move(name_)), index(index_) {}

    std::string name;
    std::shared_ptr<const Engine::Template> template_;
    Engine::Ref<Engine::GameObject> pageObject;
    Engine::Ref<Engine::Transform> cellsHolder;
    int index = 0;

    static void RegisterType(Engine::TypeRegistry& registry);
};

}  // namespace Zarvex::Shop
