#include "game/camera/CameraController.h"

#include "engine/core/Transform.h"
#include "engine/reflection/TypeBuilder.h"
#include "foundation/FoundationTypes.h"

namespace Game {

void CameraController::RegisterType(Engine::TypeRegistry& registry) {
    if (registry.Of<CameraController>()) return;
    auto type = registry.Class<CameraController>("CameraController").Component();
    Zarvex::SetComponentFactory<CameraController>(type.Type());
}

}  // namespace Game
