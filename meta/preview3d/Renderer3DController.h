#pragma once
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "meta/preview3d/CameraSettings.h"
#include "meta/preview3d/RenderObjectData.h"

namespace Engine {
class Camera;
class GameObject;
class RawImage;
class RenderTexture;
class Template;
class TypeRegistry;
}  // namespace Engine

namespace Zarvex::Preview3D {

// Draws 3D objects into interface images: each object lives far from the race on the layer
// "Renderer3D", and the manager's own camera renders it into a pooled square texture that the
// raw images showing it display. Records are kept by id in registration order. Main thread only.
class Renderer3DController : public Engine::Component {
public:
    using TemplatePtr = std::shared_ptr<const Engine::Template>;
    using SettingsPtr = std::shared_ptr<CameraSettings>;
    using RecordPtr = std::shared_ptr<RenderObjectData>;
    using Registry = std::vector<std::pair<std::string, RecordPtr>>;

    static constexpr int STARTING_OFFSET_3D_OBJECTS = 200;
    static constexpr int OFFSET_X_ON_PAGE = 50;
    static constexpr int OFFSET_Y_BETWEEN_STATUSES = 50;
    static constexpr const char* RendererLayerName = "Renderer3D";
    static constexpr int RandomIdLimit = 999999;

    int nbDispatch = 1;
    int currentDispatchFrame = 0;
    bool ready = true;
    bool ReuseExistingObjects = true;
    bool DestroyNonrenderedObjects = false;
    bool CheckIfRawImageIsVisibleOnScreen = false;
    int rendererIndex = -1;

    // Process-wide: raised by one before each index handed out.
    static int currentRenderersCount;
    static int NextRendererIndex() { return ++currentRenderersCount; }

    // The manager on an active object named `id`, else a new object of that name with one.
    static Renderer3DController* GetOrCreate3DRenderer(const std::string& id, bool reuseExistingObjects,
                                                       bool destroyNonrenderedObjects,
                                                       bool checkIfRawImageIsVisibleOnScreen);
    void SetupRenderer(bool reuseExistingObjects, bool destroyNonrenderedObjects,
                       bool checkIfRawImageIsVisibleOnScreen);

    // Displays: the raw image's rectangle becomes a display of the record and shows its texture.
    RecordPtr StartRendering(const std::string& id, const TemplatePtr& object3DTemplate,
                             glm::vec2 renderTextureSize, Engine::RawImage* rawImage, bool forceCreate,
                             SettingsPtr cameraSettings);
    RecordPtr StartRendering(const TemplatePtr& object3DTemplate, glm::vec2 renderTextureSize,
                             Engine::RawImage* rawImage, bool forceCreate, SettingsPtr cameraSettings);
    // The record's id, empty when none could be made.
    std::string StartRenderingWithID(const TemplatePtr& object3DTemplate, glm::vec2 renderTextureSize,
                                     Engine::RawImage* rawImage, bool forceCreate,
                                     SettingsPtr cameraSettings);
    void StartRendering(const std::string& id, Engine::RawImage* rawImage);
    void StartRendering(const RecordPtr& renderer, Engine::RawImage* rawImage);
    void StopRendering(const std::string& id, Engine::RawImage* rawImage);
    void StopRendering(const RecordPtr& renderer, Engine::RawImage* rawImage);

    virtual RecordPtr GetOrCreateRendererFor(const std::string& id, const TemplatePtr& object3DTemplate,
                                             glm::vec2 renderTextureSize, bool forceCreate,
                                             SettingsPtr cameraSettings);
    virtual RecordPtr GetOrCreateRendererFor(const TemplatePtr& object3DTemplate, glm::vec2 renderTextureSize,
                                             bool forceCreate, SettingsPtr cameraSettings);
    virtual RecordPtr SubCreateRendererFor(const RecordPtr& renderer, const TemplatePtr& object3DTemplate,
                                           SettingsPtr cameraSettings, glm::vec2 renderTextureSize);
    // forceCreate = !ReuseExistingObjects.
    RecordPtr GetOrCreateRendererFor(const std::string& id, const TemplatePtr& object3DTemplate,
                                     glm::vec2 renderTextureSize, SettingsPtr cameraSettings);
    RecordPtr GetOrCreateRendererFor(const TemplatePtr& object3DTemplate, glm::vec2 renderTextureSize,
                                     SettingsPtr cameraSettings);

    RecordPtr CreateRendererFor(const std::string& id, const TemplatePtr& object3DTemplate,
                                SettingsPtr cameraSettings, glm::vec2 renderTextureSize);
    RecordPtr CreateRendererFor(const TemplatePtr& object3DTemplate, SettingsPtr cameraSettings,
                                glm::vec2 renderTextureSize);

    RecordPtr GetRenderer(const std::string& id) const;
    // The first record made from the template whose settings are that very object (null: any).
    RecordPtr GetRendererFor(const TemplatePtr& object3DTemplate, const SettingsPtr& cameraSettings) const;
    // Registers under the record's id, in the place of any record there; the replaced record's
    // object goes unless another record still uses it.
    void AddRenderer(const RecordPtr& renderer);
    void RemoveRenderer(const std::string& id);
    void EnableRenderer(const std::string& id, bool enable);
    void DisableRenderer(const std::string& id) { EnableRenderer(id, false); }
    std::vector<RecordPtr> GetAllRenderers() const;
    std::vector<RecordPtr> GetActiveRenderers() const;
    const Registry& activeRenderers() const { return _activeRenderers; }
    // Every texture back (each once), every object destroyed, the registry empty.
    void ClearAll();
    static void SetLayerToAll(Engine::GameObject* go, int layerNumber);

    void ForceRender(const RecordPtr& renderer);
    // The camera's object is active exactly while some record is enabled.
    void OnRendererStatusChange();

    Engine::Camera* renderCamera();
    int rendererLayer();
    const std::shared_ptr<Engine::RenderTexture>& defaultTexture();
    // Beyond the furthest object on this manager's row, far behind the main camera.
    glm::vec3 GetPositionToCreateObject() const;

    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

    static void RegisterType(Engine::TypeRegistry& registry);

protected:
    // A fresh random id that no record uses.
    std::string NewRandomId() const;
    // Puts the copy at `position` with the settings' rotation, names it and moves it to the layer.
    Engine::GameObject* InstantiateAt(const Engine::Template& original, Engine::Transform* parent,
                                      glm::vec3 position, const CameraSettings* cameraSettings,
                                      const std::string& name);
    void RenderPass();

private:
    Registry _activeRenderers;
    std::shared_ptr<Engine::RenderTexture> _defaultTexture;
    Engine::Ref<Engine::Camera> _renderCamera;
    int _rendererLayer = -1;
    bool _missingLayerReported = false;
};

}  // namespace Zarvex::Preview3D
