#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/ports/IChestRoomWrapper.h"

namespace Engine {
class TypeRegistry;
}

namespace Zarvex::ChestRoom {

// The game's rules around the chest room: a key for each classic win, the room unlocked once
// enough keys are held. A visit spends the keys; the visit's screen is not built yet, so a visit
// ends as soon as it starts. Main thread only.
class ChestRoomWrapper : public Engine::Component, public Game::Ports::IChestRoomWrapper {
public:
    static constexpr const char* NB_OPENED_KEY = "NbChestRoomOpened";

    void WinKey() override;
    std::int32_t KeysCount() const override { return _keysCount; }
    bool ChestRoomUnlocked() const override { return _chestRoomUnlocked; }

    // The end panel's rewarded button: a visit for a rewarded ad.
    void OpenWithRewarded();
    // The end panel's open button.
    void OpenChestRoom();
    void Reset();

    void Start() override;

    static void RegisterType(Engine::TypeRegistry& registry);

private:
    void ChestRoomClosed();

    std::int32_t _keysToOpen = 3;
    bool _chestRoomUnlocked = false;
    std::int32_t _keysCount = 0;
    std::int32_t _nbChestRoomOpened = 0;
};

}  // namespace Zarvex::ChestRoom
