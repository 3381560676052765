#pragma once
#include <memory>
#include <string>

#include "engine/core/Ref.h"

namespace Engine {
class Template;
class TypeRegistry;
}  // namespace Engine

namespace Zarvex::Popups {

class Popup;

// One configured popup: its unique id, the template whose root carries a Popup, and the popup
// the manager made from it.
struct PopupConfig {
    std::string id;
    std::shared_ptr<const Engine::Template> template_;
    Engine::Ref<Popup> popup;

    static void RegisterType(Engine::TypeRegistry& registry);
};

}  // namespace Zarvex::Popups
