#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace Engine {
class Animator;
class Image;
class RawImage;
class Template;
class Text;
class TypeRegistry;
}  // namespace Engine

namespace Zarvex::Shop {

// The shop screen's canvas: the large preview, the owned-items counter and the cell template,
// which the shop takes over when its own are unset. Shown and hidden by the shop.
class ShopViewCanvasReferencer : public Engine::Component {
public:
    static constexpr const char* OpenTrigger = "Open";
    static constexpr const char* CloseTrigger = "Close";

    Engine::Ref<Engine::Text> NbItemsUnlockedText;
    Engine::Ref<Engine::Text> SelectedItemNameText;
    Engine::Ref<Engine::Text> SelectedItemNameDescription;
    Engine::Ref<Engine::Image> SelectedItemPreviewImage;
    Engine::Ref<Engine::Animator> animator;
    Engine::Ref<Engine::Animator> SelectedItemPreviewAnimator;
    Engine::Ref<Engine::RawImage> SelectedItemPreviewRenderTexture;
    std::shared_ptr<const Engine::Template> shopItemUi;

    // "Open" on the animator, the screen shown, the shop's OnOpenShop.
    void OpenShopAnimated();
    // "Close" on the animator only: the screen's animation ends in CloseShop.
    void CloseShopAnimated();
    // Hides the screen and raises the shop's OnCloseShop.
    void CloseShop();

    // Once the shop has started: its references again, every cell and the large preview redrawn.
    void OnEnable() override;

    static void RegisterType(Engine::TypeRegistry& registry);

private:
    Engine::Routine RefreshOnceShopIsReady();
};

}  // namespace Zarvex::Shop
