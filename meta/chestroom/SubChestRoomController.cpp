#include "meta/chestroom/SubChestRoomController.h"

#include "engine/reflection/TypeBuilder.h"

namespace Zarvex::ChestRoom {

SubChestRoomController* SubChestRoomController::Instance() {
    return dynamic_cast<SubChestRoomController*>(ChestRoomController::Instance());
}

void SubChestRoomController::RegisterType(Engine::TypeRegistry& registry) {
    if (registry.Of<SubChestRoomController>()) return;
    ChestRoomController::RegisterType(registry);
    auto type = registry.Class<SubChestRoomController>("SubChestRoomController")
                    .Base<ChestRoomController>()
                    .Component();
    type.AddableComponent();
    Game::Ports::IChestRoomCoins::SetProvider(
        []() -> Game::Ports::IChestRoomCoins* { return SubChestRoomController::Instance(); });
}

}  // namespace Zarvex::ChestRoom
