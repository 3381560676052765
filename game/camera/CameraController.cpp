#include "game/camera/CameraController.h"

#include "engine/core/Transform.h"
#include "engine/reflection/TypeBuilder.h"

namespace Game {

void CameraController::RegisterType(Engine::TypeRegistry& registry) {
    if (registry.Of<CameraController>()) return;
    auto type = registry.Class<CameraController>("CameraController").Component();
    type.AddableComponent();
}

}  // namespace Game
