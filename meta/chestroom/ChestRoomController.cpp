#include "meta/chestroom/ChestRoomController.h"

#include <limits>

#include "engine/reflection/TypeBuilder.h"
#include "foundation/services/ServicesManager.h"
#include "playerdata/store/DataCacheLocal.h"

namespace Zarvex::ChestRoom {

namespace {
DataCacheNS::DataCacheLocal* Store() {
    auto* registry = Services::ServicesManager::Instance();
    auto* store = registry ? registry->GetService<DataCacheNS::DataCacheLocal>(true) : nullptr;
    if (!store) Engine::Debug::LogError("[ChestRoomController] No local store: the keys are not kept.");
    return store;
}
}  // namespace

void ChestRoomController::AddKey() {
    auto* store = Store();
    if (!store) return;
    const std::int32_t keys = store->GetInt(KeysKey, 0);
    if (keys < std::numeric_limits<std::int32_t>::max()) store->SetInt(KeysKey, keys + 1);
}

std::int32_t ChestRoomController::GetKeysCount() {
    auto* store = Store();
    return store ? store->GetInt(KeysKey, 0) : 0;
}

void ChestRoomController::ResetAllKeys() {
    if (auto* store = Store()) store->SetInt(KeysKey, 0);
}

void ChestRoomController::RegisterType(Engine::TypeRegistry& registry) {
    if (registry.Of<ChestRoomController>()) return;
    registry.Class<ChestRoomController>("Zarvex.ChestRoom.ChestRoomController")
        .Component()
        .Field("coinAmounts", &ChestRoomController::coinAmounts)
        .AddableComponent();
}

}  // namespace Zarvex::ChestRoom
