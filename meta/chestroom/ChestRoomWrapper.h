#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/ports/IChestRoomWrapper.h"
#include "meta/chestroom/ChestRoomConfig.h"

namespace Engine {
class Animator;
class Button;
class TypeRegistry;
}  // namespace Engine

namespace Zarvex::ChestRoom {

class ChestRoomItem;

// The game's rules around the chest room: a key for each classic win, the room unlocked once
// enough keys are held; a visit spends the keys, offers an item the player does not own yet
// (the visit's authored configuration first) and coins, and its rewards reach the shop and the
// wallet. Main thread only.
class ChestRoomWrapper : public Engine::Component, public Game::Ports::IChestRoomWrapper {
public:
    static constexpr const char* CATEGORY_SKIN = "Skins";
    static constexpr const char* CATEGORY_TRAILS = "Trails";
    static constexpr const char* CATEGORY_TAGS = "Tags";
    static constexpr const char* NB_OPENED_KEY = "NbChestRoomOpened";
    static constexpr const char* RewardedPlacement = "EndgameOpenChestRoom";
    static int PreviewTrail();

    void WinKey() override;
    std::int32_t KeysCount() const override { return _keysCount; }
    bool ChestRoomUnlocked() const override { return _chestRoomUnlocked; }

    // The end panel's rewarded button: a visit for a rewarded ad.
    void OpenWithRewarded();
    // The end panel's open button: starts a visit.
    void OpenChestRoom();
    void Reset();
    // The visit's configuration (the last one repeats), or none.
    const ChestRoomConfig* GetCurrentConfig() const;
    // Bound to the controller's OnChestOpen: the chest's reward reaches the shop or the wallet.
    void ChestOpened(std::shared_ptr<ChestRoomItem> reward);
    // Bound to the controller's OnChestRoomClose.
    void ChestRoomClosed();

    std::int32_t NbChestRoomOpened() const { return _nbChestRoomOpened; }

    void Start() override;

    static void RegisterType(Engine::TypeRegistry& registry);

private:
    Engine::Routine PreviewSkin();

    Engine::Ref<Engine::Animator> _currentSkinAnimator;
    Engine::Ref<Engine::Button> _buttonGetMyLoot;
    std::int32_t _keysToOpen = 3;
    std::vector<ChestRoomConfig> _instancesConfig;
    std::vector<ChestRoomConfig> _instancesNewConfig;
    bool _chestRoomUnlocked = false;
    std::int32_t _keysCount = 0;
    std::shared_ptr<ChestRoomItem> _chestRoomBestReward;
    std::int32_t _nbChestRoomOpened = 0;
};

}  // namespace Zarvex::ChestRoom
