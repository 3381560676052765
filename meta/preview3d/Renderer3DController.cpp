/*
 * Manages previews of 3D objects: it copies templates to spots away from each other, keeps a
 * record of each by id and draws them into their textures with one camera of its own.
 * StartRendering finds or makes a record, then attaches the raw image; StopRendering detaches it
 * and leaves the record to retire itself later. LateUpdate takes the camera from one ready record
 * to the next, spreading the work over several frames when nbDispatch is above 1. The registry
 * _activeRenderers is shared by all these steps, and its order decides which turn draws which
 * record.
 */
#include "meta/preview3d/Renderer3DController.h"

#include <algorithm>
#include <random>

#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Transform.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Template.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "foundation/shell/ShellLog.h"
#include "foundation/utils/SceneObjectExtensions.h"

namespace Zarvex::Preview3D {

using Shell::LogSource;
using Shell::ShellLog;

int Renderer3DController::currentRenderersCount = 0;

namespace {

Engine::RectTransform* RectOf(Engine::RawImage* rawImage) {
    return rawImage ? Utils::SceneObjectExtensions::GetRectTransform(rawImage->gameObject()) : nullptr;
}

void Show(Engine::RawImage* rawImage, const RenderObjectData& record) {
    if (!rawImage) return;
    const auto& texture = record.renderTexture();
    // A record without a texture blanks the image, so the texture has to exist before this runs.
    // CreateRenderTextureIfNeeded later recognises the image by the colour texture stored here
    // when it swaps in a larger one.
    rawImage->texture = texture ? texture->ColorTexture() : nullptr;
}

// Ids are drawn apart from the race's seeded random numbers, so a preview never shifts a race.
std::mt19937& IdRandom() {
    // Seeded once, on first use, so callers must not expect the same ids in another run.
    static std::mt19937 random{std::random_device{}()};
    return random;
}

}  // namespace

Renderer3DController* Renderer3DController::GetOrCreate3DRenderer(const std::string& id,
                                                                  bool reuseExistingObjects,
                                                                  bool destroyNonrenderedObjects,
                                                                  bool checkIfRawImageIsVisibleOnScreen) {
    Renderer3DController* controller = nullptr;
    // Managers are told apart by the name of their game object, so renaming one makes the next
    // call with its old name create another.
    for (auto* candidate : Engine::FindObjectsOfType<Renderer3DController>()) {
        if (candidate->gameObject()->name() == id) {
            controller = candidate;
            break;
        }
    }
    if (!controller) {
        controller = Engine::GameObject::Create(id)->AddComponent<Renderer3DController>();
        controller->rendererIndex = NextRendererIndex();
    }
    // The flags are applied to a manager that was found as well, so the last caller decides for
    // everyone who shares it.
    controller->SetupRenderer(reuseExistingObjects, destroyNonrenderedObjects,
                              checkIfRawImageIsVisibleOnScreen);
    return controller;
}

void Renderer3DController::SetupRenderer(bool reuseExistingObjects, bool destroyNonrenderedObjects,
                                         bool checkIfRawImageIsVisibleOnScreen) {
    ReuseExistingObjects = reuseExistingObjects;
    DestroyNonrenderedObjects = destroyNonrenderedObjects;
    CheckIfRawImageIsVisibleOnScreen = checkIfRawImageIsVisibleOnScreen;
}

Renderer3DController::RecordPtr Renderer3DController::StartRendering(
    const std::string& id, const TemplatePtr& object3DTemplate, glm::vec2 renderTextureSize,
    Engine::RawImage* rawImage, bool forceCreate, SettingsPtr cameraSettings) {
    RecordPtr record = GetOrCreateRendererFor(id, object3DTemplate, renderTextureSize, forceCreate,
                                              std::move(cameraSettings));
    if (!record) return nullptr;
    // A new object is inactive until this call enables its record. With a null raw image the call
    // returns at once, so a new object stays inactive and is not drawn.
    record->AddRenderDisplay(RectOf(rawImage));
    Show(rawImage, *record);
    return record;
}

Renderer3DController::RecordPtr Renderer3DController::StartRendering(const TemplatePtr& object3DTemplate,
                                                                     glm::vec2 renderTextureSize,
                                                                     Engine::RawImage* rawImage,
                                                                     bool forceCreate,
                                                                     SettingsPtr cameraSettings) {
    // The record is looked up by template and settings object here, and a new one gets a random
    // id, which the caller can read from the result.
    RecordPtr record =
        GetOrCreateRendererFor(object3DTemplate, renderTextureSize, forceCreate, std::move(cameraSettings));
    if (!record) return nullptr;
    record->AddRenderDisplay(RectOf(rawImage));
    Show(rawImage, *record);
    return record;
}

std::string Renderer3DController::StartRenderingWithID(const TemplatePtr& object3DTemplate,
                                                       glm::vec2 renderTextureSize,
                                                       Engine::RawImage* rawImage, bool forceCreate,
                                                       SettingsPtr cameraSettings) {
    RecordPtr record =
        StartRendering(object3DTemplate, renderTextureSize, rawImage, forceCreate, std::move(cameraSettings));
    // An empty string tells the caller that no record could be found or made.
    return record ? record->id : std::string();
}

void Renderer3DController::StartRendering(const std::string& id, Engine::RawImage* rawImage) {
    RecordPtr record = GetRenderer(id);
    // An unknown id changes nothing, so the image keeps the texture it had.
    if (!record) return;
    record->AddRenderDisplay(RectOf(rawImage));
    Show(rawImage, *record);
}

void Renderer3DController::StartRendering(const RecordPtr& renderer, Engine::RawImage* rawImage) {
    if (!renderer) return;
    RecordPtr registered = GetRenderer(renderer->id);
    // The caller may hold a record that the registry has since dropped or replaced. Another root
    // under the same id means a different object took its place, so that record is disabled and
    // this one put in. Two records on the same root count as a match, and the registered one
    // stays.
    if (!registered || registered->rootObject() != renderer->rootObject()) {
        if (registered) registered->Disable();
        AddRenderer(renderer);
    }
    renderer->AddRenderDisplay(RectOf(rawImage));
    Show(rawImage, *renderer);
}

void Renderer3DController::StopRendering(const std::string& id, Engine::RawImage* rawImage) {
    if (RecordPtr record = GetRenderer(id)) StopRendering(record, rawImage);
}

void Renderer3DController::StopRendering(const RecordPtr& renderer, Engine::RawImage* rawImage) {
    if (!renderer) return;
    // The image goes blank at once, while the record waits for its delayed check; a start in the
    // same frame can therefore reuse the object. With a null image nothing happens.
    if (rawImage) rawImage->texture = nullptr;
    renderer->RemoveRenderDisplay(RectOf(rawImage));
}

Renderer3DController::RecordPtr Renderer3DController::GetOrCreateRendererFor(
    const std::string& id, const TemplatePtr& object3DTemplate, glm::vec2 renderTextureSize, bool forceCreate,
    SettingsPtr cameraSettings) {
    // ForceRender skips a record without settings, so a null argument becomes a default object.
    if (!cameraSettings) cameraSettings = std::make_shared<CameraSettings>();
    if (!forceCreate) {
        // An existing record is returned as it is: its template and settings stay even if the
        // caller passed different ones, and only its texture may grow.
        if (RecordPtr existing = GetRenderer(id)) {
            existing->CreateRenderTextureIfNeeded(renderTextureSize);
            return existing;
        }
    }
    // When creation is forced but the id is already registered, the request is refused and null is
    // returned.
    RecordPtr record = CreateRendererFor(id, object3DTemplate, std::move(cameraSettings), renderTextureSize);
    if (record) record->CreateRenderTextureIfNeeded(renderTextureSize);
    return record;
}

Renderer3DController::RecordPtr Renderer3DController::GetOrCreateRendererFor(
    const TemplatePtr& object3DTemplate, glm::vec2 renderTextureSize, bool forceCreate,
    SettingsPtr cameraSettings) {
    if (!cameraSettings) cameraSettings = std::make_shared<CameraSettings>();
    if (!forceCreate) {
        // Reuse needs the very settings object that the record holds, since a newly made one
        // matches no record.
        if (RecordPtr existing = GetRendererFor(object3DTemplate, cameraSettings)) {
            existing->CreateRenderTextureIfNeeded(renderTextureSize);
            return existing;
        }
    }
    RecordPtr record = CreateRendererFor(object3DTemplate, std::move(cameraSettings), renderTextureSize);
    if (record) record->CreateRenderTextureIfNeeded(renderTextureSize);
    return record;
}

Renderer3DController::RecordPtr Renderer3DController::GetOrCreateRendererFor(
    const std::string& id, const TemplatePtr& object3DTemplate, glm::vec2 renderTextureSize,
    SettingsPtr cameraSettings) {
    // The manager's reuse flag is the opposite of forceCreate: reuse true means an existing record
    // is looked for first.
    return GetOrCreateRendererFor(id, object3DTemplate, renderTextureSize, !ReuseExistingObjects,
                                  std::move(cameraSettings));
}

Renderer3DController::RecordPtr Renderer3DController::GetOrCreateRendererFor(
    const TemplatePtr& object3DTemplate, glm::vec2 renderTextureSize, SettingsPtr cameraSettings) {
    return GetOrCreateRendererFor(object3DTemplate, renderTextureSize, !ReuseExistingObjects,
                                  std::move(cameraSettings));
}

Renderer3DController::RecordPtr Renderer3DController::CreateRendererFor(const std::string& id,
                                                                        const TemplatePtr& object3DTemplate,
                                                                        SettingsPtr cameraSettings,
                                                                        glm::vec2 renderTextureSize) {
    if (!object3DTemplate) return nullptr;
    // The record must be owned by a shared_ptr, because its delayed removal takes a weak reference
    // to itself.
    auto record = std::make_shared<RenderObjectData>(id, this);
    return SubCreateRendererFor(record, object3DTemplate, std::move(cameraSettings), renderTextureSize);
}

Renderer3DController::RecordPtr Renderer3DController::CreateRendererFor(const TemplatePtr& object3DTemplate,
                                                                        SettingsPtr cameraSettings,
                                                                        glm::vec2 renderTextureSize) {
    if (!object3DTemplate) return nullptr;
    return CreateRendererFor(NewRandomId(), object3DTemplate, std::move(cameraSettings), renderTextureSize);
}

Renderer3DController::RecordPtr Renderer3DController::SubCreateRendererFor(
    const RecordPtr& renderer, const TemplatePtr& object3DTemplate, SettingsPtr cameraSettings,
    glm::vec2 /*renderTextureSize*/) {
    if (!renderer || !object3DTemplate) return nullptr;
    // Refused before anything is made, so no copy is left without a record.
    if (GetRenderer(renderer->id)) {
        ShellLog::LogError(LogSource::Shop, "[Renderer3DController] A renderer with id '" + renderer->id +
                                                "' is already registered; the new one is refused.");
        return nullptr;
    }
    renderer->cameraSettings = std::move(cameraSettings);
    renderer->object3DTemplate = object3DTemplate;
    renderer->enabled = true;
    // The position is worked out before the new record is registered, so it is based only on the
    // objects already there.
    Engine::GameObject* instance = InstantiateAt(*object3DTemplate, transform(), GetPositionToCreateObject(),
                                                 renderer->cameraSettings.get(), renderer->id);
    if (!instance) return nullptr;
    renderer->object3D = instance;
    renderer->rendererController = this;
    // Registered only after the copy succeeded, so a template that fails leaves no entry behind.
    _activeRenderers.emplace_back(renderer->id, renderer);
    // The record is enabled but its object is not active, which keeps it out of the render pass
    // until a display is added.
    instance->SetActive(false);
    return renderer;
}

Renderer3DController::RecordPtr Renderer3DController::GetRenderer(const std::string& id) const {
    // Creation refuses an id in use and AddRenderer replaces its entry, so at most one entry
    // matches.
    for (const auto& [key, record] : _activeRenderers)
        if (key == id) return record;
    return nullptr;
}

Renderer3DController::RecordPtr Renderer3DController::GetRendererFor(
    const TemplatePtr& object3DTemplate, const SettingsPtr& cameraSettings) const {
    for (const auto& [key, record] : _activeRenderers) {
        if (!record || record->object3DTemplate != object3DTemplate) continue;
        // Settings match by pointer, not by value: two objects with equal fields count as
        // different. Null accepts the first record of the template.
        if (!cameraSettings || record->cameraSettings == cameraSettings) return record;
    }
    return nullptr;
}

void Renderer3DController::AddRenderer(const RecordPtr& renderer) {
    if (!renderer) return;
    renderer->rendererController = this;
    auto it = std::find_if(_activeRenderers.begin(), _activeRenderers.end(),
                           [&](const auto& entry) { return entry.first == renderer->id; });
    if (it == _activeRenderers.end()) {
        _activeRenderers.emplace_back(renderer->id, renderer);
        return;
    }
    // The new record takes over the old one's slot, so the order of the entries does not change.
    RecordPtr replaced = std::exchange(it->second, renderer);
    // Adding the same record again must stop here, or the lines below would release its own
    // texture and displays.
    if (!replaced || replaced == renderer) return;
    replaced->ReleaseRenderTexture();
    replaced->rectTransforms.clear();
    Engine::GameObject* root = replaced->rootObject();
    const bool shared =
        root && std::any_of(_activeRenderers.begin(), _activeRenderers.end(), [&](const auto& entry) {
            // The new record is already in the registry at this point, so a root it shares with
            // the replaced one counts as used and is not destroyed.
            return entry.second && entry.second->rootObject() == root;
        });
    if (root && !shared) Engine::Object::Destroy(root);
    OnRendererStatusChange();
}

void Renderer3DController::RemoveRenderer(const std::string& id) {
    // Drops the entry alone. The object, the texture and the camera's state are left to the
    // caller, as RemoveRenderDisplayAction handles them around this call.
    std::erase_if(_activeRenderers, [&](const auto& entry) { return entry.first == id; });
}

void Renderer3DController::EnableRenderer(const std::string& id, bool enable) {
    // Only the flag changes. Unlike the record's own Enable, this keeps the object active and the
    // texture and displays in place, so drawing can resume without setting them up again.
    if (RecordPtr record = GetRenderer(id)) record->enabled = enable;
}

std::vector<Renderer3DController::RecordPtr> Renderer3DController::GetAllRenderers() const {
    std::vector<RecordPtr> all;
    for (const auto& [key, record] : _activeRenderers) all.push_back(record);
    return all;
}

std::vector<Renderer3DController::RecordPtr> Renderer3DController::GetActiveRenderers() const {
    std::vector<RecordPtr> active;
    // Uses the same readiness test as RenderPass but ignores the dispatch turns, so it can list
    // more than one pass draws.
    for (const auto& [key, record] : _activeRenderers)
        if (record && record->IsReadyToRender(CheckIfRawImageIsVisibleOnScreen)) active.push_back(record);
    return active;
}

void Renderer3DController::ClearAll() {
    // The registry is emptied before anything is destroyed, so a lookup made during the clean-up
    // finds no half-cleared record.
    Registry records = std::move(_activeRenderers);
    _activeRenderers.clear();
    for (const auto& [key, record] : records)
        if (record) record->ReleaseRenderTexture();
    for (const auto& [key, record] : records) {
        if (!record) continue;
        Engine::GameObject* root = record->rootObject();
        // Records can share one root object, and the pending check keeps the second of them from
        // destroying it again.
        if (root && !root->IsDestroyPending()) Engine::Object::Destroy(root);
    }
    OnRendererStatusChange();
}

void Renderer3DController::SetLayerToAll(Engine::GameObject* go, int layerNumber) {
    if (!go) return;
    // The preview camera draws a single layer, so a child left on another layer would be missing
    // from the picture.
    go->SetLayer(layerNumber);
    for (Engine::Transform* child : go->transform()->children())
        if (child->gameObject()) SetLayerToAll(child->gameObject(), layerNumber);
}

void Renderer3DController::ForceRender(const RecordPtr& renderer) {
    if (!renderer || !renderer->cameraSettings) return;
    Engine::Camera* camera = renderCamera();
    if (!camera) return;
    // This must come before SetupCamera, which adds the offset to the current position. Without
    // the reset the camera would drift further with each record and frame.
    camera->transform()->SetPosition(renderer->GetPosition());
    camera->targetTexture = renderer->renderTexture();
    renderer->cameraSettings->SetupCamera(*camera);
    // Set again on each render, so a changed Item3DRotation shows in the next picture and a turn
    // made elsewhere is overwritten.
    if (Engine::GameObject* root = renderer->rootObject())
        root->transform()->SetRotation(CameraSettings::ToRotation(renderer->cameraSettings->Item3DRotation));
    camera->Render();
}

void Renderer3DController::OnRendererStatusChange() {
    Engine::Camera* camera = renderCamera();
    if (!camera) return;
    // One enabled record is enough to keep the camera's object active; while it is inactive,
    // RenderPass returns early.
    const bool anyEnabled =
        std::any_of(_activeRenderers.begin(), _activeRenderers.end(),
                    [](const auto& entry) { return entry.second && entry.second->enabled; });
    Utils::SceneObjectExtensions::SetActiveIfNeeded(camera->gameObject(), anyEnabled);
}

Engine::Camera* Renderer3DController::renderCamera() {
    // Made on first use and made again if the earlier one is gone, so callers should ask here each
    // time instead of keeping the pointer.
    if (Engine::Camera* camera = _renderCamera.Get()) return camera;
    // A manager on its way out must not gain a new child, so callers have to handle null.
    if (!gameObject() || IsDestroyPending() || !IsAlive()) return nullptr;
    Engine::GameObject* go = Engine::GameObject::Create(gameObject()->name() + " - Renderer Camera");
    go->transform()->SetParent(transform(), false);
    auto* camera = go->AddComponent<Engine::Camera>();
    const int layer = rendererLayer();
    // Layer 8 gives the mask 256. A missing layer gives 0, so the camera draws no object at all
    // instead of objects from other layers.
    camera->cullingMask = layer >= 0 ? (1u << layer) : 0u;
    camera->targetTexture = defaultTexture();
    go->SetActive(true);
    _renderCamera = camera;
    return camera;
}

int Renderer3DController::rendererLayer() {
    if (_rendererLayer >= 0) return _rendererLayer;
    _rendererLayer = Engine::LayerMask::NameToLayer(RendererLayerName);
    // A layer that was found is cached, while a missing one is looked up again on each call; the
    // flag keeps the error from being logged every time.
    if (_rendererLayer < 0 && !_missingLayerReported) {
        _missingLayerReported = true;
        ShellLog::LogError(LogSource::Shop, std::string("[Renderer3DController] The layer '") +
                                                RendererLayerName +
                                                "' is not configured; previews draw nothing.");
    }
    return _rendererLayer;
}

const std::shared_ptr<Engine::RenderTexture>& Renderer3DController::defaultTexture() {
    // Owned by the manager and not borrowed from the pool, so the holder counts do not apply to
    // it.
    if (!_defaultTexture) {
        _defaultTexture = std::make_shared<Engine::RenderTexture>(1, 1);
        _defaultTexture->name = gameObject() ? gameObject()->name() + " - Idle" : "Idle";
    }
    return _defaultTexture;
}

glm::vec3 Renderer3DController::GetPositionToCreateObject() const {
    // Call the starting offset S and the x step X: the first object stands at S + X and the second
    // at S + 2X. Removing one in the middle leaves its gap open; removing the furthest frees its
    // place for the next.
    float furthest = static_cast<float>(STARTING_OFFSET_3D_OBJECTS);
    for (const auto& [key, record] : _activeRenderers) {
        const Engine::GameObject* root = record ? record->rootObject() : nullptr;
        furthest = std::max(furthest, root ? root->transform()->position().x : 0.0f);
    }
    const Engine::Camera* main = Engine::Camera::main();
    // With the main camera at z -30 the base depth is -30; with it at 5, or with no main camera,
    // it is -10. The starting offset is then subtracted. The y value depends on rendererIndex, so
    // managers with different indexes use different rows.
    const float cameraZ = main ? main->transform()->position().z : -10.0f;
    return {furthest + OFFSET_X_ON_PAGE,
            static_cast<float>(STARTING_OFFSET_3D_OBJECTS + OFFSET_Y_BETWEEN_STATUSES * rendererIndex),
            std::min(cameraZ, -10.0f) - STARTING_OFFSET_3D_OBJECTS};
}

std::string Renderer3DController::NewRandomId() const {
    // The distribution includes both ends, hence the minus one: the limit itself is never drawn.
    std::uniform_int_distribution<int> draw(0, RandomIdLimit - 1);
    std::string id;
    // A taken id is drawn again, since SubCreateRendererFor would refuse it. This relies on the
    // registry holding far fewer records than RandomIdLimit.
    do {
        id = std::to_string(draw(IdRandom()));
    } while (GetRenderer(id));
    return id;
}

Engine::GameObject* Renderer3DController::InstantiateAt(const Engine::Template& original,
                                                        Engine::Transform* parent, glm::vec3 position,
                                                        const CameraSettings* cameraSettings,
                                                        const std::string& name) {
    Engine::GameObject* instance = Engine::Instantiate(original, parent);
    if (!instance) {
        ShellLog::LogError(LogSource::Shop, "[Renderer3DController] The template '" + original.Name() +
                                                "' could not be copied.");
        return nullptr;
    }
    instance->transform()->SetPosition(position);
    instance->transform()->SetRotation(
        CameraSettings::ToRotation(cameraSettings ? cameraSettings->Item3DRotation : glm::vec3(0.0f)));
    instance->SetName(name);
    // Covers the whole copy, because children keep whatever layer the template gave them.
    SetLayerToAll(instance, rendererLayer());
    return instance;
}

void Renderer3DController::Awake() {
    // A manager at the top of the scene is kept across scene loads; a nested one shares the fate
    // of its parent.
    if (!transform()->parent()) Engine::GameObject::DontDestroyOnLoad(gameObject());
    // Objects left from an earlier life of this manager.
    const std::vector<Engine::Transform*> children = transform()->children();
    // Walks a copy of the child list, so changes to the real one while children are destroyed
    // cannot disturb the loop.
    for (Engine::Transform* child : children)
        if (child->gameObject()) Engine::Object::Destroy(child->gameObject());
    // An index that was already set is kept; -1 marks a manager that has none yet.
    if (rendererIndex == -1) rendererIndex = NextRendererIndex();
}

void Renderer3DController::LateUpdate() {
    RenderPass();
}

void Renderer3DController::RenderPass() {
    if (!ready) return;
    Engine::Camera* camera = renderCamera();
    if (!camera || !camera->gameObject()->activeSelf()) return;
    // The ids are copied and each record is looked up again in the loop, so a registry change
    // during a render cannot invalidate the iteration; a record removed meanwhile is skipped.
    std::vector<std::string> keys;
    keys.reserve(_activeRenderers.size());
    for (const auto& [key, record] : _activeRenderers) keys.push_back(key);
    const size_t count = keys.size();
    // With nbDispatch 3 and seven records, successive passes visit 0, 3, 6, then 1, 4, then 2, 5,
    // and start over. At 1 or below each pass visits them all.
    const size_t step = nbDispatch > 1 ? static_cast<size_t>(nbDispatch) : 1;
    // A negative turn would become a huge index when cast to size_t, so it is raised to 0 first.
    const size_t first = nbDispatch > 1 ? static_cast<size_t>(std::max(0, currentDispatchFrame)) : 0;
    for (size_t i = first; i < count; i += step) {
        RecordPtr record = GetRenderer(keys[i]);
        if (record && record->IsReadyToRender(CheckIfRawImageIsVisibleOnScreen)) ForceRender(record);
    }
    // The turn moves on even if none of its records were ready, so the others are not held up.
    if (nbDispatch > 1) currentDispatchFrame = (currentDispatchFrame + 1) % nbDispatch;
    // The last record's texture may go back to the pool before the next pass, so the camera must
    // not keep it as its target.
    camera->targetTexture = defaultTexture();
}

void Renderer3DController::OnDestroy() {
    // The records may outlive the manager in their clients' caches; their textures go back now.
    for (const auto& [key, record] : _activeRenderers)
        if (record) record->ReleaseRenderTexture();
}

void Renderer3DController::RegisterType(Engine::TypeRegistry& registry) {
    if (registry.Of<Renderer3DController>()) return;
    CameraSettings::RegisterType(registry);
    using C = Renderer3DController;
    // Only the configuration is described to the registry. The records, the camera and the
    // dispatch turn are runtime state and are left out.
    auto type = registry.Class<C>("Zarvex.Preview3D.Renderer3DController")
                    .Component()
                    .Field("nbDispatch", &C::nbDispatch)
                    .Field("ready", &C::ready)
                    .Field("ReuseExistingObjects", &C::ReuseExistingObjects)
                    .Field("DestroyNonrenderedObjects", &C::DestroyNonrenderedObjects)
                    .Field("CheckIfRawImageIsVisibleOnScreen", &C::CheckIfRawImageIsVisibleOnScreen)
                    .Field("rendererIndex", &C::rendererIndex);
    type.AddableComponent();
}

}  // namespace Zarvex::Preview3D
