/*
 * Runs the chest room screen from opening to teardown. Open shows the object and has UpdateUI
 * build the keys, the row of chests and the best reward from the controller's current visit;
 * during the visit ChestRoomState calls back to refresh the keys and play the key animations.
 * Close reports the visit and starts the closing animation, while DeactivateSceneObject clears the
 * row and hides the object. The controller and the screen hold references to each other, linked on
 * first use.
 */
#include "meta/chestroom/ChestRoomUI.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/Template.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "foundation/extensions/ListExtension.h"
#include "foundation/utils/ComponentExtensions.h"
#include "game/ports/IMenuEvents.h"
#include "meta/chestroom/ChestRoomController.h"
#include "meta/chestroom/ChestRoomItem.h"
#include "meta/chestroom/ChestRoomItemUI.h"
#include "meta/chestroom/ChestRoomState.h"

namespace Zarvex::ChestRoom {

namespace {
constexpr const char* MenuName = "ChestRoom";

// A snapshot, because callers detach or destroy the children while walking them, which would shift
// the indexes of a live loop.
std::vector<Engine::Transform*> ChildrenOf(Engine::Transform* parent) {
    std::vector<Engine::Transform*> children;
    if (!parent) return children;
    for (int i = 0; i < parent->childCount(); ++i)
        if (auto* child = parent->GetChild(i)) children.push_back(child);
    return children;
}
}  // namespace

ChestRoomController* ChestRoomUI::Controller() {
    if (!controller) SetChestRoomController();
    return controller.Get();
}

// Links both ways: the visit's state reaches this screen only through the controller's
// chestRoomUI.
void ChestRoomUI::SetChestRoomController() {
    if (controller) return;
    controller = ChestRoomController::Instance();
    if (controller) controller->chestRoomUI = this;
}

void ChestRoomUI::Open() {
    // Activated first, so that the animator and the routine started by UpdateUI run on an active
    // object.
    gameObject()->SetActive(true);
    if (animator) animator->SetTrigger("Open");
    if (auto* owner = Controller()) owner->OnChestRoomOpen.Invoke();
    // Both feed the closing analytics, so they start afresh with each opening.
    bestRewardDiscovered = false;
    nbChestsOpened = 0;
    UpdateUI();
    // Has to follow UpdateUI, which creates the key toggles that this call switches on or off.
    UpdateKeysCountUI();
    if (auto* menus = Game::Ports::IMenuEvents::Instance()) menus->OpenMenu(MenuName);
}

void ChestRoomUI::UpdateUI() {
    auto* owner = Controller();
    if (!owner) return;
    if (MoneyDisplayHolder) MoneyDisplayHolder->SetActive(owner->displayMoneyAmount);
    if (!owner->currentState || owner->currentState->currentItems.empty()) return;
    auto& items = owner->currentState->currentItems;
    // Taken before CreateAllChests shuffles this same vector in place; after that the front may be
    // any content.
    std::shared_ptr<ChestRoomItem> best = items.front();
    if (best) best->SetBestReward(true);
    CreateKeys(owner->nbKeys);
    CreateAllChests(items);
    if (bestRewardUI) {
        // Assigned only after CreateAllChests, whose cleanup stops the best reward's old render
        // and needs the old item for that.
        bestRewardUI->item = best;
        bestRewardUI->UpdateUI();
    }
    if (openXChestsText) {
        std::string text = openXChestsText->text();
        const std::string number = std::to_string(owner->nbKeys);
        if (text.find("{0}") != std::string::npos) {
            // Replaces every "{0}", going on after the inserted number: with 3 keys, "Open {0}
            // chests" becomes "Open 3 chests". A text without the placeholder is left alone.
            for (auto at = text.find("{0}"); at != std::string::npos;
                 at = text.find("{0}", at + number.size()))
                text.replace(at, 3, number);
            openXChestsText->SetText(text);
        }
    }
}

void ChestRoomUI::CreateKeys(std::int32_t nbKeys) {
    DestroyKeys();
    if (!keyUITemplate || !KeysHolder) return;
    for (std::int32_t i = 0; i < nbKeys; ++i) Engine::Instantiate(*keyUITemplate, KeysHolder.Get());
}

// Each key is detached before it is destroyed, so the holder is empty at once and
// UpdateKeysCountUI does not count old keys among the new ones.
void ChestRoomUI::DestroyKeys() {
    auto children = ChildrenOf(KeysHolder.Get());
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        Engine::GameObject* child = (*it)->gameObject();
        (*it)->SetParent(nullptr);
        Engine::Object::Destroy(child);
    }
}

void ChestRoomUI::CreateAllChests(std::vector<std::shared_ptr<ChestRoomItem>>& items) {
    DestroyAllChests();
    // Shuffles the visit's own list, so the best reward lands in a random chest and not in the
    // first.
    Extensions::ListExtension::Shuffle(items);
    for (const auto& item : items) CreateChestForItem(item);
    StartRoutine(StartDelayedChestAnimations());
}

// Renders are stopped while the views still exist and hold their items; only then is the list
// cleared and are the objects destroyed.
void ChestRoomUI::DestroyAllChests() {
    if (bestRewardUI) bestRewardUI->StopRendering();
    for (auto& chest : chests)
        if (chest) chest->StopRendering();
    chests.clear();
    for (Engine::Transform* child : ChildrenOf(ChestsHolder.Get()))
        Utils::ComponentExtensions::ForceDestroy(this, child->gameObject());
}

void ChestRoomUI::CreateChestForItem(const std::shared_ptr<ChestRoomItem>& item) {
    if (!chestUITemplate || !ChestsHolder) return;
    Engine::GameObject* copy = Engine::Instantiate(*chestUITemplate, ChestsHolder.Get());
    ChestRoomItemUI* chest = copy ? copy->GetComponent<ChestRoomItemUI>() : nullptr;
    // A template without a chest view adds nothing to chests, so it does not count in the "all
    // chests opened" figure.
    if (!chest) return;
    // The content comes before UpdateUI, which draws nothing without one.
    chest->SetItem(item);
    chest->SetChestRoomUI(this);
    chest->UpdateUI();
    chests.emplace_back(chest);
}

Engine::Routine ChestRoomUI::StartDelayedChestAnimations() {
    // The routine walks its own copy, because DestroyAllChests may clear chests while it waits
    // between two steps.
    auto order = chests;
    Extensions::ListExtension::Shuffle(order);
    chests = order;
    for (auto& chest : order) {
        // A chest destroyed during the wait is skipped.
        if (chest) chest->StartAnimation();
        co_await Engine::WaitForSecondsRealtime{ChestAnimationStep};
    }
}

void ChestRoomUI::UpdateKeysCountUI() {
    auto* owner = Controller();
    if (!owner || !owner->currentState) return;
    const std::int32_t count = owner->currentState->remainingKeys;
    // Counts down, so the first toggles go off first. With a set of 3 and 2 keys left, the toggles
    // compare with 3, 2 and 1 and show off, on, on.
    std::int32_t i = owner->nbKeys;
    for (Engine::Transform* child : ChildrenOf(KeysHolder.Get())) {
        // Children beyond the size of the set are removed.
        if (i <= 0) Engine::Object::Destroy(child->gameObject());
        if (auto* toggle = child->gameObject()->GetComponent<Engine::Toggle>()) {
            toggle->SetIsOn(count >= i);
            --i;
        }
    }
}

// The offer of more keys and its refusal appear together; the plain close button takes their place
// when there is no offer.
void ChestRoomUI::AnimateNoMoreKeysUI(bool showRewardedButton) {
    if (rewardedButton) rewardedButton->SetActive(showRewardedButton);
    if (noThanksButton) noThanksButton->SetActive(showRewardedButton);
    if (closeButton) closeButton->SetActive(!showRewardedButton);
    if (animator) animator->SetTrigger("NoKeys");
}

void ChestRoomUI::AnimateEarnedKeysUI() {
    if (closeButton) closeButton->SetActive(false);
    if (rewardedButton) rewardedButton->SetActive(true);
    if (noThanksButton) noThanksButton->SetActive(true);
    if (animator) animator->SetTrigger("NewKeys");
}

void ChestRoomUI::WatchRewarded() {
    if (auto* owner = Controller()) owner->WatchRewardedForKeys();
}

// Called by the chest view when the opened content is the best reward; the flag is reported on
// closing.
void ChestRoomUI::BestRewardDiscovered() {
    bestRewardDiscovered = true;
    if (animator) animator->SetTrigger("showCheckmark");
}

// Must run before the chests are destroyed, as it compares with the size of the row: 3 opened out
// of 9 reports false.
void ChestRoomUI::SendCloseMenuAnalytics() {
    ChestRoomController::SendEvent(
        "chest room close",
        {{"chests opened", nbChestsOpened},
         {"all chests opened", nbChestsOpened >= static_cast<std::int32_t>(chests.size())},
         {"best item unlocked", bestRewardDiscovered}});
}

// The object stays active so that the closing animation can play; the chests and keys remain until
// DeactivateSceneObject.
void ChestRoomUI::Close() {
    SendCloseMenuAnalytics();
    if (animator) animator->SetTrigger("Close");
    if (auto* owner = Controller()) owner->OnChestRoomClose.Invoke();
}

void ChestRoomUI::DeactivateSceneObject() {
    // Chests go first, which also stops the best reward's render, and the object is hidden last.
    DestroyAllChests();
    DestroyKeys();
    gameObject()->SetActive(false);
}

// Registers the type once. DeactivateSceneObject is registered by name, so it can be called as a
// named operation, and its string has to match the name used there.
void ChestRoomUI::RegisterType(Engine::TypeRegistry& registry) {
    if (registry.Of<ChestRoomUI>()) return;
    using U = ChestRoomUI;
    registry.Class<U>("ChestRoomUI")
        .Component()
        .Field("controller", &U::controller)
        .Field("animator", &U::animator)
        .Field("MoneyDisplayHolder", &U::MoneyDisplayHolder)
        .Field("moneyText", &U::moneyText)
        .Field("ChestsHolder", &U::ChestsHolder)
        .Field("openXChestsText", &U::openXChestsText)
        .Field("bestRewardUI", &U::bestRewardUI)
        .Field("KeysHolder", &U::KeysHolder)
        .Field("rewardedButton", &U::rewardedButton)
        .Field("closeButton", &U::closeButton)
        .Field("noThanksButton", &U::noThanksButton)
        .Field("adjustGrid", &U::adjustGrid)
        .Field("chestUITemplate", &U::chestUITemplate)
        .Field("keyUITemplate", &U::keyUITemplate)
        .Method("DeactivateSceneObject", &U::DeactivateSceneObject)
        .AddableComponent();
}

}  // namespace Zarvex::ChestRoom
