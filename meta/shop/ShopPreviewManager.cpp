/*
 * Shows the runner preview while this component is enabled and keeps it in step with the shop.
 * Awake gets the renderer and subscribes to item selection, OnEnable starts the rendering and
 * remembers the SkinPreview it yields, and OnDisable stops it again. Selections then refresh that
 * preview and may trigger an animation; opening the screen triggers the one of the active
 * category.
 */
#include "meta/shop/ShopPreviewManager.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/Template.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "meta/preview3d/CameraSettings.h"
#include "meta/preview3d/RenderObjectData.h"
#include "meta/preview3d/Renderer3DController.h"
#include "meta/shop/ShopController.h"
#include "meta/shop/SkinPreview.h"

namespace Zarvex::Shop {

namespace {

// Null for a category without a preview animation; the caller then leaves the animator alone.
const char* TriggerFor(const std::string& category) {
    if (category == "Skins") return "PreviewSkin";
    if (category == "Trails") return "PreviewTrail";
    if (category == "Tags") return "PreviewTag";
    return nullptr;
}

}  // namespace

void ShopPreviewManager::Awake() {
    _previewRenderer =
        Preview3D::Renderer3DController::GetOrCreate3DRenderer(RendererName, true, false, false);
    if (ShopController* shop = ShopController::Existing()) {
        // The listener holds a Ref and not a bare this, so a call that arrives after the preview
        // is gone finds null and does nothing.
        Engine::Ref<ShopPreviewManager> self(this);
        _listener = shop->OnItemSelected.AddListener([self](std::string id) {
            if (ShopPreviewManager* preview = self.Get()) preview->OnItemSelected(id);
        });
        _listened = shop;
    }
}

void ShopPreviewManager::OnDestroy() {
    // The listener number belongs to the shop subscribed to in Awake, so it is removed from that
    // one and not from whichever shop exists now.
    if (auto* shop = dynamic_cast<ShopController*>(_listened.Get()))
        shop->OnItemSelected.RemoveListener(_listener);
}

void ShopPreviewManager::OnEnable() {
    // Set before the checks below, so Current() also returns a preview that has nothing to render.
    _current = this;
    Preview3D::Renderer3DController* renderer = _previewRenderer.Get();
    Engine::RawImage* image = rawImg.Get();
    if (!renderer || !image || !previewTemplate) return;
    const Engine::RectTransform* rect = image->rectTransform();
    auto record =
        renderer->StartRendering(RecordId, previewTemplate, rect ? rect->rect().size() : glm::vec2(0.0f),
                                 image, false, previewCameraSettings);
    Engine::GameObject* root = record ? record->rootObject() : nullptr;
    // Taken anew at each start, as the root object comes from the record just returned.
    _previewInstance = root ? root->GetComponent<SkinPreview>() : nullptr;
    if (SkinPreview* preview = _previewInstance.Get()) preview->UpdateSkin();
    StartRoutine(TriggerActiveCategoryNextFrame());
}

Engine::Routine ShopPreviewManager::TriggerActiveCategoryNextFrame() {
    // The category is read after the wait, so a change made during the enabling frame still
    // counts.
    co_await Engine::WaitForNextFrame{};
    if (ShopController* shop = ShopController::Existing())
        if (const ShopCategory* active = shop->GetActiveCategory())
            SetAnimatorTriggerForCategory(active->name);
}

void ShopPreviewManager::OnDisable() {
    // If another preview was enabled in the meantime, _current already points to it and must stay.
    if (_current == this) _current = nullptr;
    if (Preview3D::Renderer3DController* renderer = _previewRenderer.Get())
        renderer->StopRendering(RecordId, rawImg.Get());
}

void ShopPreviewManager::OnItemSelected(const std::string& id) {
    SkinPreview* preview = _previewInstance.Get();
    ShopController* shop = ShopController::Existing();
    // Selections made while the preview is disabled are dropped, not queued.
    if (!isActiveAndEnabled() || !_previewRenderer || !preview || !shop) return;
    ShopItem* item = shop->GetItem(id);
    if (!item) return;
    if (item->categoryName == "Skins") {
        preview->UpdateSkin();
        // Only a skin selection plays an animation here; trails and tags just update the model.
        if (Engine::Animator* animator = preview->GetAnimator()) animator->SetTrigger("PreviewSkin");
    } else if (item->categoryName == "Trails") {
        preview->UpdateTrail();
    } else if (item->categoryName == "Tags") {
        preview->UpdateTag();
    }
}

void ShopPreviewManager::SetAnimatorTriggerForCategory(const std::string& category) {
    const char* trigger = TriggerFor(category);
    SkinPreview* preview = _previewInstance.Get();
    Engine::Animator* animator = preview ? preview->GetAnimator() : nullptr;
    if (trigger && animator) animator->SetTrigger(trigger);
}

void ShopPreviewManager::RegisterType(Engine::TypeRegistry& registry) {
    if (registry.Of<ShopPreviewManager>()) return;
    SkinPreview::RegisterType(registry);
    auto type = registry.Class<ShopPreviewManager>("ShopPreviewManager")
                    .Component()
                    .Field("rawImg", &ShopPreviewManager::rawImg)
                    .Field("previewTemplate", &ShopPreviewManager::previewTemplate)
                    .Field("previewCameraSettings", &ShopPreviewManager::previewCameraSettings)
                    .Method("OnItemSelected", &ShopPreviewManager::OnItemSelected);
    type.AddableComponent();
}

}  // namespace Zarvex::Shop
