#include "meta/chestroom/ChestRoomWrapper.h"

#include "engine/reflection/TypeBuilder.h"
#include "foundation/services/ServicesManager.h"
#include "foundation/tasks/TasksExtensions.h"
#include "game/flow/GameController.h"
#include "game/ports/IAdsService.h"
#include "meta/chestroom/SubChestRoomController.h"
#include "playerdata/ports/ServicePort.h"
#include "playerdata/store/DataCacheLocal.h"

namespace Zarvex::ChestRoom {

namespace {
DataCacheNS::DataCacheLocal* Store() {
    auto* registry = Services::ServicesManager::Instance();
    return registry ? registry->GetService<DataCacheNS::DataCacheLocal>(true) : nullptr;
}
}  // namespace

void ChestRoomWrapper::Start() {
    if (auto* store = Store()) _nbChestRoomOpened = store->GetInt(NB_OPENED_KEY, 0);
}

void ChestRoomWrapper::WinKey() {
    auto* controller = SubChestRoomController::Instance();
    if (!controller) return;
    controller->AddKey();
    _keysCount = controller->GetKeysCount();
    if (_keysCount >= _keysToOpen) _chestRoomUnlocked = true;
}

void ChestRoomWrapper::OpenWithRewarded() {
    auto* registry = Services::ServicesManager::Instance();
    if (!registry || !registry->Registry().Find(Game::Ports::IAdsService::ServiceTypeName)) return;
    auto* ads = Ports::ServicePort::Get<Game::Ports::IAdsService>(*registry);
    if (!ads) return;
    Engine::Ref<ChestRoomWrapper> self(this);
    Tasks::TasksExtensions::HandleBackgroundException(ads->ShowRewarded(
        "EndgameOpenChestRoom",
        [self] {
            if (self) self->OpenChestRoom();
        },
        "", nullptr));
}

void ChestRoomWrapper::OpenChestRoom() {
    auto* game = Game::GameController::Instance();
    if (!game) return;
    game->OpenChestroom();
    ++_nbChestRoomOpened;
    if (auto* store = Store()) store->SetInt(NB_OPENED_KEY, _nbChestRoomOpened);
    // The visit takes the end-of-race popup's place, then ends at once.
    game->ReturnToMenu(false);
    ChestRoomClosed();
}

void ChestRoomWrapper::ChestRoomClosed() {
    Reset();
    if (auto* game = Game::GameController::Instance()) {
        game->SetPopupShown(true);
        game->ReturnToMenu(false);
    }
}

void ChestRoomWrapper::Reset() {
    _chestRoomUnlocked = false;
    _keysCount = 0;
    if (auto* controller = SubChestRoomController::Instance()) controller->ResetAllKeys();
}

void ChestRoomWrapper::RegisterType(Engine::TypeRegistry& registry) {
    if (registry.Of<ChestRoomWrapper>()) return;
    using W = ChestRoomWrapper;
    constexpr auto Private = Engine::MemberFlags::NonPublic | Engine::MemberFlags::Serialized;
    registry.Class<W>("ChestRoomWrapper")
        .Component()
        .Field("_keysToOpen", &W::_keysToOpen, Private)
        .Method("OpenWithRewarded", &W::OpenWithRewarded)
        .Method("OpenChestRoom", &W::OpenChestRoom)
        .AddableComponent();
}

}  // namespace Zarvex::ChestRoom
