/*
 * Makes a page's authored values, its name, template and index, known to the type registry; the
 * page object and its cells holder are left out because the build fills them in.
 */
#include "meta/shop/ShopPage.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/Template.h"

namespace Zarvex::Shop {

void ShopPage::RegisterType(Engine::TypeRegistry& registry) {
    if (registry.Of<ShopPage>()) return;
    registry.Class<ShopPage>("Zarvex.Shop.ShopPage")
        .Field("name", &ShopPage::name)
        .Field("template", &ShopPage::template_)
        .Field("index", &ShopPage::index);
}

}  // namespace Zarvex::Shop
