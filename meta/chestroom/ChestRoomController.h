#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UiEvent.h"
#include "foundation/services/IService.h"
#include "game/common/SceneSingleton.h"
#include "meta/chestroom/ChestRoomItemEvent.h"
#include "meta/preview3d/CameraSettings.h"
#include "playerdata/ports/IAnalyticsHub.h"

namespace Engine {
class TypeRegistry;
}
namespace Zarvex::DataCacheNS {
class DataCacheLocal;
}
namespace Game::Ports {
class IAdsService;
}
namespace Zarvex::Preview3D {
class Renderer3DController;
}
namespace Zarvex::Shop {
class ShopItem;
}

namespace Zarvex::ChestRoom {

class ChestRoomColorPaletteScriptable;
class ChestRoomItem;
class ChestRoomState;
class ChestRoomUI;

// The chest room of the game scene: the keys the player collects between visits (stored under
// "ChestRoomKeys"), and the visits themselves: a row of chests, coins or items, opened with a
// few keys, the best one also shown apart. Init runs once when the game scene starts. Main
// thread only.
class ChestRoomController : public Game::SceneSingleton<ChestRoomController>, public Services::IService {
public:
    using ItemPtr = std::shared_ptr<ChestRoomItem>;
    using Items = std::vector<ItemPtr>;

    static constexpr const char* KeysKey = "ChestRoomKeys";
    static constexpr const char* RewardedPlacement = "ChestRoomMoreKeys";

    Engine::Ref<ChestRoomUI> chestRoomUI;
    std::shared_ptr<ChestRoomState> currentState;
    std::int32_t nbKeys = 3;
    bool canHaveMoreChancesWithRewarded = true;
    bool displayMoneyAmount = true;
    std::shared_ptr<Preview3D::CameraSettings> defaultCameraSettings =
        std::make_shared<Preview3D::CameraSettings>();
    ChestRoomItemEvent OnChestOpen;
    Engine::UiEvent<> OnChestRoomOpen;
    Engine::UiEvent<> OnChestRoomClose;
    Engine::UiEvent<> OnChestRoomRewardedWatched;
    Engine::UiEvent<> OnChestRoomAllKeysUsed;
    Engine::UiEvent<> OnChestRoomAllChestsUnlocked;
    std::optional<Engine::Sprite> coinImg;
    std::vector<std::int32_t> coinAmounts;
    // Authoring only.
    std::shared_ptr<ChestRoomColorPaletteScriptable> colorPalette;

    // The registered instance without making one (null before the controller was created).
    static ChestRoomController* Current() { return _instance.Get(); }

    // Finds the screen, hides it, and loads the collected keys.
    Services::ServiceStatus Init() override;
    void ResetService() override {}
    void OnCreate() override;

    // Starts a visit with these contents; the first is the best reward.
    virtual void Show(Items items);
    // The best item and coin chests from the amounts (the controller's own when none are given).
    virtual void Show(ItemPtr bestItem, const std::vector<std::int32_t>& amounts);
    virtual void Show(const std::vector<Shop::ShopItem*>& items);
    virtual void Show(Shop::ShopItem* bestItem, const std::vector<std::int32_t>& amounts);
    virtual void Close();
    virtual void UpdateUI();
    // A rewarded ad for a fresh set of keys in this visit.
    virtual void WatchRewardedForKeys();
    virtual void SetMoney(int money);

    // The collected keys. A key operation before Init loads the stored count first.
    void AddKey();
    void Removekey();
    void ResetAllKeys();
    std::int32_t GetNbKeys();
    bool HasAllKeys();

    // The best item first (taking the largest amount's place), then one coin chest per amount
    // left, largest first, with ids "money_" + index in the ascending order of the amounts.
    Items GenerateItemsList(ItemPtr bestItem, const std::vector<std::int32_t>& amounts) const;
    void SetChestRoomUI();
    void DebugDestroyItems();
    Preview3D::Renderer3DController* renderer3D();

    // The visit's shared handle of a content (a non-owning one when it is not in the visit).
    ItemPtr FindContent(const ChestRoomItem* item) const;

    // Services of the registry the chest room reports to or asks, each null when absent or not
    // initialised (the store with an error line).
    static DataCacheNS::DataCacheLocal* Store();
    static Ports::IAnalyticsHub* Analytics();
    static Game::Ports::IAdsService* Ads();
    // An analytics event to every provider; nothing without the hub.
    static void SendEvent(std::string_view name, const Ports::IAnalyticsHub::ParamDict& parameters);

    static void RegisterType(Engine::TypeRegistry& registry);

protected:
    static void SortLargestFirst(std::vector<std::int32_t>& amounts);

private:
    void LoadKeys();
    void StoreKeys();

    std::int32_t currentNbKeys = 0;
    bool _keysLoaded = false;
    Engine::Ref<Preview3D::Renderer3DController> _renderer3D;
};

}  // namespace Zarvex::ChestRoom
