#pragma once
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "game/ports/ISplashScreen.h"

namespace Engine {
class TypeRegistry;
}

namespace Zarvex {

// The first scene's splash: once asked, it waits 1.2 s of game time, then moves on to the next
// scene of the build list as soon as the service registry is initialised. The save migration
// asks it through the game's splash port.
class ZarvexSplashscreen : public Engine::Component, public Game::Ports::ISplashScreen {
public:
    static constexpr float WaitSeconds = 1.2f;

    void StartToWaitForServicesManager() override;
    void SkipScene();

    void OnDestroy() override;

    static void RegisterType(Engine::TypeRegistry& registry);

private:
    Engine::Routine WaitForServicesManager();
};

}  // namespace Zarvex
