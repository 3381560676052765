#pragma once
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace Engine {
class RawImage;
class Template;
class TypeRegistry;
}  // namespace Engine

namespace Zarvex::Preview3D {
class CameraSettings;
class Renderer3DController;
}  // namespace Zarvex::Preview3D

namespace Zarvex::Shop {

class SkinPreview;

// The shop screen's preview of the runner in the selected skin, trail and tag, drawn by its own
// render manager "ShopPreview" into a raw image; an animation per shop category. Main thread only.
class ShopPreviewManager : public Engine::Component {
public:
    static constexpr const char* RendererName = "ShopPreview";
    static constexpr const char* RecordId = "preview";

    Engine::Ref<Engine::RawImage> rawImg;
    std::shared_ptr<const Engine::Template> previewTemplate;
    std::shared_ptr<Preview3D::CameraSettings> previewCameraSettings;

    // The enabled preview of the scene, or null.
    static ShopPreviewManager* Current() { return _current.Get(); }

    void OnItemSelected(const std::string& id);
    void SetAnimatorTriggerForCategory(const std::string& category);

    SkinPreview* previewInstance() const { return _previewInstance.Get(); }
    Preview3D::Renderer3DController* previewRenderer() const { return _previewRenderer.Get(); }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    static void RegisterType(Engine::TypeRegistry& registry);

private:
    Engine::Routine TriggerActiveCategoryNextFrame();

    static inline Engine::Ref<ShopPreviewManager> _current;

    Engine::Ref<SkinPreview> _previewInstance;
    Engine::Ref<Preview3D::Renderer3DController> _previewRenderer;
    Engine::Ref<Engine::Component> _listened;
    int _listener = -1;
};

}  // namespace Zarvex::Shop
