#pragma once
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "meta/preview3d/CameraSettings.h"

namespace Engine {
class GameObject;
class RawImage;
class RectTransform;
class RenderTexture;
class Template;
}  // namespace Engine

namespace Zarvex::Preview3D {

class Renderer3DController;

// One object drawn by a render manager into a pooled render texture, and the interface
// rectangles (raw images) that show that texture. Main thread only.
class RenderObjectData : public std::enable_shared_from_this<RenderObjectData> {
public:
    RenderObjectData(std::string id, Renderer3DController* rendererController);
    virtual ~RenderObjectData();
    RenderObjectData(const RenderObjectData&) = delete;
    RenderObjectData& operator=(const RenderObjectData&) = delete;

    std::string id;
    bool enabled = false;
    std::shared_ptr<CameraSettings> cameraSettings;
    Engine::Ref<Engine::GameObject> object3D;
    std::shared_ptr<const Engine::Template> object3DTemplate;
    Engine::Ref<Renderer3DController> rendererController;
    // Each rectangle at most once.
    std::vector<Engine::Ref<Engine::RectTransform>> rectTransforms;

    // What is activated, placed and rendered for this record.
    virtual Engine::GameObject* rootObject() const;

    const std::shared_ptr<Engine::RenderTexture>& renderTexture() const { return _renderTexture; }
    // Takes `texture` as this record's too (two looks of one item share one texture); the
    // texture goes back to the pool only once its last holder lets go.
    void SetRenderTexture(const std::shared_ptr<Engine::RenderTexture>& texture);

    glm::vec3 GetPosition() const;
    bool IsReadyToRender(bool checkIfVisibleOnScreen) const;
    // Also (de)activates the root object; disabling returns the texture and forgets the displays.
    void Enable(bool enable);
    void Disable() { Enable(false); }

    void AddRenderDisplay(Engine::RectTransform* rect);
    // The record is let go one frame later unless a display comes back in between.
    void RemoveRenderDisplay(Engine::RectTransform* rect);
    void RemoveRenderDisplayAction();
    // Live displays.
    int DisplayCount() const;

    // Square power-of-two texture at least as large as the size's larger side; never shrinks.
    void CreateRenderTextureIfNeeded(glm::vec2 renderTextureSize);
    // This record lets go of its own texture and forgets it.
    void ReleaseRenderTexture();
    // This record lets go of `texture`; its own field is left alone.
    void ReleaseRenderTexture(const std::shared_ptr<Engine::RenderTexture>& texture);

    static int GetClosestPowerOf2(int i);
    // How many records hold the texture now (0: not borrowed by any).
    static int HolderCount(const Engine::RenderTexture* texture);

    // The raw image whose rectangle `rect` is.
    static Engine::RawImage* RawImageOf(const Engine::RectTransform* rect);

private:
    std::shared_ptr<Engine::RenderTexture> _renderTexture;
};

}  // namespace Zarvex::Preview3D
