/*
 * Draws one content and turns a tap into an opened chest. SetItem or a direct assignment gives the
 * view its content, UpdateUI then chooses between the shop's drawing, a picture and a 3D render,
 * and StopRendering ends the render. A render is started and stopped with values read from the
 * current item, so StopRendering has to run before the item is replaced. A tap goes through
 * CanOpen to the content's Discover, then to the screen's counters, analytics and the opening
 * animation.
 */
#include "meta/chestroom/ChestRoomItemUI.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Template.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "meta/chestroom/ChestRoomController.h"
#include "meta/chestroom/ChestRoomItem.h"
#include "meta/chestroom/ChestRoomState.h"
#include "meta/chestroom/ChestRoomUI.h"
#include "meta/preview3d/CameraSettings.h"
#include "meta/preview3d/Renderer3DController.h"
#include "meta/shop/ShopController.h"
#include "meta/shop/ShopItem.h"
#include "playerdata/ports/IAnalyticsHub.h"

namespace Zarvex::ChestRoom {

namespace {
constexpr glm::vec2 AuthoringSize{200.0f, 200.0f};

void SetActive(Engine::Component* component, bool active) {
    if (component) component->gameObject()->SetActive(active);
}

// Size to render a 3D content at. Both sides must be positive, otherwise the authoring size is
// used: a 300 x 0 rectangle gives 200 x 200.
glm::vec2 SizeOf(Engine::Component* target) {
    auto* rect = target ? target->gameObject()->GetComponent<Engine::RectTransform>() : nullptr;
    const glm::vec2 size = rect ? rect->rect().size() : glm::vec2(0.0f);
    return size.x > 0.0f && size.y > 0.0f ? size : AuthoringSize;
}
}  // namespace

// The best reward's animator is switched off, since UpdateUI sets the alphas of its holders
// directly; a chest of the row starts with its effect image hidden.
void ChestRoomItemUI::OnCreate() {
    if (isBestRewardUI) {
        if (animator) animator->SetEnabled(false);
    } else if (_fxImage) {
        _fxImage->gameObject()->SetActive(false);
    }
}

void ChestRoomItemUI::SetChestRoomUI(ChestRoomUI* screen) {
    chestRoomUI = screen;
}

void ChestRoomItemUI::StartAnimation() {
    if (!isBestRewardUI && animator) animator->SetTrigger("idle");
}

// Needs a content that is still closed, a running visit and at least one key. UseKey does not
// check the count itself, so this test is what keeps it from going below zero.
bool ChestRoomItemUI::CanOpen() const {
    auto* controller = ChestRoomController::Instance();
    return item && !item->hasBeenDiscovered && controller && controller->currentState &&
           controller->currentState->remainingKeys > 0;
}

void ChestRoomItemUI::OnClick() {
    // A tap with no visit open (or an opened chest, or no key left) is ignored.
    if (!CanOpen()) return;
    // Keeps the content alive and fixed through the calls below, even if a listener reached by
    // Discover gives this view another item.
    const std::shared_ptr<ChestRoomItem> content = item;
    // Key use and the controller's events happen inside this call, so their listeners run before
    // the screen's counters below are updated.
    content->Discover();
    if (chestRoomUI) {
        ++chestRoomUI->nbChestsOpened;
        if (content->isBestReward) chestRoomUI->BestRewardDiscovered();
    }
    ChestRoomController::SendEvent("chest opened", {{"item id", content->id}});
    if (animator) animator->SetTrigger(content->isUnique ? "openChestItem" : "openChestCoins");
}

// Starting and stopping a render both go through this choice, so isUnique must not change while a
// render is running.
Engine::RawImage* ChestRoomItemUI::Target3D() const {
    return item && !item->isUnique ? coinsTexture3D.Get() : texture3D.Get();
}

void ChestRoomItemUI::UpdateUI() {
    if (!item) return;
    const bool coins = !item->isUnique;
    // The best reward is shown without its chest: the chest holder becomes transparent, and just
    // one of the coin and item holders is visible.
    if (isBestRewardUI) {
        if (chestHolder) chestHolder->alpha = 0.0f;
        if (coinsHolder) coinsHolder->alpha = coins ? 1.0f : 0.0f;
        if (itemHolder) itemHolder->alpha = coins ? 0.0f : 1.0f;
    }
    // The shop draws its own items, so this case comes first: such a content has neither picture
    // nor template, and is2D() would take it for a picture.
    if (Shop::ShopItem* shopItem = item->linkedShopItem) {
        if (auto* shop = Shop::ShopController::Instance())
            shop->StartRendering(shopItem, item->shopItemStatus, texture3DFrame.Get(), texture3D.Get(), true,
                                 animator3DFrame.Get(), nullptr, nullptr, false);
        SetActive(image.Get(), false);
        SetActive(texture3D.Get(), true);
        SetActive(texture3DFrame.Get(), true);
        return;
    }
    SetActive(texture3DFrame.Get(), false);
    if (!coins) {
        SetActive(image.Get(), item->is2D());
        SetActive(texture3D.Get(), item->is3D());
    } else {
        // For 50 coins with a picture, coinsImage is shown, coinsTexture3D is hidden and the text
        // reads "50". The item widgets are left as they are.
        SetActive(coinsImage.Get(), item->is2D());
        SetActive(coinsTexture3D.Get(), item->is3D());
        if (nbText) nbText->SetText(std::to_string(item->numberOfUnits));
    }
    if (item->is2D()) {
        Engine::Image* target = coins ? coinsImage.Get() : image.Get();
        if (target) target->sprite = item->image;
    } else {
        SetupObject3D();
    }
}

// Starts the render under the content's id and on the raw image of Target3D; StopRendering hands
// the same pair back to the renderer.
void ChestRoomItemUI::SetupObject3D() {
    Engine::RawImage* target = Target3D();
    auto* controller = ChestRoomController::Instance();
    if (!item || !target || !controller) return;
    // White leaves the rendered texture untinted.
    target->color = Engine::Colors::White;
    if (auto* manager = controller->renderer3D())
        manager->StartRendering(item->id, item->template_, SizeOf(target), target, false,
                                item->cameraSettings);
}

void ChestRoomItemUI::StopRendering() {
    if (!item) return;
    Engine::RawImage* target = Target3D();
    // The shop started this render on texture3D. A shop content is built as unique, so Target3D
    // returns that same image here.
    if (Shop::ShopItem* shopItem = item->linkedShopItem) {
        if (auto* shop = Shop::ShopController::Instance())
            shop->StopRendering(shopItem, item->shopItemStatus, target);
        return;
    }
    // A picture never started a render, so there is nothing to stop.
    if (!item->is3D()) return;
    if (auto* controller = ChestRoomController::Instance())
        if (auto* manager = controller->renderer3D()) manager->StopRendering(item->id, target);
}

// Registers the type once; a repeated call returns at the check. The item is not among the fields,
// as it is given at run time.
void ChestRoomItemUI::RegisterType(Engine::TypeRegistry& registry) {
    if (registry.Of<ChestRoomItemUI>()) return;
    using U = ChestRoomItemUI;
    registry.Class<U>("ChestRoomItemUI")
        .Component()
        .Field("isBestRewardUI", &U::isBestRewardUI)
        .Field("image", &U::image)
        .Field("coinsImage", &U::coinsImage)
        .Field("nbText", &U::nbText)
        .Field("texture3D", &U::texture3D)
        .Field("texture3DFrame", &U::texture3DFrame)
        .Field("coinsTexture3D", &U::coinsTexture3D)
        .Field("coins3DRatio", &U::coins3DRatio)
        .Field("item3DRatio", &U::item3DRatio)
        .Field("animator2D", &U::animator2D)
        .Field("animator3DFrame", &U::animator3DFrame)
        .Field("animator", &U::animator)
        .Field("chestHolder", &U::chestHolder)
        .Field("coinsHolder", &U::coinsHolder)
        .Field("itemHolder", &U::itemHolder)
        .Field("_fxImage", &U::_fxImage)
        .Field("_fxCameraSetting", &U::_fxCameraSetting)
        .Field("_fxTemplate", &U::_fxTemplate)
        .Field("_fxID", &U::_fxID)
        .Field("chestRoomUI", &U::chestRoomUI)
        .Method("ActivateOpenChestFx", &U::ActivateOpenChestFx)
        .Method("DisableOpenChestFx", &U::DisableOpenChestFx)
        .AddableComponent();
}

}  // namespace Zarvex::ChestRoom
