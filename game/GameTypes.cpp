#include "game/GameTypes.h"

#include "game/camera/CameraController.h"
#include "game/runner/PlayerState.h"
#include "game/track/BoostType.h"

namespace Game {

void RegisterGameTypes(Engine::TypeRegistry& registry) {
    RegisterPlayerStateType(registry);
    RegisterBoostTypeType(registry);
    CameraController::RegisterType(registry);
}

}  // namespace Game
