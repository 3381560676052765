#pragma once
#include "game/common/SceneSingleton.h"

namespace Engine {
class TypeRegistry;
}

namespace Game {

// The game's feature flags from the player's A/B groups, set once the services are up: the
// daily race's point mode, the chest room's new opening and the runner's new steering.
class MyABTestController : public SceneSingleton<MyABTestController> {
public:
    bool WithPoint() const { return _withPoint; }
    bool NewChestRoom() const { return _newChestRoom; }
    void SetNewChestRoom(bool value) { _newChestRoom = value; }
    bool NewSensibility() const { return _newSensibility; }
    void SetNewSensibility(bool value) { _newSensibility = value; }

    // Replaces the base's creation step: the instance is found by the scene search.
    void OnCreate() override { Init(); }
    void Init();
    void StartDelayed();
    void OnDestroy() override;

    static void RegisterType(Engine::TypeRegistry& registry);

private:
    bool _withPoint = false;
    bool _newChestRoom = false;
    bool _newSensibility = false;
    bool _init = false;
};

}  // namespace Game
