/*
 * Paints a tab in its selected or unselected look and passes clicks on to the shop. UpdateUI
 * chooses one of two materials for the border and the background, and one of two plain colours for
 * the logo. A click changes no colour here; it just asks the shop for the category at `index`.
 */
#include "meta/shop/ShopCategoryToggleButton.h"

#include "engine/reflection/TypeBuilder.h"
#include "engine/render/Material.h"
#include "engine/ui/Image.h"
#include "meta/shop/ShopController.h"

namespace Zarvex::Shop {

namespace {
void Paint(Engine::Image* image, const std::shared_ptr<Engine::Material>& material) {
    if (!image) return;
    // Without a material the image turns white, which leaves its sprite untinted, rather than
    // keeping the colour of the previous state.
    const glm::vec4 color = material ? material->Color() : glm::vec4(1.0f);
    image->color = color;
}
}  // namespace

void ShopCategoryToggleButton::UpdateUI(bool selected) {
    Paint(BorderImg.Get(), selected ? BorderSelectedMat : BorderNotSelectedMat);
    Paint(BGImg.Get(), selected ? BGSelectedMat : BGNotSelectedMat);
    if (Engine::Image* logo = LogoImg.Get()) logo->color = selected ? LogoSelectedMat : LogoNotSelectedMat;
}

void ShopCategoryToggleButton::OnClick() {
    // ShowCategory ignores an index outside the shop's categories, so a tab with no matching
    // category does nothing.
    if (ShopController* shop = ShopController::Existing()) shop->ShowCategory(index);
}

void ShopCategoryToggleButton::RegisterType(Engine::TypeRegistry& registry) {
    if (registry.Of<ShopCategoryToggleButton>()) return;
    // The two logo fields are registered as colours although their names end like those of the
    // materials.
    auto type = registry.Class<ShopCategoryToggleButton>("Zarvex.Shop.ShopCategoryToggleButton")
                    .Component()
                    .Field("index", &ShopCategoryToggleButton::index)
                    .Field("BorderImg", &ShopCategoryToggleButton::BorderImg)
                    .Field("BGImg", &ShopCategoryToggleButton::BGImg)
                    .Field("LogoImg", &ShopCategoryToggleButton::LogoImg)
                    .Field("BorderSelectedMat", &ShopCategoryToggleButton::BorderSelectedMat)
                    .Field("BorderNotSelectedMat", &ShopCategoryToggleButton::BorderNotSelectedMat)
                    .Field("BGSelectedMat", &ShopCategoryToggleButton::BGSelectedMat)
                    .Field("BGNotSelectedMat", &ShopCategoryToggleButton::BGNotSelectedMat)
                    .Field("LogoSelectedMat", &ShopCategoryToggleButton::LogoSelectedMat)
                    .Field("LogoNotSelectedMat", &ShopCategoryToggleButton::LogoNotSelectedMat)
                    .Method("OnClick", &ShopCategoryToggleButton::OnClick);
    type.AddableComponent();
}

}  // namespace Zarvex::Shop
