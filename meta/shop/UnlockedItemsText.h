#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/daily/TownType.h"

namespace Engine {
class Text;
class TypeRegistry;
}  // namespace Engine

namespace Zarvex::Shop {

// "owned/total" for the items of one category and town type, kept current as items unlock.
class UnlockedItemsText : public Engine::Component {
public:
    std::string category;
    Game::TownType type = Game::TownType::Default;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void UpdateCount();

    static void RegisterType(Engine::TypeRegistry& registry);

private:
    void OnItemUnlocked(const std::string& id);

    Engine::Ref<Engine::Text> _text;
    // The shop listened to; it is looked up at each enable, a held one would outlive its scene.
    Engine::Ref<Engine::Component> _listened;
    int _listener = -1;
};

}  // namespace Zarvex::Shop
