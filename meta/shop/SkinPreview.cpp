/*
 * Dresses the preview's runner in what the shop has selected in "Skins", "Trails" and "Tags".
 * EquipSkin replaces the model and looks up its animator and skin references, then applies the
 * trail and the tag to the new instance. UpdateTrail and UpdateTag can also run alone after a
 * change of selection, and do nothing while there is no skin to dress. New objects are moved to
 * the preview renderer's layer.
 */
#include "meta/shop/SkinPreview.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorContentLoader.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/Template.h"
#include "game/skins/SkinReferences.h"
#include "meta/preview3d/Renderer3DController.h"
#include "meta/shop/SubShopController.h"

namespace Zarvex::Shop {

namespace {

// Null when there is no shop yet, and also when the existing one is not a SubShopController.
SubShopController* Shop() {
    return dynamic_cast<SubShopController*>(ShopController::Existing());
}

// A missing shop, an unknown category and an empty selection all come back as null, so callers
// need a single check.
ShopItem* SelectedOf(const char* category) {
    SubShopController* shop = Shop();
    const ShopCategory* found = shop ? shop->GetCategory(category) : nullptr;
    return found ? shop->GetSelectedItem(found) : nullptr;
}

void OnPreviewLayer(Engine::GameObject* object) {
    if (object)
        Preview3D::Renderer3DController::SetLayerToAll(
            object, Engine::LayerMask::NameToLayer(Preview3D::Renderer3DController::RendererLayerName));
}

}  // namespace

void SkinPreview::UpdateSkin() {
    if (ShopItem* skin = SelectedOf("Skins")) EquipSkin(skin->Get3DTemplate());
}

void SkinPreview::EquipSkin(const std::shared_ptr<const Engine::Template>& skin) {
    // Checked before the old model is destroyed: a skin without a template leaves the current one
    // standing.
    if (!skin) return;
    if (Engine::GameObject* old = _currentPlayerSkin.Get()) Engine::Object::Destroy(old);
    Engine::GameObject* instance = Engine::Instantiate(*skin, transform());
    _currentPlayerSkin = instance;
    // Both lookups are renewed with the instance. If none was made they become null, and the
    // updates below return early instead of reaching into the old skin.
    _currentAnimator = instance ? instance->GetComponentInChildren<Engine::Animator>(true) : nullptr;
    _currentSkinReferences =
        instance ? instance->GetComponentInChildren<Game::SkinReferences>(true) : nullptr;
    // The controller is replaced only when a path is set and loads; otherwise the skin keeps the
    // one it came with.
    if (Engine::Animator* animator = _currentAnimator.Get(); animator && !previewController.empty())
        if (auto controller = Engine::AnimatorContentLoader::LoadController(previewController))
            animator->SetController(controller);
    UpdateTrail();
    UpdateTag();
    // Comes after the trail and the tag, so that parts they add under the instance get the layer
    // too.
    OnPreviewLayer(instance);
}

void SkinPreview::UpdateTrail() {
    Game::SkinReferences* references = _currentSkinReferences.Get();
    if (!references) return;
    auto* trail = dynamic_cast<SubShopItem*>(SelectedOf("Trails"));
    // Null is passed when no trail is selected or the item is not a SubShopItem.
    references->EquipTrail(trail ? trail->trail.get() : nullptr);
    // The bracelets get the layer here as well, because this method also runs without EquipSkin.
    OnPreviewLayer(references->GetCurrentLeftBracelet());
    OnPreviewLayer(references->GetCurrentRightBracelet());
}

void SkinPreview::UpdateTag() {
    Game::SkinReferences* references = _currentSkinReferences.Get();
    if (!references) return;
    ShopItem* tag = SelectedOf("Tags");
    // Without a selected tag or a picture the skin keeps the texture it has.
    if (tag && tag->previewImage) references->EquipTag(*tag->previewImage);
}

void SkinPreview::ChangeAnimationPerCategory(const std::string& category) {
    // The trigger is the category name with "Trigger" appended: "Skins" sets "SkinsTrigger".
    if (Engine::Animator* animator = _currentAnimator.Get()) animator->SetTrigger(category + "Trigger");
}

void SkinPreview::RegisterType(Engine::TypeRegistry& registry) {
    if (registry.Of<SkinPreview>()) return;
    auto type = registry.Class<SkinPreview>("SkinPreview")
                    .Component()
                    .Field("previewController", &SkinPreview::previewController);
    type.AddableComponent();
}

}  // namespace Zarvex::Shop
