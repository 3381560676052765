/*
 * Draws one shop item in its cell: texts, the holder for its status, its picture and the texture
 * of its 3D object. UpdateUI picks the look and passes it to SetUIForState, which sets the
 * picture, asks the item for a render record and schedules the 3D triggers. A newly unlocked item
 * first gets its locked triggers; AnimateUnlock then plays the unlocking ones when the view is
 * fully visible, and UpdateUI runs again after the clip. The item is held weakly, so delayed steps
 * look it up afresh. OnEnable starts this treatment and OnDisable stops the drawing.
 */
#include "meta/shop/ShopItemUI.h"

#include <map>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorContentLoader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/executor/MainThreadExecutor.h"
#include "foundation/sequences/Sequence.h"
#include "foundation/services/ServicesManager.h"
#include "foundation/shell/ShellLog.h"
#include "foundation/utils/ShellRectTransformExtensions.h"
#include "game/common/AnimatorControllerExtensions.h"
#include "meta/shop/ShopController.h"
#include "playerdata/store/DataCacheLocal.h"

namespace Zarvex::Shop {

using Shell::LogSource;
using Shell::ShellLog;
using Utils::ShellRectTransformExtensions;

namespace {

// An empty holder is skipped, so a cell need not have every holder. SetActive is called only on a
// real change, which spares the object a needless switch at each refresh.
void SetActiveIfDiffers(const Engine::Ref<Engine::GameObject>& holder, bool active) {
    if (Engine::GameObject* go = holder.Get(); go && go->activeSelf() != active) go->SetActive(active);
}

// Tells whether triggers can take effect now: the animator needs a controller and an object that
// is active together with its parents.
bool Usable(const Engine::Animator* animator) {
    return animator && animator->runtimeAnimatorController() && animator->gameObject() &&
           animator->gameObject()->activeInHierarchy();
}

// Gives null for a null component and also for one whose transform is not a RectTransform; callers
// must allow for both.
Engine::RectTransform* RectOf(const Engine::Component* component) {
    return component ? dynamic_cast<Engine::RectTransform*>(component->transform()) : nullptr;
}

// One controller object per path, so a cell refreshed again keeps its animator running.
std::shared_ptr<Engine::AnimatorController> ControllerAt(const std::string& path) {
    static std::map<std::string, std::shared_ptr<Engine::AnimatorController>> loaded;
    auto& controller = loaded[path];
    // A load that gave null leaves an empty entry, so the next call for that path tries again; a
    // loaded controller stays in the map.
    if (!controller) controller = Engine::AnimatorContentLoader::LoadController(path);
    return controller;
}

// Hands the action to the main-thread executor instead of running it here. Without an executor the
// action is lost, with a warning and no second attempt.
void RunInUpdate(Executor::MainThreadExecutor::Action action) {
    auto* registry = Services::ServicesManager::Instance();
    auto* executor = registry ? registry->GetService<Executor::MainThreadExecutor>() : nullptr;
    if (executor)
        executor->ExecuteInUpdate(std::move(action));
    else
        ShellLog::LogWarning(LogSource::Shop, "No main-thread executor: a cell's follow-up is dropped");
}

}  // namespace

// Uses the linked object while it lives, else asks the shop for linkedItemId, so a cell that has
// only an id still finds its item. The pointer does not own the item: fetch it again after any
// wait instead of keeping it.
ShopItem* ShopItemUI::item() const {
    if (auto held = _item.lock()) return held.get();
    ShopController* shop = ShopController::Existing();
    return shop && !linkedItemId.empty() ? shop->GetItem(linkedItemId) : nullptr;
}

// Changes the link only, with no redraw. The id is stored beside the weak reference so that item()
// can still find the item when that object is gone; null clears both.
void ShopItemUI::setItem(const std::shared_ptr<ShopItem>& value) {
    _item = value;
    linkedItemId = value ? value->id : std::string();
}

// Links both ways, cell to item and item to cell, before drawing. With null, UpdateUI finds no
// item and leaves the cell's last look in place.
void ShopItemUI::SetItem(const std::shared_ptr<ShopItem>& value) {
    setItem(value);
    if (value) value->shopItemUi = this;
    UpdateUI();
}

Engine::RectTransform* ShopItemUI::rectTransform() const {
    return RectOf(this);
}

// A new item counts here only if there is something to animate, a cell controller or a 3D object;
// otherwise the cell shows the unlocked look at once.
bool ShopItemUI::IsNewlyUnlockedForAnimation() const {
    const ShopItem* bound = item();
    return bound && bound->IsNewlyUnlocked() &&
           (!bound->cellAnimatorController.empty() || bound->animate3DObject);
}

void ShopItemUI::UpdateUI() {
    ShopItem* bound = item();
    if (!bound) return;
    if (Engine::Text* text = nameText.Get()) text->SetText(bound->itemName);
    if (Engine::Text* text = descriptionText.Get()) text->SetText(bound->description);
    const bool newly = IsNewlyUnlockedForAnimation();
    const ShopItemStatus current = bound->status();
    const bool locked = current == ShopItemStatus::Locked;
    // Each locked type has its own holder, and Social has one per network. A locked Social item
    // for Twitter turns on TwitterLockedUIHolder only and leaves LockedUIHolder off, since that
    // one asks for type Normal.
    const bool social = locked && bound->type == ShopItemType::Social;
    SetActiveIfDiffers(LockedUIHolder, locked && bound->type == ShopItemType::Normal);
    SetActiveIfDiffers(UnlockedUIHolder, current == ShopItemStatus::Unlocked);
    SetActiveIfDiffers(SelectedUIHolder, current == ShopItemStatus::Selected);
    SetActiveIfDiffers(RewardedLockedUIHolder, locked && bound->type == ShopItemType::Rewarded);
    const bool multi = locked && bound->type == ShopItemType::MultiRewarded;
    SetActiveIfDiffers(MultiRewardedLockedUIHolder, multi);
    // The count is written only while its holder is shown; other items leave the old text in the
    // hidden holder.
    if (multi) SetMultiRewardedCount(bound->GetRemainingRewardedToUnlock());
    SetActiveIfDiffers(ZarvexLockedUIHolder, social && bound->socialNetwork == ShopItemSocialNetwork::Zarvex);
    SetActiveIfDiffers(FacebookLockedUIHolder,
                       social && bound->socialNetwork == ShopItemSocialNetwork::Facebook);
    SetActiveIfDiffers(TwitterLockedUIHolder,
                       social && bound->socialNetwork == ShopItemSocialNetwork::Twitter);
    SetActiveIfDiffers(InstagramLockedUIHolder,
                       social && bound->socialNetwork == ShopItemSocialNetwork::Instagram);
    SetActiveIfDiffers(YoutubeLockedUIHolder,
                       social && bound->socialNetwork == ShopItemSocialNetwork::Youtube);

    // The holders above follow the real status, while the picture and 3D object follow this one.
    // With a separate view for the selected item, a Selected item keeps SelectedUIHolder on but is
    // drawn with its Unlocked look.
    ShopItemStatus display = current;
    if (ShopController* shop = ShopController::Existing();
        shop && shop->useDifferentViewForSelectedItem && current == ShopItemStatus::Selected)
        display = ShopItemStatus::Unlocked;
    SetUIForState(display, previewImage.Get(), rawImageToDrawTexture.Get(), newly, true,
                  CellItemPreviewAnimator.Get(), nameText.Get(), descriptionText.Get(), false);
    ShellLog::Log(LogSource::Shop, "Updated item's cell UI: " + bound->id);
}

// Draws the cell in a given look, whatever the item's own status. The status holders are not
// touched, and newlyUnlocked is false, so no unlock animation starts from here.
void ShopItemUI::AutoSetUIForState(ShopItemStatus itemStatus, bool forceCreate) {
    SetUIForState(itemStatus, previewImage.Get(), rawImageToDrawTexture.Get(), false, true,
                  CellItemPreviewAnimator.Get(), nameText.Get(), descriptionText.Get(), forceCreate);
}

// Works on the image, texture and animators it is given, so it serves the cell and other views
// alike. Null targets are skipped; without a raw image the 3D part is left out altogether.
void ShopItemUI::SetUIForState(ShopItemStatus itemStatus, Engine::Image* image,
                               Engine::RawImage* renderingImg, bool newlyUnlocked, bool isCellView,
                               Engine::Animator* animator2D, Engine::Text* newNameText,
                               Engine::Text* newDescriptionText, bool forceCreate) {
    ShopItem* bound = item();
    if (!bound) return;
    if (newNameText) newNameText->SetText(bound->itemName);
    if (newDescriptionText) newDescriptionText->SetText(bound->description);
    SetPreviewImageState(itemStatus, image, newlyUnlocked, isCellView, animator2D);
    if (!renderingImg) return;
    Engine::RectTransform* rect = RectOf(renderingImg);
    // The render size comes from the raw image's own rectangle, or is zero when it has no
    // RectTransform.
    const glm::vec2 size = rect ? rect->rect().size() : glm::vec2(0.0f);
    auto record = bound->GetRendererFor(itemStatus, size, forceCreate);
    if (record) {
        record->AddRenderDisplay(rect);
        if (const auto& texture = record->renderTexture()) renderingImg->texture = texture->ColorTexture();
        Animate3DObjectIfNeeded(itemStatus, Get3DObjectAnimator(record->rootObject()), newlyUnlocked);
    }
    // Without a record the raw image turns transparent, which hides any texture left from an
    // earlier look.
    renderingImg->color.a = record ? 1.0f : 0.0f;
}

void ShopItemUI::SetPreviewImageState(ShopItemStatus itemStatus, Engine::Image* image, bool newlyUnlocked,
                                      bool isCellView, Engine::Animator* animator2D) {
    ShopItem* bound = item();
    if (!bound || (!image && !animator2D)) return;
    if (image) {
        const std::optional<Engine::Sprite>* sprite = &bound->previewImage;
        // A newly unlocked item keeps its locked picture until the unlock animation has run. This
        // test comes first, so it also wins over the selected picture. With useLockedSprite off,
        // the preview image is used instead.
        if (newlyUnlocked || itemStatus == ShopItemStatus::Locked) {
            if (bound->useLockedSprite) sprite = &bound->lockedSprite;
        } else if (itemStatus == ShopItemStatus::Selected && bound->useSelectedSprite) {
            sprite = &bound->selectedSprite;
        }
        image->sprite = *sprite;
        Engine::Color color = bound->GetSpriteColorFor(itemStatus);
        // The picture is hidden through alpha, not by disabling the image: it is 1 only with a
        // sprite that this status and view allow, else 0. The alpha of the item's own colour is
        // overwritten.
        color.a = sprite->has_value() && bound->ShouldEnable2DImageFor(itemStatus, isCellView) ? 1.0f : 0.0f;
        image->color = color;
    }
    if (!animator2D) return;
    const std::string& controllerPath =
        isCellView ? bound->cellAnimatorController : bound->selectedAnimatorController;
    // Handing the animator the controller it already runs would restart it.
    std::shared_ptr<Engine::AnimatorController> controller =
        controllerPath.empty() ? nullptr : ControllerAt(controllerPath);
    if (animator2D->runtimeAnimatorController() != controller) animator2D->SetController(controller);
    // An empty controller path has just cleared the controller, so such an animator gets no
    // triggers, and neither does one on an inactive object.
    if (!Usable(animator2D)) return;
    const std::string& lockedTrigger = bound->cellLockedTrigger;
    const std::string& unlockedTrigger = bound->cellUnlockedTrigger;
    const std::string& unlockingTrigger = bound->cellUnlockingTrigger;
    // Each case resets the two other triggers before setting its own, so that a trigger still
    // pending from an earlier refresh can't pull the animator into another state.
    switch (itemStatus) {
        case ShopItemStatus::Locked:
            animator2D->ResetTrigger(unlockedTrigger);
            animator2D->ResetTrigger(unlockingTrigger);
            animator2D->SetTrigger(lockedTrigger);
            break;
        case ShopItemStatus::Unlocked:
            if (!newlyUnlocked) {
                animator2D->ResetTrigger(lockedTrigger);
                animator2D->ResetTrigger(unlockingTrigger);
                animator2D->SetTrigger(unlockedTrigger);
                break;
            }
            // A new item starts from its locked state, so that the unlocking clip has something to
            // change from. It plays now if the view is fully visible; otherwise a routine waits
            // for that, and it is started only on an active cell.
            animator2D->ResetTrigger(unlockedTrigger);
            animator2D->ResetTrigger(unlockingTrigger);
            animator2D->SetTrigger(lockedTrigger);
            if (ShellRectTransformExtensions::IsFullyVisible(RectOf(animator2D)))
                AnimateUnlock(animator2D, nullptr);
            else if (gameObject() && gameObject()->activeInHierarchy())
                StartRoutine(WaitFullyVisible(animator2D, nullptr));
            break;
        case ShopItemStatus::Selected:
            animator2D->ResetTrigger(lockedTrigger);
            animator2D->ResetTrigger(unlockingTrigger);
            animator2D->SetTrigger(unlockedTrigger);
            break;
    }
}

// Uses the same scheme as the 2D triggers with the item's object3D names. A newly unlocked object
// is only put in its locked state here; the caller starts the unlocking.
void ShopItemUI::Set3DTriggers(ShopItemStatus itemStatus, Engine::Animator& animator3D, bool newlyUnlocked) {
    const ShopItem* bound = item();
    if (!bound) return;
    const std::string& locked = bound->object3DLockedTrigger;
    const std::string& unlocked = bound->object3DUnlockedTrigger;
    const std::string& unlocking = bound->object3DUnlockingTrigger;
    switch (itemStatus) {
        case ShopItemStatus::Locked:
            animator3D.ResetTrigger(unlocked);
            animator3D.ResetTrigger(unlocking);
            animator3D.SetTrigger(locked);
            break;
        case ShopItemStatus::Unlocked:
            if (newlyUnlocked) {
                animator3D.ResetTrigger(unlocking);
                animator3D.ResetTrigger(unlocked);
                animator3D.SetTrigger(locked);
            } else {
                animator3D.ResetTrigger(locked);
                animator3D.ResetTrigger(unlocking);
                animator3D.SetTrigger(unlocked);
            }
            break;
        case ShopItemStatus::Selected:
            animator3D.ResetTrigger(unlocking);
            animator3D.ResetTrigger(locked);
            animator3D.SetTrigger(unlocked);
            break;
    }
}

void ShopItemUI::Animate3DObjectIfNeeded(ShopItemStatus itemStatus, Engine::Animator* animator3D,
                                         bool newlyUnlocked) {
    const ShopItem* bound = item();
    if (!bound || !bound->animate3DObject) return;
    // The action runs a frame later, when the cell or the animator may be gone, so both are held
    // as Ref and tested again there. A null animator ends the action the same way.
    Engine::Ref<ShopItemUI> self(this);
    Engine::Ref<Engine::Animator> target(animator3D);
    auto sequence = Sequences::Sequence::Create();
    sequence->AddFrameDelay(1).AddAction([self, target, itemStatus, newlyUnlocked] {
        ShopItemUI* cell = self.Get();
        Engine::Animator* animator = target.Get();
        if (!cell || !animator) return;
        if (Usable(animator)) cell->Set3DTriggers(itemStatus, *animator, newlyUnlocked);
        // Until the OnEnable routine has set _enabledTreated, the unlock animation is left to that
        // routine, which plays the 2D and 3D parts together.
        if (!newlyUnlocked || !cell->_enabledTreated || !cell->gameObject()->activeInHierarchy()) return;
        if (ShellRectTransformExtensions::IsFullyVisible(cell->rectTransform()))
            cell->AnimateUnlock(nullptr, animator);
        else
            cell->StartRoutine(cell->WaitFullyVisible(nullptr, animator));
    });
    sequence->Run(0.0f);
}

// Polls the cell's own rectangle, also when the animator sits on another object. The animators are
// passed as Ref because the wait has no time limit; AnimateUnlock skips one that became null and
// does nothing if both did.
Engine::Routine ShopItemUI::WaitFullyVisible(Engine::Ref<Engine::Animator> animator,
                                             Engine::Ref<Engine::Animator> animator3D) {
    while (!ShellRectTransformExtensions::IsFullyVisible(rectTransform()))
        co_await Engine::WaitForSeconds{VisibilityPollInterval};
    AnimateUnlock(animator.Get(), animator3D.Get());
}

void ShopItemUI::AnimateUnlock(Engine::Animator* animator, Engine::Animator* animator3D) {
    ShopItem* bound = item();
    if (!bound || (!animator && !animator3D)) return;
    // The stored new-item key is deleted before the delayed clips start, so it is gone even if the
    // cell disappears before they play.
    if (DataCacheNS::DataCacheLocal* store = GenericShopItem::Store())
        store->DeleteKey(GenericShopItem::NewItemKeyPrefix + bound->id);
    Engine::Ref<ShopItemUI> self(this);
    const std::string id = bound->id;
    // Each step finds the cell and the item again: the cell may be gone half a second later.
    const auto play = [self](Engine::Ref<Engine::Animator> target, std::string reset1, std::string reset2,
                             std::string set) {
        Sequences::Sequence::Run(
            [self, target, reset1, reset2, set] {
                Engine::Animator* a = target.Get();
                if (!self.Get() || !a) return;
                a->ResetTrigger(reset1);
                a->ResetTrigger(reset2);
                a->SetTrigger(set);
                // The redraw waits for the end of the clip, since an earlier UpdateUI would set
                // new triggers in the middle of it. With both animators playing, each one's end
                // causes a redraw.
                Game::AnimatorControllerExtensions::OnNextClipFinished(a, [self] {
                    if (ShopItemUI* cell = self.Get()) cell->UpdateUI();
                });
            },
            UnlockAnimationDelay);
    };
    // The 2D and 3D parts are independent. An item without a cell controller path still plays its
    // 3D unlock, and one without a template plays only the 2D part.
    if (animator && animator->runtimeAnimatorController() && !bound->cellAnimatorController.empty())
        play(animator, bound->cellUnlockedTrigger, bound->cellLockedTrigger, bound->cellUnlockingTrigger);
    if (bound->template_ && bound->animate3DObject && animator3D)
        play(animator3D, bound->object3DUnlockedTrigger, bound->object3DLockedTrigger,
             bound->object3DUnlockingTrigger);
}

// Finds the animator of a 3D object and remembers the pair, since each refresh asks again. The
// object's own animator is preferred over one in its children.
Engine::Animator* ShopItemUI::Get3DObjectAnimator(Engine::GameObject* obj) {
    if (!obj) return nullptr;
    for (const auto& [searched, found] : _3DObjectAnimator)
        if (searched.Get() == obj) return found.Get();
    const ShopItem* bound = item();
    const std::string id = bound ? bound->id : linkedItemId;
    if (!bound || !bound->template_) {
        ShellLog::Log(LogSource::Shop, "The item `" + id + "` has no 3D template to pick an Animator from");
        return nullptr;
    }
    // Nothing is remembered for an object about to be destroyed.
    if (obj->IsDestroyPending()) {
        ShellLog::Log(LogSource::Shop, "3D object not yet created for `" + id + "`, can't pick an Animator");
        return nullptr;
    }
    Engine::Animator* found = obj->GetComponent<Engine::Animator>();
    if (!found) {
        std::vector<Engine::Animator*> all = obj->GetComponentsInChildren<Engine::Animator>(false);
        if (all.size() > 1)
            ShellLog::LogWarning(LogSource::Shop, "Several animators found on the `" + id +
                                                      "` 3D Object's hierarchy, picking the first one !");
        if (!all.empty()) found = all.front();
        if (!found)
            ShellLog::LogWarning(LogSource::Shop, "No animator found on the `" + id + "` 3D Object !");
    }
    // A failed search is remembered as well: later calls for the same object return null without
    // searching or warning again.
    _3DObjectAnimator.emplace_back(obj, found);
    return found;
}

// Takes the pair remembered first, which need not belong to the current look; its animator can be
// null when the search found none.
Engine::Animator* ShopItemUI::GetFirstAnimator() const {
    return _3DObjectAnimator.empty() ? nullptr : _3DObjectAnimator.front().second.Get();
}

bool ShopItemUI::isVisibleonUI() const {
    return gameObject() && gameObject()->activeInHierarchy() &&
           ShellRectTransformExtensions::IsVisible(rectTransform());
}

bool ShopItemUI::SelectItem() {
    ShopItem* bound = item();
    if (!bound || !bound->Select()) return false;
    // The new-item badge goes only after the shop accepted the selection; a refused one returns
    // above and keeps it.
    EnableNewItemNotificationUI(false);
    return true;
}

bool ShopItemUI::UnlockItem(bool displayNotif) {
    ShopItem* bound = item();
    return bound && bound->Unlock(displayNotif);
}

void ShopItemUI::OnClick() {
    if (ShopItem* bound = item()) bound->OnClick();
}

// Changes the item's badge state and the cell's badge picture together. With no item linked, the
// picture still follows.
void ShopItemUI::EnableNewItemNotificationUI(bool enable) {
    if (ShopItem* bound = item()) bound->SetNewItemBadge(enable);
    if (Engine::GameObject* badge = notificationUIImage.Get()) badge->SetActive(enable);
}

void ShopItemUI::EnableRandomAnimationIndicator(bool enable) {
    SetActiveIfDiffers(randomUnlockAnimationIndicator, enable);
}

void ShopItemUI::SetMultiRewardedCount(int value) {
    if (Engine::Text* text = multiRewardedCountText.Get()) text->SetText(std::to_string(value));
}

void ShopItemUI::OnEnable() {
    StartRoutine(WaitForItemThenTreat());
}

// Waits until an item can be found, as the cell may be enabled before it has one. It then shows or
// hides the badge, and for a new item waits again until the cell is fully visible.
Engine::Routine ShopItemUI::WaitForItemThenTreat() {
    while (!item()) co_await Engine::WaitForSeconds{VisibilityPollInterval};
    const bool badge = item()->IsNewlyUnlocked();
    if (Engine::GameObject* image = notificationUIImage.Get()) image->SetActive(badge);
    // Set before the early return, so that refreshes of an item without a badge can also start
    // their own 3D unlock from now on.
    _enabledTreated = true;
    if (!badge) co_return;
    // The wait also ends when the cell's object becomes inactive; the action below then finds it
    // inactive and plays nothing.
    while (!ShellRectTransformExtensions::IsFullyVisible(rectTransform()) &&
           gameObject()->activeInHierarchy())
        co_await Engine::WaitForSeconds{VisibilityPollInterval};
    Engine::Ref<ShopItemUI> self(this);
    // The action runs later on the main thread, so cell, activity and item are all checked again.
    // With no record or root object, only the 2D animator is passed on.
    RunInUpdate([self] {
        ShopItemUI* cell = self.Get();
        if (!cell || !cell->gameObject()->activeInHierarchy()) return;
        ShopItem* bound = cell->item();
        if (!bound) return;
        auto record = bound->GetRendererFor(bound->status(), glm::vec2(0.0f), false);
        Engine::GameObject* root = record ? record->rootObject() : nullptr;
        cell->AnimateUnlock(cell->CellItemPreviewAnimator.Get(),
                            root ? cell->Get3DObjectAnimator(root) : nullptr);
    });
}

void ShopItemUI::OnDisable() {
    // Cleared ahead of the early returns, so the next OnEnable starts afresh even when there is no
    // item or shop.
    _enabledTreated = false;
    ShopItem* bound = item();
    ShopController* shop = ShopController::Existing();
    // Nothing is stopped during the first 0.1 seconds of engine time, or when the item or the shop
    // is missing.
    if (!bound || Engine::Time::time() <= 0.1f || !shop) return;
    if (Engine::RawImage* raw = rawImageToDrawTexture.Get()) shop->StopRendering(bound, raw);
    if (Engine::RawImage* raw = shop->SelectedItemPreviewRenderTexture.Get()) shop->StopRendering(bound, raw);
    // In this mode UpdateUI draws a Selected item's cell with the Unlocked look, so that look has
    // to be stopped by name in addition to the current one.
    if (shop->useDifferentViewForSelectedItem && bound->status() == ShopItemStatus::Selected)
        if (Engine::RawImage* raw = rawImageToDrawTexture.Get())
            shop->StopRendering(bound, ShopItemStatus::Unlocked, raw);
}

void ShopItemUI::RegisterType(Engine::TypeRegistry& registry) {
    if (registry.Of<ShopItemUI>()) return;
    // The strings are the names by which the registry knows these fields and OnClick; keep them in
    // step with the members.
    auto type = registry.Class<ShopItemUI>("Zarvex.Shop.ShopItemUI")
                    .Component()
                    .Field("nameText", &ShopItemUI::nameText)
                    .Field("descriptionText", &ShopItemUI::descriptionText)
                    .Field("previewImage", &ShopItemUI::previewImage)
                    .Field("CellItemPreviewAnimator", &ShopItemUI::CellItemPreviewAnimator)
                    .Field("rawImageToDrawTexture", &ShopItemUI::rawImageToDrawTexture)
                    .Field("LockedUIHolder", &ShopItemUI::LockedUIHolder)
                    .Field("UnlockedUIHolder", &ShopItemUI::UnlockedUIHolder)
                    .Field("SelectedUIHolder", &ShopItemUI::SelectedUIHolder)
                    .Field("RewardedLockedUIHolder", &ShopItemUI::RewardedLockedUIHolder)
                    .Field("MultiRewardedLockedUIHolder", &ShopItemUI::MultiRewardedLockedUIHolder)
                    .Field("multiRewardedCountText", &ShopItemUI::multiRewardedCountText)
                    .Field("ZarvexLockedUIHolder", &ShopItemUI::ZarvexLockedUIHolder)
                    .Field("FacebookLockedUIHolder", &ShopItemUI::FacebookLockedUIHolder)
                    .Field("TwitterLockedUIHolder", &ShopItemUI::TwitterLockedUIHolder)
                    .Field("InstagramLockedUIHolder", &ShopItemUI::InstagramLockedUIHolder)
                    .Field("YoutubeLockedUIHolder", &ShopItemUI::YoutubeLockedUIHolder)
                    .Field("notificationUIImage", &ShopItemUI::notificationUIImage)
                    .Field("randomUnlockAnimationIndicator", &ShopItemUI::randomUnlockAnimationIndicator)
                    .Field("linkedItemId", &ShopItemUI::linkedItemId)
                    .Method("OnClick", &ShopItemUI::OnClick);
    type.AddableComponent();
}

}  // namespace Zarvex::Shop
