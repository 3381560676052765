/*
 * Lays out a category tab by whether it is selected, and shows its category when clicked. The base
 * class draws the tab first, then a tab that is not selected has its border and logo offsets
 * changed. The offsets are set to fixed values rather than added to, so repeated updates do not
 * push the tab further.
 */
#include "meta/shop/SubShopCategoryToggleButton.h"

#include "engine/core/GameObject.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "meta/shop/ShopController.h"

namespace Zarvex::Shop {

namespace {
// Null for a missing image or one whose transform is not a RectTransform; the caller then leaves
// that part alone.
Engine::RectTransform* RectOf(Engine::Image* image) {
    return image ? dynamic_cast<Engine::RectTransform*>(image->transform()) : nullptr;
}
}  // namespace

void SubShopCategoryToggleButton::UpdateUI(bool selected) {
    ShopCategoryToggleButton::UpdateUI(selected);
    // A selected tab keeps the layout the base call has just given it.
    if (selected) return;
    if (Engine::RectTransform* border = RectOf(BorderImg.Get())) {
        // Both vertical offsets get the same value, -20 by default, so the border moves down and
        // its height stays that of its anchors. The horizontal parts are kept.
        border->SetOffsetMin({border->offsetMin().x, -notSelectedOffset});
        border->SetOffsetMax({border->offsetMax().x, -notSelectedOffset});
    }
    // Only the bottom edge moves, by 20 * 0.5 = 10 at the default, so the logo gets shorter from
    // below.
    if (Engine::RectTransform* logo = RectOf(LogoImg.Get()))
        logo->SetOffsetMin({logo->offsetMin().x, notSelectedOffset * 0.5f});
}

void SubShopCategoryToggleButton::OnClick() {
    if (ShopController* shop = ShopController::Existing()) shop->ShowCategory(index);
}

void SubShopCategoryToggleButton::RegisterType(Engine::TypeRegistry& registry) {
    if (registry.Of<SubShopCategoryToggleButton>()) return;
    // The base goes first, because the entry below names it as its base type.
    ShopCategoryToggleButton::RegisterType(registry);
    auto type = registry.Class<SubShopCategoryToggleButton>("SubShopCategoryToggleButton")
                    .Component()
                    .Base<ShopCategoryToggleButton>()
                    .Field("notSelectedOffset", &SubShopCategoryToggleButton::notSelectedOffset)
                    .Method("OnClick", &SubShopCategoryToggleButton::OnClick);
    type.AddableComponent();
}

}  // namespace Zarvex::Shop
