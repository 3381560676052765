/*
 * Draws a shop item's unlocked model into a raw image and drives the animation of that model.
 * Start asks the item for its renderer and hands it to the shop's 3D render manager; Stop,
 * PlayPreview and EndPreview work on the record the item then holds under Unlocked. No state is
 * kept here, so a caller passes the same item and image to Stop as to Start, and pairs PlayPreview
 * with EndPreview.
 */
#include "meta/popups/PopupItemPreview.h"

#include <glm/vec2.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RawImage.h"
#include "game/skins/SkinReferences.h"
#include "meta/shop/ShopController.h"
#include "meta/shop/ShopItem.h"
#include "meta/shop/ShopRendererController.h"

namespace Zarvex::Popups {

namespace {
constexpr const char* PreviewTrail = "PreviewTrail";

Engine::GameObject* Model(Shop::ShopItem* item) {
    if (!item) return nullptr;
    // Only a record the item already has: looking must not build a model.
    auto found = item->renderers.find(Shop::ShopItemStatus::Unlocked);
    // A missing entry and an entry holding null give the same answer, so callers need a single
    // null test.
    if (found == item->renderers.end() || !found->second) return nullptr;
    return found->second->rootObject();
}
}  // namespace

void PopupItemPreview::Start(Shop::ShopItem* item, Engine::RawImage* rawImage) {
    if (!item || !rawImage) return;
    rawImage->SetEnabled(true);
    auto* shop = Shop::ShopController::Instance();
    auto* manager = shop ? shop->renderer3D() : nullptr;
    if (!manager) return;
    // The Unlocked look is requested whatever the item's real status, so a still locked item can
    // be shown as a reward.
    manager->StartRendering(item->GetRendererFor(Shop::ShopItemStatus::Unlocked, glm::vec2(0.0f), false),
                            rawImage);
}

void PopupItemPreview::Stop(Shop::ShopItem* item, Engine::RawImage* rawImage) {
    if (!item || !rawImage) return;
    auto* shop = Shop::ShopController::Instance();
    auto* manager = shop ? shop->renderer3D() : nullptr;
    if (!manager) return;
    // Searched with find rather than GetRendererFor, so stopping an item that was never started
    // adds no entry.
    auto found = item->renderers.find(Shop::ShopItemStatus::Unlocked);
    if (found != item->renderers.end()) manager->StopRendering(found->second, rawImage);
}

Engine::Animator* PopupItemPreview::FirstAnimator(Shop::ShopItem* item) {
    Engine::GameObject* model = Model(item);
    return model ? model->GetComponentInChildren<Engine::Animator>(true) : nullptr;
}

Game::SkinReferences* PopupItemPreview::Skin(Shop::ShopItem* item) {
    Engine::GameObject* model = Model(item);
    return model ? model->GetComponentInChildren<Game::SkinReferences>(true) : nullptr;
}

void PopupItemPreview::PlayPreview(Shop::ShopItem* item) {
    if (auto* animator = FirstAnimator(item)) {
        // Unscaled time lets the preview play even while the game's time scale is zero.
        animator->updateMode = Engine::Animator::UpdateMode::UnscaledTime;
        if (animator->runtimeAnimatorController()) animator->SetTrigger(PreviewTrail);
    }
    // Independent of the animator step: a model without an animator still gets its chest-room
    // parts hidden.
    if (auto* skin = Skin(item)) skin->TempChestRoom(false);
}

void PopupItemPreview::EndPreview(Shop::ShopItem* item) {
    if (auto* animator = FirstAnimator(item)) {
        animator->updateMode = Engine::Animator::UpdateMode::Normal;
        animator->Rebind();
    }
    if (auto* skin = Skin(item)) skin->TempChestRoom(true);
}

}  // namespace Zarvex::Popups
