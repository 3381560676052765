/*
 * Builds and reuses the render records of shop items, each an item object that may sit inside a
 * container object. GetOrCreateRenderer yields the controller for a name; its
 * GetOrCreateRendererFor overloads then look for a record by id or by templates and otherwise go
 * through CreateRendererFor to SubCreateRendererFor, which instantiates the objects and adds the
 * record. The objects start hidden, and the records handed out have been asked for a render
 * texture of the wanted size.
 */
#include "meta/shop/ShopRendererController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/Template.h"
#include "foundation/shell/ShellLog.h"

namespace Zarvex::Shop {

using Shell::LogSource;
using Shell::ShellLog;

// The name of the game object serves as the key: the first controller whose object is called id is
// used, and a new object with that name is made if there is none.
ShopRendererController* ShopRendererController::GetOrCreateRenderer(const std::string& id,
                                                                    bool reuseExistingObjects,
                                                                    bool destroyNonrenderedObjects,
                                                                    bool checkIfRawImageIsVisibleOnScreen) {
    ShopRendererController* controller = nullptr;
    for (auto* candidate : Engine::FindObjectsOfType<ShopRendererController>()) {
        if (candidate->gameObject()->name() == id) {
            controller = candidate;
            break;
        }
    }
    if (!controller) {
        controller = Engine::GameObject::Create(id)->AddComponent<ShopRendererController>();
        // Given once, at creation; a controller that is found again keeps its index.
        controller->rendererIndex = NextRendererIndex();
    }
    // Runs for a found controller too, so the flags of the latest caller replace the earlier ones.
    controller->SetupRenderer(reuseExistingObjects, destroyNonrenderedObjects,
                              checkIfRawImageIsVisibleOnScreen);
    return controller;
}

// The record passed in supplies just its id. A fresh ShopSpecificRenderItem takes its place in the
// base class's creation, so that later casts to the shop type succeed; callers must go on with the
// returned record, not with their own.
ShopRendererController::RecordPtr ShopRendererController::SubCreateRendererFor(
    const RecordPtr& renderer, const TemplatePtr& object3DTemplate, SettingsPtr cameraSettings,
    glm::vec2 renderTextureSize) {
    if (!renderer) return nullptr;
    auto shopRecord = std::make_shared<ShopSpecificRenderItem>(renderer->id, this);
    RecordPtr record = Renderer3DController::SubCreateRendererFor(
        shopRecord, object3DTemplate, std::move(cameraSettings), renderTextureSize);
    if (record) record->CreateRenderTextureIfNeeded(renderTextureSize);
    return record;
}

// With forceCreate the lookup is skipped and a new record is built under the same id. The result
// is null if nothing could be made, for instance without an item template.
ShopRendererController::ShopRecordPtr ShopRendererController::GetOrCreateRendererFor(
    const std::string& id, const TemplatePtr& object3DTemplate, const TemplatePtr& containerTemplate,
    glm::vec2 renderTextureSize, bool forceCreate, SettingsPtr cameraSettings) {
    if (!cameraSettings) cameraSettings = std::make_shared<Preview3D::CameraSettings>();
    if (!forceCreate) {
        // A record under this id that is not a shop record counts as not found.
        if (auto existing = std::dynamic_pointer_cast<ShopSpecificRenderItem>(GetRenderer(id))) {
            // The record may have been made for another size, so the texture is checked against
            // the present request.
            existing->CreateRenderTextureIfNeeded(renderTextureSize);
            return existing;
        }
    }
    ShopRecordPtr record = CreateRendererFor(id, object3DTemplate, containerTemplate,
                                             std::move(cameraSettings), renderTextureSize);
    if (record) record->CreateRenderTextureIfNeeded(renderTextureSize);
    return record;
}

ShopRendererController::ShopRecordPtr ShopRendererController::GetOrCreateRendererFor(
    const TemplatePtr& object3DTemplate, const TemplatePtr& containerTemplate, glm::vec2 renderTextureSize,
    bool forceCreate, SettingsPtr cameraSettings) {
    if (!cameraSettings) cameraSettings = std::make_shared<Preview3D::CameraSettings>();
    if (!forceCreate) {
        if (ShopRecordPtr existing = GetRendererFor(object3DTemplate, containerTemplate, cameraSettings)) {
            existing->CreateRenderTextureIfNeeded(renderTextureSize);
            return existing;
        }
    }
    // Checked before an id is made up, since CreateRendererFor refuses a missing item template
    // anyway.
    if (!object3DTemplate) return nullptr;
    ShopRecordPtr record = CreateRendererFor(NewRandomId(), object3DTemplate, containerTemplate,
                                             std::move(cameraSettings), renderTextureSize);
    if (record) record->CreateRenderTextureIfNeeded(renderTextureSize);
    return record;
}

// Leaves the choice to the controller: forceCreate is the opposite of ReuseExistingObjects, so a
// controller set to reuse looks for a record first.
ShopRendererController::ShopRecordPtr ShopRendererController::GetOrCreateRendererFor(
    const std::string& id, const TemplatePtr& object3DTemplate, const TemplatePtr& containerTemplate,
    glm::vec2 renderTextureSize, SettingsPtr cameraSettings) {
    return GetOrCreateRendererFor(id, object3DTemplate, containerTemplate, renderTextureSize,
                                  !ReuseExistingObjects, std::move(cameraSettings));
}

ShopRendererController::ShopRecordPtr ShopRendererController::GetOrCreateRendererFor(
    const TemplatePtr& object3DTemplate, const TemplatePtr& containerTemplate, glm::vec2 renderTextureSize,
    SettingsPtr cameraSettings) {
    return GetOrCreateRendererFor(object3DTemplate, containerTemplate, renderTextureSize,
                                  !ReuseExistingObjects, std::move(cameraSettings));
}

// Both templates must be the same objects, and a null container template matches only records
// without one. Settings are compared by pointer, not by content; passing null accepts a record
// with any settings.
ShopRendererController::ShopRecordPtr ShopRendererController::GetRendererFor(
    const TemplatePtr& object3DTemplate, const TemplatePtr& containerTemplate,
    const SettingsPtr& cameraSettings) const {
    for (const auto& [key, record] : activeRenderers()) {
        auto shopRecord = std::dynamic_pointer_cast<ShopSpecificRenderItem>(record);
        if (!shopRecord || shopRecord->object3DTemplate != object3DTemplate ||
            shopRecord->containerTemplate != containerTemplate)
            continue;
        if (!cameraSettings || shopRecord->cameraSettings == cameraSettings) return shopRecord;
    }
    return nullptr;
}

ShopRendererController::ShopRecordPtr ShopRendererController::CreateRendererFor(
    const std::string& id, const TemplatePtr& object3DTemplate, const TemplatePtr& containerTemplate,
    SettingsPtr cameraSettings, glm::vec2 renderTextureSize) {
    if (!object3DTemplate) return nullptr;
    auto record = std::make_shared<ShopSpecificRenderItem>(id, this);
    ShopRecordPtr made = SubCreateRendererFor(record, object3DTemplate, containerTemplate,
                                              std::move(cameraSettings), renderTextureSize);
    if (made) made->CreateRenderTextureIfNeeded(renderTextureSize);
    return made;
}

ShopRendererController::ShopRecordPtr ShopRendererController::SubCreateRendererFor(
    const ShopRecordPtr& renderer, const TemplatePtr& object3DTemplate, const TemplatePtr& containerTemplate,
    SettingsPtr cameraSettings, glm::vec2 /*renderTextureSize*/) {
    // One of the two templates is enough here, although CreateRendererFor insists on the item
    // template.
    if (!renderer || (!object3DTemplate && !containerTemplate)) return nullptr;
    renderer->cameraSettings = std::move(cameraSettings);
    renderer->enabled = true;
    // Asked for once, so the container and an item on its own would use the same spot.
    const glm::vec3 position = GetPositionToCreateObject();
    // Read from the record, because the parameter has been moved from and is empty by now.
    const Preview3D::CameraSettings* settings = renderer->cameraSettings.get();

    Engine::GameObject* containerObject = nullptr;
    if (containerTemplate) {
        containerObject =
            InstantiateAt(*containerTemplate, transform(), position, settings, renderer->id + " Container");
        if (containerObject) {
            // Without a Shop3DItemContainer the object cannot serve as a container. It is
            // destroyed and containerObject reset to null, which makes the code below treat the
            // item as standing alone: placed under the controller and hidden by itself.
            auto* box = containerObject->GetComponent<Shop3DItemContainer>();
            if (!box) {
                ShellLog::LogError(LogSource::Shop,
                                   "[ShopRendererController] The container template '" +
                                       containerTemplate->Name() +
                                       "' has no Shop3DItemContainer; its item is shown on its own.");
                Engine::Object::Destroy(containerObject);
                containerObject = nullptr;
            } else {
                renderer->container = box;
                // Stored only for an accepted container, so GetRendererFor does not report a
                // record as having a container that was dropped.
                renderer->containerTemplate = containerTemplate;
            }
        }
    }
    if (object3DTemplate) {
        Engine::Transform* holder = nullptr;
        if (containerObject) {
            Shop3DItemContainer* box = renderer->container.Get();
            // A container that names no holder takes the item directly under its own transform.
            holder = box && box->holder ? box->holder.Get() : containerObject->transform();
        }
        // Inside a container the item is placed at the holder's position, otherwise at the
        // position obtained above.
        Engine::GameObject* item =
            InstantiateAt(*object3DTemplate, holder ? holder : transform(),
                          holder ? holder->position() : position, settings, renderer->id);
        if (item) {
            renderer->object3D = item;
            renderer->object3DTemplate = object3DTemplate;
            // Inside a container the item stays active: only the container is switched by displays.
            if (!containerObject) item->SetActive(false);
        }
    }
    // With neither object made, the record is given up before AddRenderer, so no lookup can find
    // an empty one.
    if (!renderer->rootObject()) return nullptr;
    // The container is the root: like an item on its own, it shows with its first display.
    if (containerObject) containerObject->SetActive(false);
    // Comes last, so a record is listed only once its objects, templates and settings are filled
    // in.
    AddRenderer(renderer);
    return renderer;
}

void ShopRendererController::RegisterType(Engine::TypeRegistry& registry) {
    if (registry.Of<ShopRendererController>()) return;
    // The base type goes first, as the Base call below refers to it.
    Preview3D::Renderer3DController::RegisterType(registry);
    Shop3DItemContainer::RegisterType(registry);
    auto type = registry.Class<ShopRendererController>("Zarvex.Shop.ShopRendererController")
                    .Base<Preview3D::Renderer3DController>()
                    .Component();
    type.AddableComponent();
}

}  // namespace Zarvex::Shop
