/*
 * Extends the 3D preview renderer so that a shop item can be built from two templates, the object
 * and an optional container around it. The using declarations keep the base overloads callable,
 * because a method declared here would otherwise hide each base method of the same name. The
 * overloads added here hand back ShopSpecificRenderItem records, so callers reach the status and
 * the container without a cast. A record is looked up by its templates and settings object, or
 * requested through the get-or-create forms with or without an id.
 */
#pragma once
#include <memory>
#include <string>

#include "meta/preview3d/Renderer3DController.h"
#include "meta/shop/ShopSpecificRenderItem.h"

namespace Engine {
class TypeRegistry;
}

namespace Zarvex::Shop {

// The shop's render manager: items are drawn inside optional item containers, one
// ShopSpecificRenderItem per item and status.
class ShopRendererController : public Preview3D::Renderer3DController {
public:
    using ShopRecordPtr = std::shared_ptr<ShopSpecificRenderItem>;
    using Renderer3DController::CreateRendererFor;
    using Renderer3DController::GetOrCreateRendererFor;
    using Renderer3DController::GetRendererFor;
    using Renderer3DController::SubCreateRendererFor;

    // Like GetOrCreate3DRenderer, among the shop's render managers.
    static ShopRendererController* GetOrCreateRenderer(const std::string& id, bool reuseExistingObjects,
                                                       bool destroyNonrenderedObjects,
                                                       bool checkIfRawImageIsVisibleOnScreen);

    // The shop's records are ShopSpecificRenderItem: the base creation runs on one with this id.
    RecordPtr SubCreateRendererFor(const RecordPtr& renderer, const TemplatePtr& object3DTemplate,
                                   SettingsPtr cameraSettings, glm::vec2 renderTextureSize) override;

    // A bool before the settings selects this overload; the one without it takes the same other
    // arguments in the same order. The texture size comes before the settings here, while
    // SubCreateRendererFor and CreateRendererFor take them the other way round.
    virtual ShopRecordPtr GetOrCreateRendererFor(const std::string& id, const TemplatePtr& object3DTemplate,
                                                 const TemplatePtr& containerTemplate,
                                                 glm::vec2 renderTextureSize, bool forceCreate,
                                                 SettingsPtr cameraSettings);
    // The same request without an id: the two templates, the size and the settings are all the
    // caller gives to describe the record.
    virtual ShopRecordPtr GetOrCreateRendererFor(const TemplatePtr& object3DTemplate,
                                                 const TemplatePtr& containerTemplate,
                                                 glm::vec2 renderTextureSize, bool forceCreate,
                                                 SettingsPtr cameraSettings);
    // The container template sets this apart from the override above. Both are virtual, so a
    // subclass that overrides one leaves the other as it is.
    virtual ShopRecordPtr SubCreateRendererFor(const ShopRecordPtr& renderer,
                                               const TemplatePtr& object3DTemplate,
                                               const TemplatePtr& containerTemplate,
                                               SettingsPtr cameraSettings, glm::vec2 renderTextureSize);
    // forceCreate = !ReuseExistingObjects.
    ShopRecordPtr GetOrCreateRendererFor(const std::string& id, const TemplatePtr& object3DTemplate,
                                         const TemplatePtr& containerTemplate, glm::vec2 renderTextureSize,
                                         SettingsPtr cameraSettings);
    ShopRecordPtr GetOrCreateRendererFor(const TemplatePtr& object3DTemplate,
                                         const TemplatePtr& containerTemplate, glm::vec2 renderTextureSize,
                                         SettingsPtr cameraSettings);

    // The first record made from both templates whose settings are that very object (null: any).
    ShopRecordPtr GetRendererFor(const TemplatePtr& object3DTemplate, const TemplatePtr& containerTemplate,
                                 const SettingsPtr& cameraSettings) const;
    // Not virtual: a method of the same name in a subclass hides it, and callers holding this type
    // still get this one.
    ShopRecordPtr CreateRendererFor(const std::string& id, const TemplatePtr& object3DTemplate,
                                    const TemplatePtr& containerTemplate, SettingsPtr cameraSettings,
                                    glm::vec2 renderTextureSize);

    static void RegisterType(Engine::TypeRegistry& registry);
};

}  // namespace Zarvex::Shop
