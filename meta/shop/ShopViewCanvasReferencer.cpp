/*
 * Opens and closes the shop screen and redraws the shop whenever the screen is enabled. Opening
 * shows the object at once and tells the menu events and the shop, while closing takes two steps:
 * a trigger starts the animation, and CloseShop hides the object afterwards. Enabling starts a
 * routine that waits for the shop to be initialized, then hands the redraw to the main thread
 * executor. The shop is looked up at each use and never stored, so the screen also works while
 * there is none.
 */
#include "meta/shop/ShopViewCanvasReferencer.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/Template.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "foundation/executor/MainThreadExecutor.h"
#include "foundation/services/ServicesManager.h"
#include "game/ports/IMenuEvents.h"
#include "meta/shop/ShopController.h"
#include "meta/shop/ShopItemUI.h"

namespace Zarvex::Shop {

void ShopViewCanvasReferencer::OpenShopAnimated() {
    if (Engine::Animator* a = animator.Get()) a->SetTrigger(OpenTrigger);
    gameObject()->SetActive(true);
    if (auto* events = Game::Ports::IMenuEvents::Instance()) events->OpenMenu("Shop");
    if (ShopController* shop = ShopController::Existing()) shop->OnOpenShop.Invoke();
}

void ShopViewCanvasReferencer::CloseShopAnimated() {
    // The object stays active here, since hiding it now would cut the closing animation short.
    if (Engine::Animator* a = animator.Get()) a->SetTrigger(CloseTrigger);
}

void ShopViewCanvasReferencer::CloseShop() {
    gameObject()->SetActive(false);
    if (ShopController* shop = ShopController::Existing()) shop->OnCloseShop.Invoke();
}

void ShopViewCanvasReferencer::OnEnable() {
    StartRoutine(RefreshOnceShopIsReady());
}

Engine::Routine ShopViewCanvasReferencer::RefreshOnceShopIsReady() {
    for (;;) {
        // Looked up again on each round, because the shop may appear only after this screen is
        // enabled.
        ShopController* shop = ShopController::Existing();
        if (shop && shop->IsInitialized()) break;
        co_await Engine::WaitForSeconds{ShopItemUI::VisibilityPollInterval};
    }
    auto* registry = Services::ServicesManager::Instance();
    auto* executor = registry ? registry->GetService<Executor::MainThreadExecutor>() : nullptr;
    // Without the executor the routine ends and this enabling brings no redraw.
    if (!executor) co_return;
    // The lambda captures nothing and asks for the shop again, since the shop may be gone by the
    // time the update runs it.
    executor->ExecuteInUpdate([] {
        ShopController* shop = ShopController::Existing();
        if (!shop) return;
        // The references come first, so that the cells and the preview are drawn into the current
        // canvas objects.
        shop->UpdateRefs();
        shop->UpdateShopUI();
        // The preview follows the selected item of the active category, whatever was shown there
        // before.
        shop->SetSelectedPreviewItem(shop->GetSelectedItem(shop->GetActiveCategory()), true);
    });
}

void ShopViewCanvasReferencer::RegisterType(Engine::TypeRegistry& registry) {
    if (registry.Of<ShopViewCanvasReferencer>()) return;
    auto type =
        registry.Class<ShopViewCanvasReferencer>("Zarvex.Shop.ShopViewCanvasReferencer")
            .Component()
            .Field("NbItemsUnlockedText", &ShopViewCanvasReferencer::NbItemsUnlockedText)
            .Field("SelectedItemNameText", &ShopViewCanvasReferencer::SelectedItemNameText)
            .Field("SelectedItemNameDescription", &ShopViewCanvasReferencer::SelectedItemNameDescription)
            .Field("SelectedItemPreviewImage", &ShopViewCanvasReferencer::SelectedItemPreviewImage)
            .Field("animator", &ShopViewCanvasReferencer::animator)
            .Field("SelectedItemPreviewAnimator", &ShopViewCanvasReferencer::SelectedItemPreviewAnimator)
            .Field("SelectedItemPreviewRenderTexture",
                   &ShopViewCanvasReferencer::SelectedItemPreviewRenderTexture)
            .Field("shopItemUi", &ShopViewCanvasReferencer::shopItemUi)
            .Method("OpenShopAnimated", &ShopViewCanvasReferencer::OpenShopAnimated)
            .Method("CloseShopAnimated", &ShopViewCanvasReferencer::CloseShopAnimated)
            .Method("CloseShop", &ShopViewCanvasReferencer::CloseShop);
    type.AddableComponent();
}

}  // namespace Zarvex::Shop
