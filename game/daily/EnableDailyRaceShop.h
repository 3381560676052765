#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {
class GameObject;
class TypeRegistry;
}  // namespace Engine

namespace Game {

// Shows a daily-race entry only from stage 5 on (classic stage index above 3).
class EnableDailyRaceShop : public Engine::Component {
public:
    void OnEnable() override;
    static void RegisterType(Engine::TypeRegistry& registry);

private:
    Engine::Ref<Engine::GameObject> _dailyGo;
};

}  // namespace Game
