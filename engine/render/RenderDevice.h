#pragma once
#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "engine/render/Bitmap.h"
#include "engine/render/Mesh.h"
#include "engine/render/OverlayDrawList.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SceneDrawList.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

namespace Engine {

// Draws scene and overlay lists with the GL context current on this thread.
// Shaders are compiled once, at creation.
class RenderDevice {
public:
    // Null, with a log line, when there is no current GL 3.3 context or a shader fails.
    static std::unique_ptr<RenderDevice> Create(int screenWidth, int screenHeight);
    ~RenderDevice();
    RenderDevice(const RenderDevice&) = delete;
    RenderDevice& operator=(const RenderDevice&) = delete;

    // The default framebuffer's size; follow the window's resize events.
    void SetScreenSize(int width, int height);
    int ScreenWidth() const { return _screenWidth; }
    int ScreenHeight() const { return _screenHeight; }

    // One camera's frame into its target (the screen when it has none): clear (and the sky), shadow map,
    // opaque meshes, then transparent meshes, lines and particles back to front.
    void Render(const SceneDrawList& scene);
    // The 2D list on top of whatever the target holds.
    void DrawOverlay(const OverlayDrawList& overlay, const std::shared_ptr<RenderTexture>& target = nullptr);
    // Clears the whole target to one colour, depth included.
    void Clear(const glm::vec4& color, const std::shared_ptr<RenderTexture>& target = nullptr);

    // The target's pixels now (top row first); the screen's back buffer when target is null.
    Bitmap ReadPixels(const std::shared_ptr<RenderTexture>& target = nullptr);
    bool Screenshot(const std::string& pngPath, const std::shared_ptr<RenderTexture>& target = nullptr);

    // GL draw calls since the last ResetStats (each mesh, line set, particle system and overlay batch is
    // one).
    int DrawCalls() const { return _drawCalls; }
    void ResetStats() { _drawCalls = 0; }

    static constexpr int ShadowMapSize = 2048;

private:
    RenderDevice() = default;
    bool Init(int screenWidth, int screenHeight);
    glm::ivec2 BindTarget(const std::shared_ptr<RenderTexture>& target);
    bool RenderShadowMap(const SceneDrawList& scene, glm::mat4& lightViewProj);
    void DrawInstance(const SceneDrawList::Instance& instance, const glm::mat4& view,
                      const glm::mat4& projection);
    void ApplyMaterial(const Material& material);
    void DrawSky(const Material& sky, int viewportY, int viewportHeight);
    void DrawLines(const SceneDrawList& scene, const glm::mat4& view, const glm::mat4& projection);
    void DrawParticles(const SceneDrawList& scene, const ParticleSystem& system, const glm::mat4& view,
                       const glm::mat4& projection);
    void DrawDynamic(const std::shared_ptr<Texture>& texture, const glm::mat4& view,
                     const glm::mat4& projection);

    int _screenWidth = 0;
    int _screenHeight = 0;
    std::unique_ptr<Shader> _sceneShader;
    std::unique_ptr<Shader> _depthShader;
    std::unique_ptr<Shader> _overlayShader;
    std::unique_ptr<Shader> _skyShader;
    unsigned _skyVao = 0;
    std::shared_ptr<Texture> _white;
    std::shared_ptr<Texture> _particleDot;
    std::shared_ptr<Mesh> _dynamic;  // lines and particles, rebuilt per draw
    unsigned _shadowFramebuffer = 0;
    unsigned _shadowTexture = 0;
    unsigned _overlayVao = 0;
    unsigned _overlayVbo = 0;
    size_t _overlayCapacity = 0;
    int _generation = 0;
    int _drawCalls = 0;
};

}  // namespace Engine
