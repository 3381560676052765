/*
 * Narrows the random unlock to locked items of one town type in the shop's active category, and
 * wraps the inherited roulette so that the interface takes no input while it runs. Both candidate
 * lists come from one filter, which differs only in a page test passed to it. The shop is looked
 * up on each call, and without a shop or an active category the lists are empty.
 */
#include "meta/shop/SubUnlockRandomItemButton.h"

#include "engine/reflection/TypeBuilder.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PagedScrollView.h"
#include "meta/shop/ShopItemUI.h"
#include "meta/shop/SubShopController.h"

namespace Zarvex::Shop {

namespace {

// Switches the interface's input off for its lifetime, if it was on.
class InputOff {
public:
    // Remembers the event system only if this object switched it off. A second guard created
    // meanwhile finds input already off, stores nothing and so can't switch it back on early.
    InputOff() {
        Engine::EventSystem* events = Engine::EventSystem::current();
        if (events && events->enabled()) {
            _events = events;
            events->SetEnabled(false);
        }
    }
    ~InputOff() {
        if (Engine::EventSystem* events = _events.Get()) events->SetEnabled(true);
    }
    InputOff(const InputOff&) = delete;
    InputOff& operator=(const InputOff&) = delete;

private:
    Engine::Ref<Engine::EventSystem> _events;
};

SubShopController* Shop() {
    return dynamic_cast<SubShopController*>(ShopController::Existing());
}

// Items without a cell are left out, because the roulette highlights and unlocks through cells.
// onPage is the caller's extra condition, tested before the lock state.
template <class Pred>
UnlockRandomItemButton::Cells LockedCellsOfActiveCategory(Game::TownType type, Pred onPage) {
    UnlockRandomItemButton::Cells cells;
    SubShopController* shop = Shop();
    const ShopCategory* active = shop ? shop->GetActiveCategory() : nullptr;
    if (!active) return cells;
    for (SubShopItem* item : shop->GetAllSubShopItem())
        if (item->categoryName == active->name && item->TownType == type && onPage(*item) &&
            !item->IsUnlocked() && item->shopItemUi)
            cells.push_back(item->shopItemUi);
    return cells;
}

}  // namespace

Engine::Routine SubUnlockRandomItemButton::UnlockRandomAnimation(Cells items,
                                                                 std::function<void()> onFinished) {
    {
        // Lives in the coroutine frame, so its destructor runs when this block ends or when the
        // suspended routine is destroyed.
        InputOff input;
        if (ShopController* shop = ShopController::Existing())
            if (const ShopCategory* active = shop->GetActiveCategory())
                shop->ShowCategory(std::string_view(active->name));
        // The base gets no callback: it would call it while input is still off. onFinished is held
        // back until the block has closed and the guard is gone.
        co_await UnlockRandomItemButton::UnlockRandomAnimation(std::move(items), nullptr);
    }
    if (onFinished) onFinished();
}

UnlockRandomItemButton::Cells SubUnlockRandomItemButton::GetUnlockableItems(Game::TownType type) {
    return LockedCellsOfActiveCategory(type, [](const SubShopItem&) { return true; });
}

UnlockRandomItemButton::Cells SubUnlockRandomItemButton::GetPageUnlockableItems(Game::TownType type) {
    SubShopController* shop = Shop();
    const Engine::PagedScrollView* scroll = shop ? shop->GetCurrentScrollView() : nullptr;
    // Without a scroll view the first page, 0, is assumed.
    const int page = scroll ? scroll->CurrentPage() : 0;
    return LockedCellsOfActiveCategory(type,
                                       [page](const SubShopItem& item) { return item.pageIndex == page; });
}

void SubUnlockRandomItemButton::RegisterType(Engine::TypeRegistry& registry) {
    if (registry.Of<SubUnlockRandomItemButton>()) return;
    UnlockRandomItemButton::RegisterType(registry);
    auto type = registry.Class<SubUnlockRandomItemButton>("SubUnlockRandomItemButton")
                    .Base<UnlockRandomItemButton>()
                    .Component();
    type.AddableComponent();
}

}  // namespace Zarvex::Shop
