/*
 * Runs the random unlock from click to result. Onclick gathers the candidates, disables the button
 * and starts the roulette, which moves a highlight from cell to cell, unlocks one and refreshes
 * the button. Candidate selection, button state and the random draw are virtual, so derived
 * buttons change who may be drawn or when a click counts while sharing the roulette. Cells are
 * held as references and resolved again after each wait.
 */
#include "meta/shop/UnlockRandomItemButton.h"

#include "engine/reflection/TypeBuilder.h"
#include "engine/ui/Button.h"
#include "engine/ui/PagedScrollView.h"
#include "foundation/extensions/ListExtension.h"
#include "meta/shop/ShopController.h"
#include "meta/shop/ShopItem.h"
#include "meta/shop/ShopItemUI.h"

namespace Zarvex::Shop {

namespace {

// An empty reference is skipped, which lets the first hop clear a highlight that doesn't exist
// yet.
void Indicate(const Engine::Ref<ShopItemUI>& cell, bool enable) {
    if (ShopItemUI* c = cell.Get()) c->EnableRandomAnimationIndicator(enable);
}

}  // namespace

void UnlockRandomItemButton::OnEnable() {
    // A button that is already set is kept; only an empty reference is filled from this object.
    if (!_button) _button = GetComponent<Engine::Button>();
    UpdateButtonState();
}

void UnlockRandomItemButton::SetInteractable(bool value) {
    if (Engine::Button* b = _button.Get()) b->SetInteractable(value);
}

void UnlockRandomItemButton::UpdateButtonState() {
    SetInteractable(!GetUnlockableItems().empty());
}

void UnlockRandomItemButton::Onclick() {
    Cells candidates = GetUnlockableItems();
    if (candidates.empty()) return;
    SetInteractable(false);
    StartRoutine(UnlockRandomAnimation(std::move(candidates), nullptr));
}

UnlockRandomItemButton::Cells UnlockRandomItemButton::GetUnlockableItems() {
    Cells cells;
    ShopController* shop = ShopController::Existing();
    if (!shop) return cells;
    const Engine::PagedScrollView* scroll = shop->GetCurrentScrollView();
    const int pageIndex = scroll ? scroll->CurrentPage() : 0;
    for (const auto& item : shop->items)
        if (item && item->pageIndex == pageIndex && !item->IsUnlocked() && item->shopItemUi)
            cells.push_back(item->shopItemUi);
    return cells;
}

// With cells A, B, C and last B, the draw is between A and C. If last is empty or not in the list,
// nothing is removed and all cells take part. An empty list gives an empty reference.
Engine::Ref<ShopItemUI> UnlockRandomItemButton::GetNextRandom(const Cells& list,
                                                              const Engine::Ref<ShopItemUI>& last) {
    if (list.empty()) return {};
    if (list.size() == 1) return list.front();
    Cells others = list;
    for (auto it = others.begin(); it != others.end(); ++it)
        if (*it == last) {
            others.erase(it);
            break;
        }
    Extensions::ListExtension::Shuffle(others);
    return others.front();
}

// The parameters are taken by value because the coroutine outlives the call that starts it.
Engine::Routine UnlockRandomItemButton::UnlockRandomAnimation(Cells items, std::function<void()> onFinished) {
    float wait = startDelay;
    Engine::Ref<ShopItemUI> unlocked;
    // A single candidate has nothing to hop to: it is highlighted for startDelay, then unlocked
    // and selected.
    if (items.size() == 1) {
        unlocked = items.front();
        Indicate(unlocked, true);
        if (wait <= 0.0f)
            co_await Engine::WaitForNextFrame{};
        else
            co_await Engine::WaitForSeconds{wait};
        Indicate(unlocked, false);
        if (ShopItemUI* cell = unlocked.Get()) {
            cell->UnlockItem(false);
            cell->SelectItem();
        }
    } else if (!items.empty()) {
        if (wait <= 0.0f)
            co_await Engine::WaitForNextFrame{};
        else
            co_await Engine::WaitForSeconds{wait};
        Engine::Ref<ShopItemUI> last;
        for (int step = 0; step < nbRepeat; ++step) {
            Indicate(last, false);
            last = GetNextRandom(items, last);
            Indicate(last, true);
            // The wait shrinks before it is used. With the defaults 0.4 and 0.03 the first hop
            // lasts 0.37 s, the second 0.34 s and the thirteenth about 0.01 s; hops 14 to 17 fall
            // below zero and last one frame each.
            wait -= delayChange;
            if (wait <= 0.0f)
                co_await Engine::WaitForNextFrame{};
            else
                co_await Engine::WaitForSeconds{wait};
        }
        Indicate(last, false);
        // One more draw picks the cell to unlock, and it excludes the cell highlighted last.
        unlocked = GetNextRandom(items, last);
        if (ShopItemUI* cell = unlocked.Get()) {
            cell->UnlockItem(false);
            if (autoSelectItem) cell->SelectItem();
        }
    }
    // Must follow the unlock so that the new item counts as owned. It also runs for an empty list.
    // A routine stopped midway never gets here; the next OnEnable then refreshes the button.
    UpdateButtonState();
    if (onFinished) onFinished();
}

void UnlockRandomItemButton::RegisterType(Engine::TypeRegistry& registry) {
    if (registry.Of<UnlockRandomItemButton>()) return;
    auto type = registry.Class<UnlockRandomItemButton>("Zarvex.Shop.UnlockRandomItemButton")
                    .Component()
                    .Field("_button", &UnlockRandomItemButton::_button)
                    .Field("delayChange", &UnlockRandomItemButton::delayChange)
                    .Field("startDelay", &UnlockRandomItemButton::startDelay)
                    .Field("nbRepeat", &UnlockRandomItemButton::nbRepeat)
                    .Field("autoSelectItem", &UnlockRandomItemButton::autoSelectItem)
                    .Method("Onclick", &UnlockRandomItemButton::Onclick)
                    .Method("UpdateButtonState", &UnlockRandomItemButton::UpdateButtonState);
    type.AddableComponent();
}

}  // namespace Zarvex::Shop
