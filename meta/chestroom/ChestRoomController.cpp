/*
 * Runs chest room visits and keeps the player's key count. A Show call turns items or coin amounts
 * into a list of contents, wraps it in a fresh ChestRoomState and opens the screen; the other
 * overloads end in the one that takes Items. The key count is loaded from the local store when
 * first needed and written back on each change. Screen, store, ads and analytics are tested before
 * use, so a lacking one only drops its own part.
 */
#include "meta/chestroom/ChestRoomController.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <string>
#include <utility>

#include "engine/anim/Animator.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/ui/Text.h"
#include "foundation/services/ServicesManager.h"
#include "foundation/shell/ShellLog.h"
#include "foundation/tasks/TasksExtensions.h"
#include "game/ports/IAdsService.h"
#include "meta/chestroom/ChestRoomColorPaletteScriptable.h"
#include "meta/chestroom/ChestRoomItem.h"
#include "meta/chestroom/ChestRoomState.h"
#include "meta/chestroom/ChestRoomUI.h"
#include "meta/preview3d/Renderer3DController.h"
#include "meta/shop/ShopItem.h"
#include "playerdata/ports/ServicePort.h"
#include "playerdata/store/DataCacheLocal.h"

namespace Zarvex::ChestRoom {

namespace {
constexpr const char* NoAmounts =
    "No coin amounts found. Please set default coin amounts in ChestRoomController or pass a List<int> as "
    "parameter.";
constexpr const char* NoItems =
    "Items List and coinAmounts are both null or empty. Please set default coin amounts in "
    "ChestRoomController "
    "or pass a List<ChestRoomItem> as parameter.";

template <class Port>
Port* PortService() {
    // The name is looked up first, so Get is asked only for a port the registry holds; otherwise
    // the caller gets null and has to test for it.
    auto* registry = Services::ServicesManager::Instance();
    if (!registry || !registry->Registry().Find(Port::ServiceTypeName)) return nullptr;
    return Ports::ServicePort::Get<Port>(*registry);
}
}  // namespace

DataCacheNS::DataCacheLocal* ChestRoomController::Store() {
    auto* registry = Services::ServicesManager::Instance();
    auto* store = registry ? registry->GetService<DataCacheNS::DataCacheLocal>(true) : nullptr;
    if (!store) Engine::Debug::LogError("[ChestRoomController] No local store: the keys are not kept.");
    return store;
}

Ports::IAnalyticsHub* ChestRoomController::Analytics() {
    return PortService<Ports::IAnalyticsHub>();
}

Game::Ports::IAdsService* ChestRoomController::Ads() {
    return PortService<Game::Ports::IAdsService>();
}

void ChestRoomController::SendEvent(std::string_view name,
                                    const Ports::IAnalyticsHub::ParamDict& parameters) {
    // Without an analytics hub the event is dropped silently.
    if (auto* hub = Analytics()) hub->SendEvent(name, 1.0f, &parameters);
}

void ChestRoomController::SortLargestFirst(std::vector<std::int32_t>& amounts) {
    std::sort(amounts.begin(), amounts.end(), std::greater<>());
}

Services::ServiceStatus ChestRoomController::Init() {
    SetChestRoomUI();
    SortLargestFirst(coinAmounts);
    DebugDestroyItems();
    if (!chestRoomUI) SetChestRoomUI();
    // The screen starts inactive. SUCCESS follows even when no screen or store was found.
    if (chestRoomUI) chestRoomUI->gameObject()->SetActive(false);
    LoadKeys();
    return Services::ServiceStatus::SUCCESS;
}

// Init repeats these steps, and either may run first: a screen once found is kept, and sorting
// sorted amounts changes nothing.
void ChestRoomController::OnCreate() {
    SceneSingleton::OnCreate();
    SetChestRoomUI();
    SortLargestFirst(coinAmounts);
    DebugDestroyItems();
}

void ChestRoomController::SetChestRoomUI() {
    if (chestRoomUI) return;
    for (ChestRoomUI* screen : Engine::FindObjectsOfType<ChestRoomUI>(true)) {
        // A screen about to be destroyed would soon leave a dead link, so the next one is tried.
        if (!screen || screen->IsDestroyPending()) continue;
        chestRoomUI = screen;
        screen->controller = this;
        return;
    }
}

// Part of normal start-up despite its name: it clears chests and keys already on the screen. When
// the holder has no children nothing is cleared, keys included.
void ChestRoomController::DebugDestroyItems() {
    if (!chestRoomUI || !chestRoomUI->ChestsHolder || chestRoomUI->ChestsHolder->childCount() == 0) return;
    chestRoomUI->DestroyAllChests();
    chestRoomUI->DestroyKeys();
}

// Kept after the first call; a component already on this object is preferred to adding a new one.
Preview3D::Renderer3DController* ChestRoomController::renderer3D() {
    if (_renderer3D) return _renderer3D.Get();
    _renderer3D = GetComponent<Preview3D::Renderer3DController>();
    if (!_renderer3D) _renderer3D = gameObject()->AddComponent<Preview3D::Renderer3DController>();
    return _renderer3D.Get();
}

void ChestRoomController::Show(Items items) {
    if (items.empty()) {
        if (coinAmounts.empty()) {
            Shell::ShellLog::LogError(Shell::LogSource::ChestRoom, NoItems);
            return;
        }
        // A null best item and no amounts ask for coins only, taken from coinAmounts.
        items = GenerateItemsList(nullptr, {});
    }
    // The state is replaced before Open, so the screen does not open on the last visit's contents.
    currentState = std::make_shared<ChestRoomState>(std::move(items), nbKeys, canHaveMoreChancesWithRewarded);
    if (chestRoomUI) chestRoomUI->Open();
}

void ChestRoomController::Show(ItemPtr bestItem, const std::vector<std::int32_t>& amounts) {
    if (amounts.empty() && coinAmounts.empty()) {
        Shell::ShellLog::LogError(Shell::LogSource::ChestRoom, NoAmounts);
        return;
    }
    // The test above guarantees at least one item here: the best item if given, else a coin
    // amount.
    Show(GenerateItemsList(std::move(bestItem), amounts));
}

void ChestRoomController::Show(const std::vector<Shop::ShopItem*>& items) {
    Items wrapped;
    for (Shop::ShopItem* item : items)
        wrapped.push_back(std::make_shared<ChestRoomItem>(item, Shop::ShopItemStatus::Unlocked));
    Show(std::move(wrapped));
}

void ChestRoomController::Show(Shop::ShopItem* bestItem, const std::vector<std::int32_t>& amounts) {
    Show(bestItem ? std::make_shared<ChestRoomItem>(bestItem, Shop::ShopItemStatus::Unlocked) : nullptr,
         amounts);
}

void ChestRoomController::Close() {
    if (chestRoomUI) chestRoomUI->Close();
}

void ChestRoomController::UpdateUI() {
    if (chestRoomUI) chestRoomUI->UpdateUI();
}

void ChestRoomController::WatchRewardedForKeys() {
    auto* ads = Ads();
    if (!ads) {
        Shell::ShellLog::LogError(Shell::LogSource::ChestRoom, "No ads service: no rewarded keys.");
        return;
    }
    // The reward callback may come after this controller is gone; capturing a Ref instead of this
    // lets it notice and do nothing.
    Engine::Ref<ChestRoomController> self(this);
    Tasks::TasksExtensions::HandleBackgroundException(ads->ShowRewarded(
        RewardedPlacement,
        [self] {
            if (!self) return;
            // Keys are refilled before the event, so its listeners run after the refill. With no
            // visit state the event still goes out.
            if (self->currentState) self->currentState->RefillKeys();
            self->OnChestRoomRewardedWatched.Invoke();
        },
        "", nullptr));
}

// Changes the display only; no balance is stored here.
void ChestRoomController::SetMoney(int money) {
    if (!chestRoomUI) return;
    if (chestRoomUI->moneyText) chestRoomUI->moneyText->SetText(std::to_string(money));
    if (chestRoomUI->animator) chestRoomUI->animator->SetTrigger("currencyBounce");
}

void ChestRoomController::LoadKeys() {
    auto* store = Store();
    currentNbKeys = store ? store->GetInt(KeysKey, 0) : 0;
    // Without a store the count is 0 and stays marked as not loaded, so the next key call tries
    // the store again.
    _keysLoaded = store != nullptr;
}

void ChestRoomController::StoreKeys() {
    if (auto* store = Store()) store->SetInt(KeysKey, currentNbKeys);
}

void ChestRoomController::AddKey() {
    // Loading first keeps the saved count from being overwritten: with 2 saved, a first AddKey
    // reads 2 and stores 3, not 1. The count may pass nbKeys and stops at the largest 32-bit
    // value.
    if (!_keysLoaded) LoadKeys();
    if (currentNbKeys < std::numeric_limits<std::int32_t>::max()) ++currentNbKeys;
    StoreKeys();
}

void ChestRoomController::Removekey() {
    if (!_keysLoaded) LoadKeys();
    currentNbKeys = std::max(currentNbKeys - 1, 0);
    StoreKeys();
}

void ChestRoomController::ResetAllKeys() {
    // A count about to be overwritten needs no load, and the flag keeps the next read from
    // fetching it.
    _keysLoaded = true;
    currentNbKeys = 0;
    StoreKeys();
}

std::int32_t ChestRoomController::GetNbKeys() {
    if (!_keysLoaded) LoadKeys();
    return currentNbKeys;
}

bool ChestRoomController::HasAllKeys() {
    // At least, not exactly: with nbKeys at 3, a count of 4 also passes.
    return GetNbKeys() >= nbKeys;
}

// Lists coins largest first, from coinAmounts if no amounts are given; a best item goes in front
// and takes the place of the largest amount. For 50, 200, 100 and a best item the result is the
// best item, money_1 with 100 and money_0 with 50: the number is the amount's rank from the
// smallest.
ChestRoomController::Items ChestRoomController::GenerateItemsList(
    ItemPtr bestItem, const std::vector<std::int32_t>& amounts) const {
    std::vector<std::int32_t> sorted = amounts.empty() ? coinAmounts : amounts;
    std::sort(sorted.begin(), sorted.end());
    Items items;
    if (bestItem) {
        items.push_back(std::move(bestItem));
        if (!sorted.empty()) sorted.pop_back();
    }
    // Testing before the decrement ends the loop at once on an empty list, where an unsigned i >=
    // 0 would always hold.
    for (std::size_t i = sorted.size(); i-- > 0;)
        items.push_back(std::make_shared<ChestRoomItem>("money_" + std::to_string(i), coinImg,
                                                        static_cast<int>(sorted[i])));
    return items;
}

ChestRoomController::ItemPtr ChestRoomController::FindContent(const ChestRoomItem* item) const {
    if (currentState)
        for (const auto& content : currentState->currentItems)
            if (content.get() == item) return content;
    // An item outside the current visit comes back as a pointer that owns nothing: it does not
    // keep the item alive and must not outlast it.
    return ItemPtr(ItemPtr(), const_cast<ChestRoomItem*>(item));
}

void ChestRoomController::RegisterType(Engine::TypeRegistry& registry) {
    if (registry.Of<ChestRoomController>()) return;
    // The camera settings and the palette are registered along with the controller, whose fields
    // refer to them.
    Preview3D::CameraSettings::RegisterType(registry);
    ChestRoomColorPaletteScriptable::RegisterType(registry);
    using C = ChestRoomController;
    registry.Class<C>("Zarvex.ChestRoom.ChestRoomController")
        .Component()
        .Field("chestRoomUI", &C::chestRoomUI)
        .Field("nbKeys", &C::nbKeys)
        .Field("canHaveMoreChancesWithRewarded", &C::canHaveMoreChancesWithRewarded)
        .Field("displayMoneyAmount", &C::displayMoneyAmount)
        .Field("defaultCameraSettings", &C::defaultCameraSettings)
        .Field("OnChestOpen", &C::OnChestOpen)
        .Field("OnChestRoomOpen", &C::OnChestRoomOpen)
        .Field("OnChestRoomClose", &C::OnChestRoomClose)
        .Field("OnChestRoomRewardedWatched", &C::OnChestRoomRewardedWatched)
        .Field("OnChestRoomAllKeysUsed", &C::OnChestRoomAllKeysUsed)
        .Field("OnChestRoomAllChestsUnlocked", &C::OnChestRoomAllChestsUnlocked)
        .Field("coinImg", &C::coinImg)
        .Field("coinAmounts", &C::coinAmounts)
        .Field("colorPalette", &C::colorPalette)
        .Method("Close", static_cast<void (C::*)()>(&C::Close))
        .Method("WatchRewardedForKeys", &C::WatchRewardedForKeys)
        .AddableComponent();
}

}  // namespace Zarvex::ChestRoom
