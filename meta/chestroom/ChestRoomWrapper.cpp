/*
 * Runs a chest room visit from key count to payout. WinKey mirrors the controller's keys and sets
 * the unlocked flag; OpenChestRoom clears the previous visit, picks the items on offer, hands them
 * to the controller and starts the skin preview. ChestOpened then pays out a chest's reward and
 * remembers a best one, which ChestRoomClosed reads to choose between the shop and closing the
 * cameras. The visit count selects the configuration, so it is raised only once the configuration
 * has been used.
 */
#include "meta/chestroom/ChestRoomWrapper.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Button.h"
#include "foundation/extensions/ListExtension.h"
#include "foundation/shell/ShellLog.h"
#include "foundation/tasks/TasksExtensions.h"
#include "game/ab/MyABTestController.h"
#include "game/camera/CameraController.h"
#include "game/coins/CoinsController.h"
#include "game/common/StaticWaitForSeconds.h"
#include "game/flow/GameController.h"
#include "game/ports/IAdsService.h"
#include "game/skins/SkinReferences.h"
#include "meta/chestroom/SubChestRoomController.h"
#include "meta/chestroom/SubChestRoomItem.h"
#include "meta/shop/ShopItemUI.h"
#include "meta/shop/SubShopController.h"
#include "playerdata/store/DataCacheLocal.h"

namespace Zarvex::ChestRoom {

namespace {
bool IsCategory(const Shop::ShopItem& item, const char* category) {
    return item.categoryName == category;
}

// Gives null on an empty pool, which lets OpenChestRoom chain its fallbacks as plain conditions.
template <class T>
T* RandomOf(const std::vector<T*>& pool) {
    return pool.empty() ? nullptr : Extensions::ListExtension::RandomElement(pool);
}

// The animator of the skin model the item's shop cell shows; none before the cell drew it.
Engine::Animator* CellAnimator(const Shop::ShopItem& item) {
    return item.shopItemUi ? item.shopItemUi->GetFirstAnimator() : nullptr;
}

Game::SkinReferences* SkinOf(Engine::Animator* animator) {
    return animator ? animator->gameObject()->GetComponentInChildren<Game::SkinReferences>(true) : nullptr;
}
}  // namespace

// The parameter name is hashed on the first call and the id reused afterwards.
int ChestRoomWrapper::PreviewTrail() {
    static const int id = Engine::Animator::StringToHash("PreviewTrail");
    return id;
}

// Restores the stored visit count, 0 when none was saved, and for players in the new chest room
// test replaces the default configurations. An empty new list leaves the visits without
// configuration, hence without weights or a preferred item.
void ChestRoomWrapper::Start() {
    if (auto* store = ChestRoomController::Store()) _nbChestRoomOpened = store->GetInt(NB_OPENED_KEY, 0);
    if (auto* ab = Game::MyABTestController::Instance(); ab && ab->NewChestRoom())
        _instancesConfig = _instancesNewConfig;
}

void ChestRoomWrapper::WinKey() {
    auto* controller = SubChestRoomController::Instance();
    if (!controller) return;
    controller->AddKey();
    // The count is read back from the controller rather than raised here, so the two cannot drift
    // apart. Once set, the unlocked flag stays until Reset, even if the count later falls.
    _keysCount = controller->GetNbKeys();
    if (_keysCount >= _keysToOpen) _chestRoomUnlocked = true;
}

void ChestRoomWrapper::OpenWithRewarded() {
    auto* ads = ChestRoomController::Ads();
    if (!ads) {
        Shell::ShellLog::LogError(Shell::LogSource::ChestRoom, "No ads service: no rewarded chest room.");
        return;
    }
    // The ad can outlast this component: the callback holds a Ref and tests it before starting the
    // visit, where a raw pointer could dangle.
    Engine::Ref<ChestRoomWrapper> self(this);
    Tasks::TasksExtensions::HandleBackgroundException(ads->ShowRewarded(
        RewardedPlacement,
        [self] {
            if (self) self->OpenChestRoom();
        },
        "", nullptr));
}

// Forgets the last visit's reward and skin and gives up the keys. OpenChestRoom calls it before
// picking items, because the pick fills _currentSkinAnimator again.
void ChestRoomWrapper::Reset() {
    _chestRoomBestReward = nullptr;
    _currentSkinAnimator = nullptr;
    _chestRoomUnlocked = false;
    _keysCount = 0;
    if (auto* controller = SubChestRoomController::Instance()) controller->ResetAllKeys();
}

// Clamps the visit count to the list: with three configurations, counts 0, 1 and 2 give their own
// entry and count 5 gives index 2. The pointer refers into _instancesConfig, so it must not be
// kept across a change of that vector.
const ChestRoomConfig* ChestRoomWrapper::GetCurrentConfig() const {
    if (_instancesConfig.empty()) return nullptr;
    const auto last = static_cast<std::int32_t>(_instancesConfig.size()) - 1;
    return &_instancesConfig[static_cast<std::size_t>(std::clamp(_nbChestRoomOpened, 0, last))];
}

// Nothing changes without a controller: neither keys nor the visit count are spent. Otherwise the
// order matters: reset, read the configuration, set the weights, pick, show, then count the visit.
void ChestRoomWrapper::OpenChestRoom() {
    auto* controller = SubChestRoomController::Instance();
    if (!controller) return;
    if (_buttonGetMyLoot) _buttonGetMyLoot->SetInteractable(false);
    Engine::RenderSettings::fog = false;
    Reset();
    const ChestRoomConfig* config = GetCurrentConfig();
    // Must be set before Show, which reads the weights to decide on the weighted mode. No
    // configuration clears those left by an earlier visit.
    controller->weightsByKeySet =
        config ? std::optional<std::vector<std::int32_t>>(config->weightedRandomValues) : std::nullopt;
    if (auto* game = Game::GameController::Instance()) game->OpenChestroom();

    auto* shop = Shop::SubShopController::Instance();
    // Candidates are locked items of the default town. A trail lands in both trails and
    // accessories, so it can be the main prize or the extra beside a skin.
    std::vector<Shop::SubShopItem*> skins, trails, accessories;
    if (shop)
        for (Shop::SubShopItem* item : shop->GetAllSubShopItem()) {
            if (!item || item->IsUnlocked() || item->TownType != Game::TownType::Default) continue;
            if (IsCategory(*item, CATEGORY_SKIN)) skins.push_back(item);
            if (IsCategory(*item, CATEGORY_TRAILS)) trails.push_back(item);
            if (IsCategory(*item, CATEGORY_TAGS) || IsCategory(*item, CATEGORY_TRAILS))
                accessories.push_back(item);
        }

    // The shop's own item stands for the configuration's asset.
    Shop::SubShopItem* configured =
        config && config->bestItem && shop ? shop->GetSubShopItem(config->bestItem->id) : nullptr;
    // The configured item wins while it is still locked; otherwise a random skin, then a trail,
    // then an accessory. Only a skin brings a second item. When everything is owned the list stays
    // empty and the visit holds coins alone.
    std::vector<Shop::SubShopItem*> picked;
    if (configured && !configured->IsUnlocked()) {
        picked.push_back(configured);
        if (IsCategory(*configured, CATEGORY_SKIN)) {
            _currentSkinAnimator = CellAnimator(*configured);
            if (auto* accessory = RandomOf(accessories)) picked.push_back(accessory);
        }
    } else if (auto* skin = RandomOf(skins)) {
        picked.push_back(skin);
        _currentSkinAnimator = CellAnimator(*skin);
        if (auto* accessory = RandomOf(accessories)) picked.push_back(accessory);
    } else if (auto* trail = RandomOf(trails)) {
        picked.push_back(trail);
    } else if (auto* accessory = RandomOf(accessories)) {
        picked.push_back(accessory);
    }
    ChestRoomController::Items contents;
    for (Shop::SubShopItem* item : picked)
        contents.push_back(std::make_shared<SubChestRoomItem>(item, Shop::ShopItemStatus::Unlocked));
    controller->Show(std::move(contents));
    StartRoutine(PreviewSkin());

    // Raised after GetCurrentConfig has used it, so the first visit reads entry 0, and saved at
    // once so that a restart goes on with the next entry.
    ++_nbChestRoomOpened;
    if (auto* store = ChestRoomController::Store()) store->SetInt(NB_OPENED_KEY, _nbChestRoomOpened);
}

// Runs beside the visit. The animator is tested after the wait, since it may be unset or gone by
// then.
Engine::Routine ChestRoomWrapper::PreviewSkin() {
    co_await Game::StaticWaitForSeconds::wfs0_15;
    if (!_currentSkinAnimator) co_return;
    // Unscaled time keeps the preview moving even if the game's time scale is zero;
    // ChestRoomClosed restores the normal mode.
    _currentSkinAnimator->updateMode = Engine::Animator::UpdateMode::UnscaledTime;
    _currentSkinAnimator->SetTrigger(PreviewTrail());
    if (auto* skin = SkinOf(_currentSkinAnimator.Get())) skin->TempChestRoom(false);
}

// A reward linked to a shop item unlocks it and pays no coins, whether or not it is the best one.
// Without a link, only a reward that is not unique adds its numberOfUnits to the wallet.
void ChestRoomWrapper::ChestOpened(std::shared_ptr<ChestRoomItem> reward) {
    if (!reward) return;
    if (reward->linkedShopItem) {
        if (auto* shop = Shop::SubShopController::Instance()) shop->UnlockItem(reward->linkedShopItem, true);
        // Kept for ChestRoomClosed; if a visit yields several best rewards, the last one opened is
        // the one the shop shows.
        if (reward->isBestReward) _chestRoomBestReward = reward;
        return;
    }
    if (!reward->isUnique)
        if (auto* coins = Game::CoinsController::Instance()) coins->AddCoins(reward->numberOfUnits);
}

// Undoes what OpenChestRoom and PreviewSkin changed: fog, the animator's update mode and the
// TempChestRoom flag. Rebind puts the model back in its default pose. An unlocked item that was
// not a best reward does not lead to the shop.
void ChestRoomWrapper::ChestRoomClosed() {
    Engine::RenderSettings::fog = true;
    if (auto* game = Game::GameController::Instance()) game->SetPopupShown(true);
    if (_currentSkinAnimator) {
        _currentSkinAnimator->updateMode = Engine::Animator::UpdateMode::Normal;
        _currentSkinAnimator->Rebind();
        if (auto* skin = SkinOf(_currentSkinAnimator.Get())) skin->TempChestRoom(true);
    }
    Shop::ShopItem* won = _chestRoomBestReward ? _chestRoomBestReward->linkedShopItem : nullptr;
    if (!won) {
        if (auto* camera = Game::CameraController::Instance()) camera->CloseAllCamera();
        return;
    }
    // The shop opens on the item (its category, its page, its cell scrolled into view); then the item
    // is selected.
    if (auto* shop = Shop::SubShopController::Instance()) shop->OpenShopOnItem(won);
    won->Select();
}

// A repeated call returns early. The configuration type is registered first because two of the
// fields are lists of it.
void ChestRoomWrapper::RegisterType(Engine::TypeRegistry& registry) {
    if (registry.Of<ChestRoomWrapper>()) return;
    ChestRoomConfig::RegisterType(registry);
    using W = ChestRoomWrapper;
    constexpr auto Private = Engine::MemberFlags::NonPublic | Engine::MemberFlags::Serialized;
    registry.Class<W>("ChestRoomWrapper")
        .Component()
        .Field("_currentSkinAnimator", &W::_currentSkinAnimator, Private)
        .Field("_buttonGetMyLoot", &W::_buttonGetMyLoot, Private)
        .Field("_keysToOpen", &W::_keysToOpen, Private)
        .Field("_instancesConfig", &W::_instancesConfig, Private)
        .Field("_instancesNewConfig", &W::_instancesNewConfig, Private)
        .Method("OpenWithRewarded", &W::OpenWithRewarded)
        .Method("OpenChestRoom", &W::OpenChestRoom)
        .Method("ChestOpened", &W::ChestOpened)
        .Method("ChestRoomClosed", &W::ChestRoomClosed)
        .AddableComponent();
}

}  // namespace Zarvex::ChestRoom
