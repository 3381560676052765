/*
 * Draws 3D scenes and 2D overlays with OpenGL, into a render texture or the screen. Create needs a
 * current GL context and builds the shaders, the shadow map and the buffers that later calls
 * share. Render first draws the shadow map, then clears and paints the sky, then opaque instances,
 * and last the blended ones, lines and particles, which reuse one dynamic mesh. DrawOverlay
 * collects quads and glyphs into batches and draws them without a depth test. GL state carries
 * over between the methods, so their order inside Render matters.
 */
#include "engine/render/RenderDevice.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/render/FontAtlasTexture.h"
#include "engine/render/GlContext.h"
#include "engine/ui/Font.h"

namespace Engine {
namespace {

// v_depth is the distance along the view's z axis, which the fog uses. The position is also
// carried into the light's clip space, so the fragment shader can look it up in the shadow map.
const char* kSceneVertex = R"(#version 330 core
in vec3 a_position;
in vec3 a_normal;
in vec2 a_uv;
in vec4 a_color;
uniform mat4 u_model;
uniform mat4 u_normalMatrix;
uniform mat4 u_view;
uniform mat4 u_projection;
uniform mat4 u_lightViewProjection;
out vec3 v_normal;
out vec2 v_uv;
out vec4 v_color;
out vec4 v_lightPosition;
out float v_depth;
void main() {
    vec4 world = u_model * vec4(a_position, 1.0);
    vec4 viewPosition = u_view * world;
    v_depth = viewPosition.z;
    v_normal = mat3(u_normalMatrix) * a_normal;
    v_uv = a_uv;
    v_color = a_color;
    v_lightPosition = u_lightViewProjection * world;
    gl_Position = u_projection * viewPosition;
}
)";

// Shadows average nine depth comparisons around the point, so with three of the nine texels
// blocking, two thirds of the light gets through; points outside the map count as lit. The cutoff
// is tested before the vertical fade, so fading never discards a pixel. Linear fog from 10 to 50
// at depth 20 gives (50 - 20) / 40 = 0.75, which keeps three quarters of the surface colour. Back
// faces turn their normal round and are lit as if seen from the front.
const char* kSceneFragment = R"(#version 330 core
in vec3 v_normal;
in vec2 v_uv;
in vec4 v_color;
in vec4 v_lightPosition;
in float v_depth;
uniform sampler2D u_mainTex;
uniform sampler2D u_shadowMap;
uniform vec4 u_color;
uniform vec3 u_emission;
uniform float u_cutoff;
uniform int u_lit;
uniform int u_fade;
uniform vec3 u_lightDirection;
uniform vec3 u_lightColor;
uniform vec3 u_ambient;
uniform int u_shadows;
uniform int u_receiveShadows;
uniform float u_shadowStrength;
uniform float u_shadowBias;
uniform int u_fogMode;
uniform vec3 u_fogColor;
uniform vec3 u_fogParams;
out vec4 o_color;

float LightReaching() {
    vec3 p = v_lightPosition.xyz / v_lightPosition.w * 0.5 + 0.5;
    if (p.z > 1.0 || p.x < 0.0 || p.y < 0.0 || p.x > 1.0 || p.y > 1.0) return 1.0;
    vec2 texel = 1.0 / vec2(textureSize(u_shadowMap, 0));
    float lit = 0.0;
    for (int x = -1; x <= 1; ++x)
        for (int y = -1; y <= 1; ++y)
            lit += p.z - u_shadowBias > texture(u_shadowMap, p.xy + vec2(x, y) * texel).r ? 0.0 : 1.0;
    return lit / 9.0;
}

void main() {
    vec4 albedo = texture(u_mainTex, v_uv) * u_color * v_color;
    if (albedo.a < u_cutoff) discard;
    // Vertical fog: thick at the mesh's bottom edge, gone at its top; it is fog, so no depth fog on it.
    if (u_fade == 1) albedo.a *= clamp(1.0 - v_uv.y, 0.0, 1.0);
    vec3 rgb = albedo.rgb;
    if (u_lit == 1) {
        vec3 n = normalize(v_normal);
        if (!gl_FrontFacing) n = -n;
        float facing = max(dot(n, -u_lightDirection), 0.0);
        float shadow = u_shadows == 1 && u_receiveShadows == 1 ? mix(1.0, LightReaching(), u_shadowStrength) : 1.0;
        rgb = albedo.rgb * (u_ambient + u_lightColor * facing * shadow);
    }
    rgb += u_emission;
    if (u_fogMode != 0 && u_fade == 0) {
        float d = max(v_depth, 0.0);
        float f = 1.0;
        if (u_fogMode == 1) f = u_fogParams.z > u_fogParams.y ? (u_fogParams.z - d) / (u_fogParams.z - u_fogParams.y) : (d < u_fogParams.z ? 1.0 : 0.0);
        else if (u_fogMode == 2) f = exp(-u_fogParams.x * d);
        else f = exp(-(u_fogParams.x * d) * (u_fogParams.x * d));
        rgb = mix(u_fogColor, rgb, clamp(f, 0.0, 1.0));
    }
    o_color = vec4(rgb, albedo.a);
}
)";

// One triangle over the viewport; the gradient runs up the viewport, so the top row shows
// "_Color2" and the bottom row "_Color1"; the exponent shapes the blend, the intensity pushes
// the top colour down the view.
const char* kSkyVertex = R"(#version 330 core
void main() {
    vec2 p = vec2((gl_VertexID & 1) * 4.0 - 1.0, (gl_VertexID & 2) * 2.0 - 1.0);
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// gl_FragCoord counts from the bottom of the target, not of the viewport, so the viewport's bottom
// (x) is taken off before dividing by its height (y). Halfway up with exponent 2, the blend is
// 0.25 at intensity 1 and 0.5 at intensity 2.
const char* kSkyFragment = R"(#version 330 core
uniform vec4 u_color1;
uniform vec4 u_color2;
uniform float u_intensity;
uniform float u_exponent;
uniform vec2 u_viewport;
out vec4 o_color;
void main() {
    float t = clamp((gl_FragCoord.y - u_viewport.x) / max(u_viewport.y - 1.0, 1.0), 0.0, 1.0);
    float k = clamp(pow(t, max(u_exponent, 0.001)) * max(u_intensity, 0.0), 0.0, 1.0);
    o_color = vec4(mix(u_color1.rgb, u_color2.rgb, k), 1.0);
}
)";

const char* kDepthVertex = R"(#version 330 core
in vec3 a_position;
uniform mat4 u_model;
uniform mat4 u_lightViewProjection;
void main() { gl_Position = u_lightViewProjection * u_model * vec4(a_position, 1.0); }
)";

// Empty because only depth is wanted, and GL writes that without help from the shader.
const char* kDepthFragment = R"(#version 330 core
void main() {}
)";

// The normal's x carries the textured flag here, not a direction, so the overlay can use the same
// attribute names as the scene.
const char* kOverlayVertex = R"(#version 330 core
in vec3 a_position;
in vec3 a_normal;
in vec2 a_uv;
in vec4 a_color;
uniform mat4 u_projection;
out vec2 v_uv;
out vec4 v_color;
out float v_textured;
void main() {
    v_uv = a_uv;
    v_textured = a_normal.x;
    v_color = a_color;
    gl_Position = u_projection * vec4(a_position.xy, 0.0, 1.0);
}
)";

const char* kOverlayFragment = R"(#version 330 core
in vec2 v_uv;
in vec4 v_color;
in float v_textured;
uniform sampler2D u_texture;
out vec4 o_color;
// Plain quads ignore the texture, so they join any batch.
void main() { o_color = (v_textured > 0.5 ? texture(u_texture, v_uv) : vec4(1.0)) * v_color; }
)";

// The attribute offsets in Init and the order in which DrawOverlay pushes floats both follow this
// layout, so they must change together.
constexpr int kOverlayFloats = 9;  // x, y, u, v, r, g, b, a, textured

// Starts inside out, with Min above Max, so the first point added sets both ends and Empty holds
// until then.
struct Aabb {
    glm::vec3 Min{std::numeric_limits<float>::max()};
    glm::vec3 Max{std::numeric_limits<float>::lowest()};
    bool Empty() const { return Min.x > Max.x; }
    void Add(const glm::vec3& p) {
        Min = glm::min(Min, p);
        Max = glm::max(Max, p);
    }
};

// Transforms the eight corners of the mesh's box and boxes them again. The bits of i pick the
// corner: i = 5 takes the high x, low y and high z. A rotated mesh gets a box that encloses it but
// may be larger than needed.
Aabb WorldBounds(const Mesh& mesh, const glm::mat4& m) {
    Aabb box;
    const glm::vec3 lo = mesh.BoundsMin(), hi = mesh.BoundsMax();
    for (int i = 0; i < 8; ++i) {
        const glm::vec3 corner(i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z);
        box.Add(glm::vec3(m * glm::vec4(corner, 1.0f)));
    }
    return box;
}

// A render queue of 2500 or more counts as transparent whatever the shader kind. The answer
// decides both the drawing pass and whether the instance is left out of the shadow map.
bool IsTransparent(const Material& material) {
    return material.ShaderKind == MaterialShader::Transparent ||
           material.ShaderKind == MaterialShader::VerticalFog || material.RenderQueue >= 2500;
}

// Alpha has its own factors so that drawing over an opaque target leaves it opaque: 0.5 over 1
// gives 0.5 + 1 * 0.5 = 1, where the colour factors would give 0.75.
void SetBlending(bool on) {
    if (on) {
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    } else {
        glDisable(GL_BLEND);
    }
}

}  // namespace

// Returns null, with an error logged here or in Init, when there is no context or the shaders
// fail. The caller owns the device.
std::unique_ptr<RenderDevice> RenderDevice::Create(int screenWidth, int screenHeight) {
    if (GlContext::Generation() == 0) {
        Debug::LogError("RenderDevice: no GL context is current; open a Window first");
        return nullptr;
    }
    std::unique_ptr<RenderDevice> device(new RenderDevice());
    if (!device->Init(screenWidth, screenHeight)) return nullptr;
    return device;
}

bool RenderDevice::Init(int screenWidth, int screenHeight) {
    // Kept so that the destructor can tell whether the context that owns these GL objects is still
    // the current one.
    _generation = GlContext::Generation();
    SetScreenSize(screenWidth, screenHeight);
    _sceneShader = Shader::Compile("Scene", kSceneVertex, kSceneFragment);
    _depthShader = Shader::Compile("ShadowDepth", kDepthVertex, kDepthFragment);
    _overlayShader = Shader::Compile("Overlay", kOverlayVertex, kOverlayFragment);
    _skyShader = Shader::Compile("Sky", kSkyVertex, kSkyFragment);
    if (!_sceneShader || !_depthShader || !_overlayShader || !_skyShader) {
        Debug::LogError("RenderDevice: the built-in shaders do not build on this GL");
        return false;
    }
    const uint8_t white[4] = {255, 255, 255, 255};
    // Stands in where no texture is given: sampling it yields 1, so the colours it is multiplied
    // with come through unchanged.
    _white = Texture::FromPixels(1, 1, white, TextureFilter::Point);
    // Particles without a texture of their own draw as soft round dots, not squares.
    constexpr int dot = 32;
    std::vector<uint8_t> dotPixels(dot * dot * 4, 255);
    for (int y = 0; y < dot; ++y)
        for (int x = 0; x < dot; ++x) {
            // Pixel centres are mapped to -1..1, so column 0 lands at 0.5 / 32 * 2 - 1, about
            // -0.97.
            const float dx = (x + 0.5f) / dot * 2.0f - 1.0f, dy = (y + 0.5f) / dot * 2.0f - 1.0f;
            // Falls from 1 at the centre to 0 at the rim. Times 2.5 and capped at 1, the dot is
            // solid out to 0.6 of its radius and then fades: at 0.8 the alpha is about half.
            const float edge = std::clamp(1.0f - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
            dotPixels[(y * dot + x) * 4 + 3] =
                static_cast<uint8_t>(std::lround(255.0f * std::min(1.0f, edge * 2.5f)));
        }
    _particleDot = Texture::FromPixels(dot, dot, dotPixels.data());
    // Refilled for each batch of lines or particles, so its contents last only until the next one.
    _dynamic = std::make_shared<Mesh>();
    _dynamic->Name = "Dynamic";

    glGenTextures(1, &_shadowTexture);
    glBindTexture(GL_TEXTURE_2D, _shadowTexture);
    // Allocates the depth storage without filling it; the shadow pass clears it before drawing.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, ShadowMapSize, ShadowMapSize, 0, GL_DEPTH_COMPONENT,
                 GL_FLOAT, nullptr);
    // The scene shader compares depths itself and averages the results. Linear filtering would mix
    // the depths before the comparison and give wrong answers at edges.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    // The nine-texel average can reach past the border, where wrapping would read the opposite
    // side of the map.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenFramebuffers(1, &_shadowFramebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, _shadowFramebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, _shadowTexture, 0);
    // There is no colour attachment, so colour drawing and reading are switched off; otherwise GL
    // 3.3 may call the framebuffer incomplete.
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    const bool shadowOk = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // A missing shadow map is not fatal: a framebuffer of 0 makes RenderShadowMap return false,
    // and scenes draw without shadows.
    if (!shadowOk) {
        Debug::LogWarning("RenderDevice: no shadow map on this GL; shadows are off");
        glDeleteFramebuffers(1, &_shadowFramebuffer);
        _shadowFramebuffer = 0;
    }

    // Holds no attributes, but the core profile draws nothing without a vertex array bound.
    glGenVertexArrays(1, &_skyVao);
    glGenVertexArrays(1, &_overlayVao);
    glGenBuffers(1, &_overlayVbo);
    glBindVertexArray(_overlayVao);
    glBindBuffer(GL_ARRAY_BUFFER, _overlayVbo);
    // The offsets count floats: position at 0, uv at 2, colour at 4 and the textured flag at 8.
    // The flag goes to slot 1 as a single float, which the overlay shader reads as the normal's x.
    const GLsizei stride = kOverlayFloats * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(2 * sizeof(float)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(4 * sizeof(float)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(8 * sizeof(float)));
    glBindVertexArray(0);
    return true;
}

RenderDevice::~RenderDevice() {
    // GL names mean something only in the context that made them. With another context current,
    // the same numbers could belong to its objects, so nothing is deleted.
    if (!GlContext::IsCurrent(_generation)) return;
    if (_shadowFramebuffer) glDeleteFramebuffers(1, &_shadowFramebuffer);
    if (_shadowTexture) glDeleteTextures(1, &_shadowTexture);
    if (_overlayVao) glDeleteVertexArrays(1, &_overlayVao);
    if (_skyVao) glDeleteVertexArrays(1, &_skyVao);
    if (_overlayVbo) glDeleteBuffers(1, &_overlayVbo);
}

// Keeps both sides at 1 or more, so a window shrunk to nothing still gives a valid size.
void RenderDevice::SetScreenSize(int width, int height) {
    _screenWidth = std::max(width, 1);
    _screenHeight = std::max(height, 1);
}

// Binds the target, or the screen when there is none or it fails to bind, and returns the size of
// what was really bound. Callers must use that size, and set the viewport themselves.
glm::ivec2 RenderDevice::BindTarget(const std::shared_ptr<RenderTexture>& target) {
    if (target && target->Bind()) return {target->Width(), target->Height()};
    if (target) Debug::LogWarning("RenderDevice: drawing to the screen instead of a broken render texture");
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return {_screenWidth, _screenHeight};
}

void RenderDevice::Clear(const glm::vec4& color, const std::shared_ptr<RenderTexture>& target) {
    const glm::ivec2 size = BindTarget(target);
    // glClear obeys both the scissor box and the depth mask, so a leftover of either would leave
    // part of the target uncleared.
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, size.x, size.y);
    glDepthMask(GL_TRUE);
    glClearColor(color.r, color.g, color.b, color.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// Draws the scene's depth as the light sees it and hands back the matrix that leads there. On
// false the matrix is untouched and nothing was drawn. It leaves its own framebuffer, viewport and
// shader bound, so the caller must set its own afterwards.
bool RenderDevice::RenderShadowMap(const SceneDrawList& scene, glm::mat4& lightViewProj) {
    if (!_shadowFramebuffer || !scene.Light.Enabled || !scene.Light.Shadows) return false;
    // Fit the light's box around everything the camera may draw, so every receiver is inside it.
    Aabb bounds;
    bool anyCaster = false;
    for (const auto& instance : scene.Instances) {
        if (!instance.Mesh || !scene.Camera.Sees(instance.Layer)) continue;
        // Instances that cast no shadow still widen the bounds, because they may receive one.
        const Aabb box = WorldBounds(*instance.Mesh, instance.LocalToWorld);
        bounds.Add(box.Min);
        bounds.Add(box.Max);
        anyCaster = anyCaster || instance.CastShadows;
    }
    if (!anyCaster || bounds.Empty()) return false;
    const glm::vec3 center = (bounds.Min + bounds.Max) * 0.5f;
    // Half the diagonal is the radius of a sphere around the box, which fits whichever way the
    // light points: bounds of 6 by 8 by 0 give 5. The floor keeps the projection from collapsing
    // when the bounds are a single point.
    const float radius = std::max(glm::length(bounds.Max - bounds.Min) * 0.5f, 0.01f);
    const glm::vec3 dir = scene.Light.Direction();
    // A light pointing almost straight up or down would be parallel to the y axis, and the view
    // matrix could not be built from it.
    const glm::vec3 up = std::abs(dir.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    // The eye stands two radii back, so with a unit direction the sphere lies between one and
    // three radii away, and the planes leave half a radius to spare. For radius 5 the eye is 10
    // away, the scene spans 5 to 15 and the planes sit at 2.5 and 17.5.
    const glm::mat4 view = glm::lookAtLH(center - dir * radius * 2.0f, center, up);
    const glm::mat4 projection =
        glm::orthoLH_NO(-radius, radius, -radius, radius, radius * 0.5f, radius * 3.5f);
    lightViewProj = projection * view;

    glBindFramebuffer(GL_FRAMEBUFFER, _shadowFramebuffer);
    glViewport(0, 0, ShadowMapSize, ShadowMapSize);
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    // With culling off, thin or open meshes cast a shadow whichever side faces the light.
    glDisable(GL_CULL_FACE);
    SetBlending(false);
    _depthShader->Use();
    _depthShader->Set("u_lightViewProjection", lightViewProj);
    for (const auto& instance : scene.Instances) {
        if (!instance.Mesh || !instance.CastShadows || !scene.Camera.Sees(instance.Layer)) continue;
        // The map stores only a depth, so a see-through surface would cast a shadow as dark as a
        // solid one.
        if (instance.Material && IsTransparent(*instance.Material)) continue;
        _depthShader->Set("u_model", instance.LocalToWorld);
        // Bind returns the number of indices to draw.
        const int count = instance.Mesh->Bind();
        glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT, nullptr);
        ++_drawCalls;
    }
    return true;
}

// Sets the uniforms that differ between materials, so the scene shader must already be in use.
// Each of them is written on every call, so nothing is left over from the material before.
void RenderDevice::ApplyMaterial(const Material& material) {
    auto texture = material.MainTexture();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture ? texture->GlId() : _white->GlId());
    _sceneShader->Set("u_color", material.Color());
    // A material without the property gets black, which adds nothing.
    _sceneShader->Set("u_emission", material.HasProperty("_EmissionColor")
                                        ? glm::vec3(material.GetColor("_EmissionColor"))
                                        : glm::vec3(0.0f));
    _sceneShader->Set("u_cutoff", material.GetFloat("_Cutoff"));
    _sceneShader->Set("u_lit", material.ShaderKind == MaterialShader::Lit ? 1 : 0);
    _sceneShader->Set("u_fade", material.ShaderKind == MaterialShader::VerticalFog ? 1 : 0);
}

// Fills the viewport behind the scene. Depth is neither tested nor written, so whatever draws
// later lands on top. It leaves the sky shader in use, with the depth test and culling off, and
// Render sets these again afterwards.
void RenderDevice::DrawSky(const Material& sky, int viewportY, int viewportHeight) {
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    SetBlending(false);
    _skyShader->Use();
    _skyShader->Set("u_color1", sky.GetColor("_Color1"));
    _skyShader->Set("u_color2", sky.GetColor("_Color2"));
    // With both defaults at 1 the blend is a straight line from the bottom colour to the top one.
    _skyShader->Set("u_intensity", sky.HasProperty("_Intensity") ? sky.GetFloat("_Intensity") : 1.0f);
    _skyShader->Set("u_exponent", sky.HasProperty("_Exponent") ? sky.GetFloat("_Exponent") : 1.0f);
    _skyShader->Set("u_viewport",
                    glm::vec2(static_cast<float>(viewportY), static_cast<float>(viewportHeight)));
    glBindVertexArray(_skyVao);
    // The shader makes the corners from the vertex number: (-1, -1), (3, -1) and (-1, 3), one
    // triangle that covers the whole -1..1 square.
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    ++_drawCalls;
}

// Render has already put the view and projection into the shader, so the two matrix parameters
// stay unnamed. The mesh must not be null, which Render checks when it sorts instances into
// passes.
void RenderDevice::DrawInstance(const SceneDrawList::Instance& instance, const glm::mat4&, const glm::mat4&) {
    // Made once, at the first call, and shared by the instances that have no material.
    static const Material fallback(MaterialShader::Lit, "Default");
    const Material& material = instance.Material ? *instance.Material : fallback;
    ApplyMaterial(material);
    _sceneShader->Set("u_model", instance.LocalToWorld);
    // The inverse transpose keeps normals at right angles to stretched surfaces: a scale of 2
    // along x halves the normal's x. The length this changes is put right in the fragment shader.
    _sceneShader->Set("u_normalMatrix", glm::transpose(glm::inverse(instance.LocalToWorld)));
    _sceneShader->Set("u_receiveShadows", instance.ReceiveShadows ? 1 : 0);
    // A mirroring transform turns the winding over.
    glFrontFace(glm::determinant(glm::mat3(instance.LocalToWorld)) < 0 ? GL_CCW : GL_CW);
    const int count = instance.Mesh->Bind();
    glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT, nullptr);
    ++_drawCalls;
}

// Draws whatever was last put into the dynamic mesh, unlit and coloured by its vertices. Lines and
// particles are built in world space, so the model matrix is the identity. Fog still applies,
// since the fade flag is off.
void RenderDevice::DrawDynamic(const std::shared_ptr<Texture>& texture, const glm::mat4&, const glm::mat4&) {
    if (_dynamic->Indices().empty()) return;
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture ? texture->GlId() : _white->GlId());
    _sceneShader->Set("u_color", glm::vec4(1.0f));
    _sceneShader->Set("u_emission", glm::vec3(0.0f));
    _sceneShader->Set("u_cutoff", 0.0f);
    _sceneShader->Set("u_lit", 0);
    _sceneShader->Set("u_fade", 0);
    _sceneShader->Set("u_model", glm::mat4(1.0f));
    _sceneShader->Set("u_normalMatrix", glm::mat4(1.0f));
    // These strips and quads may be seen from either side. Culling is switched on again below for
    // the draws that follow.
    glDisable(GL_CULL_FACE);
    const int count = _dynamic->Bind();
    glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT, nullptr);
    glEnable(GL_CULL_FACE);
    ++_drawCalls;
}

// Turns the visible lines into flat ribbons that face the camera, two vertices per point, and
// draws them together in one call.
void RenderDevice::DrawLines(const SceneDrawList& scene, const glm::mat4& view, const glm::mat4& projection) {
    std::vector<glm::vec3> positions, normals;
    std::vector<glm::vec2> uvs;
    std::vector<glm::vec4> colors;
    std::vector<uint32_t> indices;
    const bool ortho = scene.Camera.Projection == CameraProjection::Orthographic;
    const glm::vec3 forward = scene.Camera.Rotation * glm::vec3(0, 0, 1);
    for (const auto& line : scene.Lines) {
        const size_t n = line.Points.size();
        if (n < 2 || !scene.Camera.Sees(line.Layer)) continue;
        float total = 0.0f;
        std::vector<float> along(n, 0.0f);
        // Running length up to each point, so colour and width change with distance and not with
        // the point count: segments of 3 and 4 give 0, 3 and 7, and the middle point has t = 3/7.
        for (size_t i = 1; i < n; ++i) along[i] = total += glm::length(line.Points[i] - line.Points[i - 1]);
        const uint32_t base = static_cast<uint32_t>(positions.size());
        for (size_t i = 0; i < n; ++i) {
            const glm::vec3 p = line.Points[i];
            // An inner point takes the direction from its previous to its next neighbour, which
            // smooths the corner; an end point has only one neighbour to use.
            glm::vec3 tangent = line.Points[std::min(i + 1, n - 1)] - line.Points[i > 0 ? i - 1 : 0];
            // Neighbours in the same place give no direction, and normalizing a zero vector would
            // yield NaN.
            if (glm::length(tangent) < 1e-6f) tangent = glm::vec3(1, 0, 0);
            // An orthographic camera looks the same way at each point, so its position does not
            // matter there.
            const glm::vec3 toCamera = ortho ? -forward : scene.Camera.Position - p;
            glm::vec3 side = glm::cross(glm::normalize(tangent), toCamera);
            // A line pointing straight at the camera has no sideways direction, so a fixed one is
            // used.
            side = glm::length(side) > 1e-6f ? glm::normalize(side) : glm::vec3(0, 1, 0);
            const float t = total > 0 ? along[i] / total : 0.0f;
            // Half goes to either side of the point: from width 0.2 to 0, the middle is 0.1 wide,
            // 0.05 each way.
            const float half = (line.StartWidth + (line.EndWidth - line.StartWidth) * t) * 0.5f;
            const glm::vec4 color = line.StartColor + (line.EndColor - line.StartColor) * t;
            positions.push_back(p - side * half);
            positions.push_back(p + side * half);
            uvs.push_back({t, 0});
            uvs.push_back({t, 1});
            colors.push_back(color);
            colors.push_back(color);
            normals.push_back(glm::normalize(toCamera));
            normals.push_back(glm::normalize(toCamera));
            if (i + 1 < n) {
                // Point i owns vertices 2i and 2i + 1, so the first segment is made of the
                // triangles 0, 1, 3 and 0, 3, 2.
                const uint32_t a = base + static_cast<uint32_t>(i) * 2;
                indices.insert(indices.end(), {a, a + 1, a + 3, a, a + 3, a + 2});
            }
        }
    }
    if (indices.empty()) return;
    _dynamic->Set(std::move(positions), std::move(normals), std::move(uvs), std::move(colors),
                  std::move(indices));
    DrawDynamic(nullptr, view, projection);
}

// Builds one quad per particle and draws the system in one call. The sorting stays inside the
// system, so two overlapping systems blend in the order the scene lists them.
void RenderDevice::DrawParticles(const SceneDrawList& scene, const ParticleSystem& system,
                                 const glm::mat4& view, const glm::mat4& projection) {
    if (system.Particles().empty() || !scene.Camera.Sees(system.Layer)) return;
    // The quads are laid out along the camera's own axes, so they are parallel to the screen
    // whatever the camera's rotation.
    const glm::vec3 right = scene.Camera.Rotation * glm::vec3(1, 0, 0);
    const glm::vec3 up = scene.Camera.Rotation * glm::vec3(0, 1, 0);
    const glm::vec3 forward = scene.Camera.Rotation * glm::vec3(0, 0, 1);
    // Sorting pointers leaves the system's own order alone. They stay valid because the system is
    // not changed while drawing.
    std::vector<const ParticleSystem::Particle*> order;
    for (const auto& p : system.Particles()) order.push_back(&p);
    // Farthest first, so nearer particles blend over them.
    std::sort(order.begin(), order.end(), [&](auto* a, auto* b) {
        // Depth is measured along the view direction, not as straight-line distance, which suits
        // quads parallel to the screen.
        return glm::dot(a->Position - scene.Camera.Position, forward) >
               glm::dot(b->Position - scene.Camera.Position, forward);
    });
    std::vector<glm::vec3> positions, normals;
    std::vector<glm::vec2> uvs;
    std::vector<glm::vec4> colors;
    std::vector<uint32_t> indices;
    for (const auto* p : order) {
        // Size is the full width, so 0.2 reaches 0.1 to each side.
        const glm::vec3 r = right * (p->Size * 0.5f), u = up * (p->Size * 0.5f);
        const uint32_t base = static_cast<uint32_t>(positions.size());
        positions.insert(positions.end(), {p->Position - r - u, p->Position + r - u, p->Position + r + u,
                                           p->Position - r + u});
        uvs.insert(uvs.end(), {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
        for (int k = 0; k < 4; ++k) {
            colors.push_back(p->Color);
            normals.push_back(-forward);
        }
        indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    _dynamic->Set(std::move(positions), std::move(normals), std::move(uvs), std::move(colors),
                  std::move(indices));
    DrawDynamic(system.Texture ? system.Texture : _particleDot, view, projection);
}

// Draws one camera's view of the scene: shadow map, clear, sky, opaque, then blended. It leaves
// blending and the scissor test off and depth writes on.
void RenderDevice::Render(const SceneDrawList& scene) {
    const CameraView& camera = scene.Camera;
    glm::mat4 lightViewProj(1.0f);
    // Comes first because it binds its own framebuffer and viewport, which BindTarget and
    // glViewport then replace.
    const bool shadows = RenderShadowMap(scene, lightViewProj);

    const glm::ivec2 size = BindTarget(camera.TargetTexture);
    // The rectangle is in fractions of the target: x 0.5 on a 1280-pixel target starts at pixel
    // 640. Width and height are at least one pixel, so the aspect ratio below never divides by
    // zero.
    const glm::vec4 rect = glm::clamp(camera.Rect, glm::vec4(0.0f), glm::vec4(1.0f));
    const int vx = static_cast<int>(std::lround(rect.x * size.x)),
              vy = static_cast<int>(std::lround(rect.y * size.y));
    const int vw = std::max(1, static_cast<int>(std::lround(rect.z * size.x)));
    const int vh = std::max(1, static_cast<int>(std::lround(rect.w * size.y)));
    glViewport(vx, vy, vw, vh);
    // glClear ignores the viewport, so the scissor box is what keeps one camera's clear out of the
    // rest of the target.
    glScissor(vx, vy, vw, vh);
    glEnable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    if (camera.ClearFlags == CameraClearFlags::SolidColor) {
        glClearColor(camera.BackgroundColor.r, camera.BackgroundColor.g, camera.BackgroundColor.b,
                     camera.BackgroundColor.a);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else if (camera.ClearFlags == CameraClearFlags::DepthOnly) {
        glClear(GL_DEPTH_BUFFER_BIT);
    } else if (camera.ClearFlags == CameraClearFlags::Skybox) {
        // The background colour shows when the scene has no skybox material.
        glClearColor(camera.BackgroundColor.r, camera.BackgroundColor.g, camera.BackgroundColor.b,
                     camera.BackgroundColor.a);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        if (scene.Skybox) DrawSky(*scene.Skybox, vy, vh);
    }

    const glm::mat4 view = camera.ViewMatrix();
    const glm::mat4 projection = camera.ProjectionMatrix(static_cast<float>(vw) / static_cast<float>(vh));
    // Must follow the shadow pass and the sky, which use other shaders. The uniforms set from here
    // on hold for all draws of this call.
    _sceneShader->Use();
    _sceneShader->Set("u_view", view);
    _sceneShader->Set("u_projection", projection);
    _sceneShader->Set("u_lightViewProjection", lightViewProj);
    _sceneShader->Set("u_mainTex", 0);
    _sceneShader->Set("u_shadowMap", 1);
    const DirectionalLight& light = scene.Light;
    _sceneShader->Set("u_lightDirection", light.Direction());
    // A disabled light turns black, and the ambient colour alone lights the scene.
    _sceneShader->Set("u_lightColor", light.Enabled ? light.Color * light.Intensity : glm::vec3(0.0f));
    _sceneShader->Set("u_ambient", light.AmbientColor);
    _sceneShader->Set("u_shadows", shadows ? 1 : 0);
    _sceneShader->Set("u_shadowStrength", std::clamp(light.ShadowStrength, 0.0f, 1.0f));
    _sceneShader->Set("u_shadowBias", light.ShadowBias);
    const FogSettings& fog = scene.Fog;
    // The numbers match the branches in the scene's fragment shader: 0 for none, 1 linear, 2
    // exponential, 3 exponential squared.
    const int fogMode = !fog.Enabled                       ? 0
                        : fog.Mode == FogMode::Linear      ? 1
                        : fog.Mode == FogMode::Exponential ? 2
                                                           : 3;
    _sceneShader->Set("u_fogMode", fogMode);
    _sceneShader->Set("u_fogColor", glm::vec3(fog.Color));
    _sceneShader->Set("u_fogParams", glm::vec3(fog.Density, fog.StartDistance, fog.EndDistance));
    // The shadow map stays on unit 1 for the whole pass, while the material textures change on
    // unit 0.
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, _shadowTexture);
    glActiveTexture(GL_TEXTURE0);

    std::vector<const SceneDrawList::Instance*> opaque, transparent;
    for (const auto& instance : scene.Instances) {
        if (!instance.Mesh || !camera.Sees(instance.Layer)) continue;
        (instance.Material && IsTransparent(*instance.Material) ? transparent : opaque).push_back(&instance);
    }
    // A missing material counts as queue 2000. The stable sort keeps the scene's order among equal
    // queues.
    std::stable_sort(opaque.begin(), opaque.end(), [](auto* a, auto* b) {
        return (a->Material ? a->Material->RenderQueue : 2000) <
               (b->Material ? b->Material->RenderQueue : 2000);
    });
    const glm::vec3 forward = camera.Rotation * glm::vec3(0, 0, 1);
    // Measures to the object's origin, the translation column of its matrix, not to its nearest
    // surface.
    auto depthOf = [&](const SceneDrawList::Instance* i) {
        return glm::dot(glm::vec3(i->LocalToWorld[3]) - camera.Position, forward);
    };
    // Queue first, then farthest first, so nearer surfaces blend over those behind. The materials
    // can be used unchecked, because instances without one went to the opaque list.
    std::stable_sort(transparent.begin(), transparent.end(), [&](auto* a, auto* b) {
        if (a->Material->RenderQueue != b->Material->RenderQueue)
            return a->Material->RenderQueue < b->Material->RenderQueue;
        return depthOf(a) > depthOf(b);
    });

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    SetBlending(false);
    for (const auto* instance : opaque) DrawInstance(*instance, view, projection);

    SetBlending(true);
    // Blended surfaces are still hidden by opaque ones in front, but do not write depth, so they
    // cannot hide each other.
    glDepthMask(GL_FALSE);
    for (const auto* instance : transparent) DrawInstance(*instance, view, projection);
    // A mirrored instance may have left the winding turned over.
    glFrontFace(GL_CW);
    // Lines and then particles come after the transparent meshes, whatever their distance, so they
    // blend over them.
    DrawLines(scene, view, projection);
    for (const ParticleSystem* system : scene.Particles)
        if (system) DrawParticles(scene, *system, view, projection);
    glDepthMask(GL_TRUE);
    SetBlending(false);
    glDisable(GL_SCISSOR_TEST);
}

// Walks the items in order and gathers neighbours with the same texture and clip into one draw
// call. Sorting them to save calls would change which item lies on top.
void RenderDevice::DrawOverlay(const OverlayDrawList& overlay, const std::shared_ptr<RenderTexture>& target) {
    const glm::ivec2 size = BindTarget(target);
    glViewport(0, 0, size.x, size.y);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    SetBlending(true);
    _overlayShader->Use();
    // One unit is one pixel, with the origin at the bottom left.
    _overlayShader->Set("u_projection", glm::ortho(0.0f, static_cast<float>(size.x), 0.0f,
                                                   static_cast<float>(size.y), -1.0f, 1.0f));
    _overlayShader->Set("u_texture", 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(_overlayVao);
    glBindBuffer(GL_ARRAY_BUFFER, _overlayVbo);

    std::vector<float> vertices;
    Texture* batchTexture = nullptr;
    std::optional<OverlayDrawList::PixelRect> batchClip;
    // Draws the collected vertices and empties the list. It relies on the overlay's vertex array
    // and buffer still being bound.
    auto flush = [&]() {
        if (vertices.empty()) return;
        const size_t bytes = vertices.size() * sizeof(float);
        if (bytes > _overlayCapacity) {
            // At least doubles, so a slowly growing overlay does not reallocate each time: a quad
            // takes 216 bytes, and a buffer for ten (2160) that must hold eleven grows to 4320.
            _overlayCapacity = std::max(bytes, _overlayCapacity * 2);
            glBufferData(GL_ARRAY_BUFFER, _overlayCapacity, nullptr, GL_STREAM_DRAW);
        }
        glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, vertices.data());
        glBindTexture(GL_TEXTURE_2D, batchTexture->GlId());
        if (batchClip) {
            glEnable(GL_SCISSOR_TEST);
            // The size is kept at 0 or more because GL rejects a negative scissor box.
            glScissor(static_cast<int>(std::floor(batchClip->x)), static_cast<int>(std::floor(batchClip->y)),
                      std::max(0, static_cast<int>(std::ceil(batchClip->z))),
                      std::max(0, static_cast<int>(std::ceil(batchClip->w))));
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size() / kOverlayFloats));
        ++_drawCalls;
        vertices.clear();
    };
    // Must be called before adding vertices, since it draws the old batch when the texture or clip
    // changes. A plain quad borrows the current texture, so textured, plain, textured with one
    // texture and clip make a single call.
    auto begin = [&](Texture* texture, const std::optional<OverlayDrawList::PixelRect>& clip) {
        if (!texture)
            texture = batchTexture ? batchTexture : _white.get();  // plain colour: any texture will do
        if (texture != batchTexture || clip != batchClip) {
            // Has to run before the two assignments, while the old texture and clip still apply to
            // the waiting vertices.
            flush();
            batchTexture = texture;
            batchClip = clip;
        }
    };
    // Adds two triangles as six full vertices, 54 floats in all. The flag tells the shader whether
    // to sample the texture.
    auto quad = [&](glm::vec4 rect, glm::vec4 uv, glm::vec4 c, float textured) {
        const float x0 = rect.x, y0 = rect.y, x1 = rect.x + rect.z, y1 = rect.y + rect.w;
        const float u0 = uv.x, v0 = uv.y, u1 = uv.x + uv.z, v1 = uv.y + uv.w;
        const float corners[6][4] = {{x0, y0, u0, v0}, {x1, y0, u1, v0}, {x1, y1, u1, v1},
                                     {x0, y0, u0, v0}, {x1, y1, u1, v1}, {x0, y1, u0, v1}};
        for (const auto& k : corners)
            vertices.insert(vertices.end(), {k[0], k[1], k[2], k[3], c.r, c.g, c.b, c.a, textured});
    };

    for (const auto& item : overlay.Items) {
        if (const auto* q = std::get_if<OverlayDrawList::Quad>(&item)) {
            // Quads with no area or no opacity are dropped before they can break up a batch.
            if (q->Rect.z <= 0 || q->Rect.w <= 0 || q->Color.a <= 0) continue;
            begin(q->Texture.get(), q->Clip);
            quad(q->Rect, q->UvRect, q->Color, q->Texture ? 1.0f : 0.0f);
            continue;
        }
        const auto& t = std::get<OverlayDrawList::Text>(item);
        std::shared_ptr<Font> font = t.Font ? t.Font : Font::Default();
        if (!font || t.Utf8.empty() || t.Color.a <= 0) continue;
        const Font::Layout layout = font->LayOut(t.Utf8, t.Size, t.Rect.z, t.Wrap, t.LineSpacing);
        // Bind after laying out: the atlas now holds every glyph of this run.
        Texture* atlas = FontAtlasTexture::Of(font).get();
        begin(atlas, t.Clip);
        // y points up, so the top edge is y plus the height, and the lines go down from there.
        const float top = t.Rect.y + t.Rect.w;
        // Top alignment keeps this value. In a box 100 high, a block of 40 starts 30 lower when
        // centred, and 60 lower when set at the bottom.
        float blockTop = top;
        if (t.VerticalAlignment == TextVerticalAlignment::Middle)
            blockTop = top - (t.Rect.w - layout.Size.y) * 0.5f;
        if (t.VerticalAlignment == TextVerticalAlignment::Bottom) blockTop = t.Rect.y + layout.Size.y;
        for (size_t l = 0; l < layout.Lines.size(); ++l) {
            const Font::Line& line = layout.Lines[l];
            float x = t.Rect.x;
            // Each line shifts by its own width: 120 in a box of 200 moves right by 40 when
            // centred and 80 when right-aligned.
            if (t.Alignment == TextAlignment::Center) x += (t.Rect.z - line.Width) * 0.5f;
            if (t.Alignment == TextAlignment::Right) x += t.Rect.z - line.Width;
            // From a block top of 300, with ascent 20 and line height 30, the baselines fall at
            // 280, 250 and 220. Rounding puts them on whole pixels, so the glyphs stay sharp.
            const float baseline = std::round(blockTop - layout.Ascent - l * layout.LineHeight);
            x = std::round(x);
            for (size_t g = 0; g < line.Glyphs.size(); ++g) {
                const Font::Glyph& glyph = line.Glyphs[g];
                // Has nothing to draw. The later pens come from the layout, so skipping it moves
                // no other glyph.
                if (glyph.Rect.z <= 0) continue;
                quad({x + std::round(line.Pens[g].x) + glyph.Rect.x, baseline + glyph.Rect.y, glyph.Rect.z,
                      glyph.Rect.w},
                     glyph.Uv, t.Color, 1.0f);
            }
        }
    }
    // The last batch has no change after it to trigger its drawing.
    flush();
    glBindVertexArray(0);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    SetBlending(false);
}

// Copies the target's pixels to memory, which makes the CPU wait for the GPU to finish drawing.
Bitmap RenderDevice::ReadPixels(const std::shared_ptr<RenderTexture>& target) {
    const glm::ivec2 size = BindTarget(target);
    // The screen is read from the back buffer, so this has to run before the buffers are swapped.
    if (!target) glReadBuffer(GL_BACK);
    std::vector<uint8_t> pixels(static_cast<size_t>(size.x) * size.y * 4);
    // Rows follow each other without padding, as the buffer size above assumes.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    Bitmap image(size.x, size.y, std::move(pixels));
    image.FlipVertically();  // GL reads bottom row first
    return image;
}

// Returns whether the PNG was written.
bool RenderDevice::Screenshot(const std::string& pngPath, const std::shared_ptr<RenderTexture>& target) {
    return ReadPixels(target).WritePng(pngPath);
}

}  // namespace Engine
