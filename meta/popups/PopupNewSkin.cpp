/*
 * Remembers the id of the last item unlocked while the shop was closed and shows that item's model
 * when the popup opens. Init subscribes to three shop events: an unlock stores the id, opening the
 * shop blocks storing, closing it allows storing again. CanBeShown, Show and Hide resolve the id
 * through UnlockedItem(), and Hide forgets it, so one unlock is announced until the popup closes.
 */
#include "meta/popups/PopupNewSkin.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "meta/popups/PopupItemPreview.h"
#include "meta/shop/SubShopController.h"

namespace Zarvex::Popups {

void PopupNewSkin::Init() {
    auto* shop = Shop::SubShopController::Instance();
    if (!shop) return;
    // The listeners hold a Ref rather than a bare this, so an event raised after the popup is gone
    // is ignored.
    Engine::Ref<PopupNewSkin> self(this);
    _unlockedListener = shop->OnItemUnlocked.AddListener([self](std::string id) {
        if (self) self->ItemUnlocked(id);
    });
    _openListener = shop->OnOpenShop.AddListener([self]() {
        if (self) self->LockItemsRegistration();
    });
    _closeListener = shop->OnCloseShop.AddListener([self]() {
        if (self) self->UnlockItemsRegistration();
    });
}

void PopupNewSkin::OnDestroy() {
    // Zero means not subscribed. One id stands for all three, since Init adds the listeners
    // together.
    if (!_unlockedListener) return;
    // The shop may be gone first at a scene's end.
    if (auto* shop = Shop::ShopController::Instance()) {
        shop->OnItemUnlocked.RemoveListener(_unlockedListener);
        shop->OnOpenShop.RemoveListener(_openListener);
        shop->OnCloseShop.RemoveListener(_closeListener);
    }
    _unlockedListener = 0;
}

Shop::ShopItem* PopupNewSkin::UnlockedItem() const {
    auto* shop = Shop::ShopController::Instance();
    // The item is looked up by id at every call, so no item pointer is kept between calls.
    return shop && !_unlockedItem.empty() ? shop->GetItem(_unlockedItem) : nullptr;
}

void PopupNewSkin::ItemUnlocked(const std::string& id) {
    if (_itemsRegistrationLocked) return;
    auto* shop = Shop::ShopController::Instance();
    // An id the shop does not know clears the stored one instead of leaving the earlier item to be
    // announced.
    _unlockedItem = shop && shop->GetItem(id) ? id : std::string();
}

bool PopupNewSkin::CanBeShown() {
    return UnlockedItem() && Popup::CanBeShown();
}

void PopupNewSkin::Show() {
    Popup::Show();
    PopupItemPreview::Start(UnlockedItem(), image3D.Get());
    if (image2D) image2D->gameObject()->SetActive(false);
    if (image3D) image3D->gameObject()->SetActive(true);
}

void PopupNewSkin::Hide() {
    // Stop has to run before the id is cleared: afterwards UnlockedItem() is null and Stop would
    // return without ending the rendering.
    PopupItemPreview::Stop(UnlockedItem(), image3D.Get());
    _unlockedItem.clear();
    Popup::Hide();
}

void PopupNewSkin::RegisterType(Engine::TypeRegistry& registry) {
    if (registry.Of<PopupNewSkin>()) return;
    Popup::RegisterType(registry);
    registry.Class<PopupNewSkin>("Zarvex.Popups.PopupNewSkin")
        .Base<Popup>()
        .Field("image2D", &PopupNewSkin::image2D)
        .Field("animator2D", &PopupNewSkin::animator2D)
        .Field("image3D", &PopupNewSkin::image3D)
        .AddableComponent();
}

}  // namespace Zarvex::Popups
