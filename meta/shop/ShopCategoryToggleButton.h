#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Color.h"

namespace Engine {
class Image;
class Material;
class TypeRegistry;
}  // namespace Engine

namespace Zarvex::Shop {

// One tab of a category scroll view's tab row; a click shows the category at `index`.
// Interface images draw with their colour, so a material's part in the look is its main colour.
class ShopCategoryToggleButton : public Engine::Component {
public:
    int index = 0;
    Engine::Ref<Engine::Image> BorderImg;
    Engine::Ref<Engine::Image> BGImg;
    Engine::Ref<Engine::Image> LogoImg;
    std::shared_ptr<Engine::Material> BorderSelectedMat;
    std::shared_ptr<Engine::Material> BorderNotSelectedMat;
    std::shared_ptr<Engine::Material> BGSelectedMat;
    std::shared_ptr<Engine::Material> BGNotSelectedMat;
    Engine::Color LogoSelectedMat = Engine::Colors::White;
    Engine::Color LogoNotSelectedMat = Engine::Colors::White;

    virtual void UpdateUI(bool selected);
    void UpdateSelected() { UpdateUI(true); }
    void UpdateNotSelected() { UpdateUI(false); }
    // The shop's ShowCategory(index); the new view's row already marks its own tab.
    void OnClick();

    static void RegisterType(Engine::TypeRegistry& registry);
};

}  // namespace Zarvex::Shop
