/*
 * Checks the components that turn scene objects into something to draw. Cameras, lights, mesh
 * renderers, lines and particle effects are put on game objects, and SceneRenderer::BuildDrawList
 * collects what one camera sees into a list, together with the sun and fog from the global
 * RenderSettings. The tests change objects or settings and then read the list or the component
 * again; the particle effect test also runs frames of the engine loop. Render settings and layer
 * names are global, so the fixture resets them around each test.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/LogCapture.h"
#include "engine/core/SystemInfo.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SceneRenderer.h"
#include "tests/engine/EngineFixture.h"

using namespace Engine;

namespace {

class SceneComponentsTest : public EngineFixture {
protected:
    // The settings are reset here as well as in TearDown, so a test doesn't depend on what other
    // suites in the same program left. The screen size is fixed because the camera's aspect and
    // pixel checks rely on it.
    void SetUp() override {
        EngineFixture::SetUp();
        RenderSettings::Reset();
        SystemInfo::SetScreen(1080, 1920, 320.0f);
    }
    void TearDown() override {
        // The scene goes first, while the settings it may refer to, such as the sun, are still as
        // the test left them.
        EngineFixture::TearDown();
        RenderSettings::Reset();
        LayerMask::ResetNames();
    }

    // The default position is 10 behind the origin on z, looking along +z, so objects near the
    // origin are in front of the camera.
    Camera* AddCamera(const std::string& name, glm::vec3 position = {0, 0, -10}) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(position);
        return go->AddComponent<Camera>();
    }

    // The material may be null, which gives a renderer that must not be drawn.
    MeshRenderer* AddBox(const std::string& name, int layer, std::shared_ptr<Material> material) {
        GameObject* go = GameObject::Create(name);
        go->SetLayer(layer);
        go->AddComponent<MeshFilter>()->mesh = Mesh::Box();
        auto* renderer = go->AddComponent<MeshRenderer>();
        renderer->SetSharedMaterial(std::move(material));
        return renderer;
    }

    // A new one for each test, as the test framework creates a new fixture object for every test,
    // so colours set on it don't carry over.
    std::shared_ptr<Material> shared = std::make_shared<Material>(MaterialShader::Lit, "Shared");
};

}  // namespace

// Only enabled renderers with a mesh and a material, on active objects on layers the camera
// sees, reach the camera's list; lines and particles follow the same rules.
TEST_F(SceneComponentsTest, DrawListKeepsWhatTheCameraMaySee) {
    constexpr int preview = 8;
    Camera* camera = AddCamera("Camera");
    // The mask has one bit for each layer; with just bit 8 set, objects on layer 0 are invisible
    // to this camera.
    camera->cullingMask = 1u << preview;

    AddBox("default layer", 0, shared);
    MeshRenderer* seen = AddBox("seen", preview, shared);
    seen->transform()->SetPosition({1, 2, 3});
    AddBox("disabled renderer", preview, shared)->SetEnabled(false);
    AddBox("no material", preview, nullptr);
    MeshRenderer* noMesh = AddBox("no mesh", preview, shared);
    // The filter component stays and only its mesh is removed, so this tests an empty filter and
    // not a missing one.
    noMesh->GetComponent<MeshFilter>()->mesh = nullptr;
    GameObject* parent = GameObject::Create("inactive parent");
    // The renderer and its own object stay switched on; it must be left out because of its parent
    // alone.
    AddBox("under inactive parent", preview, shared)->transform()->SetParent(parent->transform());
    parent->SetActive(false);

    auto addLine = [&](const std::string& name, int layer) {
        GameObject* go = GameObject::Create(name);
        go->SetLayer(layer);
        auto* line = go->AddComponent<LineRenderer>();
        line->SetPositions({{0, 0, 0}, {1, 0, 0}});
        return line;
    };
    addLine("line seen", preview);
    addLine("line culled", 0);
    // A line needs two points to have a segment, so with one left there is nothing to draw.
    addLine("line of one point", preview)->SetPositionCount(1);

    GameObject* sparks = GameObject::Create("sparks");
    sparks->SetLayer(preview);
    sparks->AddComponent<ParticleEffect>()->Emit(3);
    GameObject* idle = GameObject::Create("idle sparks");
    idle->SetLayer(preview);
    idle->AddComponent<ParticleEffect>()->playOnAwake = false;  // nothing alive: nothing to draw

    SceneDrawList list;
    SceneRenderer::BuildDrawList(*camera, list);
    // Of the six boxes only "seen" passes; each of the others fails for one reason, so a broken
    // rule shows up as an extra instance.
    ASSERT_EQ(list.Instances.size(), 1u);
    EXPECT_EQ(list.Instances[0].Layer, preview);
    // Column 3 of the matrix holds the translation, that is, the world position of the box.
    EXPECT_EQ(glm::vec3(list.Instances[0].LocalToWorld[3]), glm::vec3(1, 2, 3));
    EXPECT_EQ(list.Instances[0].Material, shared);
    ASSERT_EQ(list.Lines.size(), 1u);
    EXPECT_EQ(list.Lines[0].Layer, preview);
    ASSERT_EQ(list.Particles.size(), 1u);
    // The list holds a pointer to the effect's own particle system, not a copy, so it must not be
    // used after that object is gone.
    EXPECT_EQ(list.Particles[0], &sparks->GetComponent<ParticleEffect>()->system());

    // Back on: the parent's child and the disabled renderer draw again.
    parent->SetActive(true);
    SceneRenderer::BuildDrawList(*camera, list);
    // The two are "seen" and the box under the parent just switched on. The list is reused, so
    // this also shows that building replaces the old entries; adding to them would give 3.
    EXPECT_EQ(list.Instances.size(), 2u);
}

TEST_F(SceneComponentsTest, MaterialCopyStaysOnItsRenderer) {
    shared->SetColor({0, 0, 1, 1});
    MeshRenderer* a = AddBox("a", 0, shared);
    MeshRenderer* b = AddBox("b", 0, shared);

    // The first call to material() makes the copy and switches the renderer to it. Use
    // currentMaterial() or sharedMaterial() to look without that effect.
    auto own = a->material();
    ASSERT_NE(own, shared);
    EXPECT_EQ(own->Name, "Shared (Instance)");
    EXPECT_EQ(a->material(), own) << "the copy is made once";
    own->SetColor({1, 0, 0, 1});
    own->SetFloat("_Glossiness", 0.5f);

    EXPECT_EQ(a->currentMaterial(), own);
    EXPECT_EQ(a->sharedMaterial(), shared);
    EXPECT_EQ(b->currentMaterial(), shared);
    EXPECT_EQ(shared->Color(), glm::vec4(0, 0, 1, 1));
    // A property added to the copy must not appear in the shared material, so the two can't share
    // their property storage.
    EXPECT_FALSE(shared->HasProperty("_Glossiness"));

    // A change to the shared material reaches every renderer without a copy.
    shared->SetColor({0, 1, 0, 1});
    SceneDrawList list;
    SceneRenderer::BuildDrawList(*AddCamera("Camera"), list);
    // The instances come in the order in which the boxes were added: first "a" with its red copy,
    // then "b" with the shared material, now green.
    ASSERT_EQ(list.Instances.size(), 2u);
    EXPECT_EQ(list.Instances[0].Material->Color(), glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(list.Instances[1].Material->Color(), glm::vec4(0, 1, 0, 1));

    // A new shared material drops the copy.
    auto other = std::make_shared<Material>(MaterialShader::Unlit, "Other");
    a->SetSharedMaterial(other);
    EXPECT_EQ(a->currentMaterial(), other);

    // No material at all: the copy is a default one, so a colour set on it shows.
    MeshRenderer* bare = AddBox("bare", 0, nullptr);
    ASSERT_NE(bare->material(), nullptr);
    EXPECT_EQ(bare->currentMaterial()->ShaderKind, MaterialShader::Lit);
}

TEST_F(SceneComponentsTest, MainCameraIsTheEnabledTaggedOneAndCamerasGoByDepth) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* untagged = AddCamera("Untagged");
    untagged->depth = 5;
    Camera* first = AddCamera("First");
    first->gameObject()->SetTag("MainCamera");
    first->depth = 1;
    Camera* second = AddCamera("Second");
    second->gameObject()->SetTag("MainCamera");
    second->depth = -1;
    // Both tagged cameras qualify and the one added first wins; depth plays no part in this
    // choice, although "Second" has the lower one.
    EXPECT_EQ(Camera::main(), first);

    // Sorted by rising depth, -1, 1, 5, whatever the order of creation or the tag.
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{second, first, untagged}));

    first->SetEnabled(false);
    EXPECT_EQ(Camera::main(), second);
    // A camera on an inactive object is left out just like a disabled one, both as the main camera
    // and in the list.
    second->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{untagged}));

    first->SetEnabled(true);
    EXPECT_EQ(Camera::main(), first);
    // The object is gone at once, without waiting for the end of a frame, and main() must not go
    // on returning the destroyed camera. "Second" is still inactive, so there is none left.
    Object::DestroyImmediate(first->gameObject());
    EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(SceneComponentsTest, CameraPointConversions) {
    Camera* camera = AddCamera("Camera", {0, 0, -10});
    // 1080 x 1920: aspect 0.5625.
    EXPECT_FLOAT_EQ(camera->aspect(), 1080.0f / 1920.0f);

    // Viewport points run from 0 to 1 across the view, and z is the distance ahead of the camera:
    // the origin lies in the middle, 10 away.
    const glm::vec3 ahead = camera->WorldToViewportPoint({0, 0, 0});
    EXPECT_NEAR(ahead.x, 0.5f, 1e-5f);
    EXPECT_NEAR(ahead.y, 0.5f, 1e-5f);
    EXPECT_NEAR(ahead.z, 10.0f, 1e-4f);

    // +x is to the right and +y up on screen, in the left-handed space of the transforms.
    const glm::vec3 rightUp = camera->WorldToViewportPoint({1, 1, 0});
    EXPECT_GT(rightUp.x, 0.5f);
    EXPECT_GT(rightUp.y, 0.5f);
    // The top edge of a 60-degree view at depth 10 is tan(30°) * 10 up.
    EXPECT_NEAR(camera->WorldToViewportPoint({0, std::tan(glm::radians(30.0f)) * 10.0f, 0}).y, 1.0f, 1e-4f);

    const glm::vec3 world(2.0f, -3.0f, 4.0f);
    // The way back needs the z from the way there; x and y alone would fit every point along a
    // ray. Here the depth is 4 + 10 = 14.
    const glm::vec3 back = camera->ViewportToWorldPoint(camera->WorldToViewportPoint(world));
    EXPECT_NEAR(glm::distance(back, world), 0.0f, 1e-3f);

    const glm::vec3 screen = camera->WorldToScreenPoint({0, 0, 0});
    EXPECT_NEAR(screen.x, 540.0f, 1e-2f);
    EXPECT_NEAR(screen.y, 960.0f, 1e-2f);
    const glm::vec3 viewport = camera->ScreenToViewportPoint({270.0f, 1920.0f, 0.0f});
    EXPECT_FLOAT_EQ(viewport.x, 0.25f);
    EXPECT_FLOAT_EQ(viewport.y, 1.0f);

    // Orthographic: the visible height is twice the size, whatever the depth.
    camera->orthographic = true;
    // Size 2 is half the visible height, so y = 2 is the top edge and y = -2 the bottom edge, at
    // two different depths.
    camera->orthographicSize = 2.0f;
    EXPECT_NEAR(camera->WorldToViewportPoint({0, 2, 50}).y, 1.0f, 1e-5f);
    EXPECT_NEAR(camera->WorldToViewportPoint({0, -2, 3}).y, 0.0f, 1e-5f);

    // A render texture target decides the pixel size; the viewport rect splits it.
    camera->targetTexture = std::make_shared<RenderTexture>(256, 128);
    // The right half of a 256 x 128 target is 128 x 128 pixels and starts at x = 128, so the
    // middle of the view lies at 128 + 0.5 * 128 = 192.
    camera->rect = {0.5f, 0.0f, 0.5f, 1.0f};
    EXPECT_EQ(camera->pixelWidth(), 128);
    EXPECT_EQ(camera->pixelHeight(), 128);
    EXPECT_NEAR(camera->ViewportToScreenPoint({0.5f, 0.5f, 0.0f}).x, 192.0f, 1e-4f);
}

TEST_F(SceneComponentsTest, SunAndFogReachTheDrawList) {
    Camera* camera = AddCamera("Camera");
    SceneDrawList list;
    SceneRenderer::BuildDrawList(*camera, list);
    EXPECT_FALSE(list.Light.Enabled) << "no light in the scene";
    EXPECT_FALSE(list.Fog.Enabled);

    GameObject* sunObject = GameObject::Create("Sun");
    // A light shines along its object's +z, so the rotation that turns +z to the wanted direction
    // makes it shine down and forwards.
    sunObject->transform()->SetRotation(
        glm::rotation(glm::vec3(0, 0, 1), glm::normalize(glm::vec3(0, -1, 1))));
    Light* sun = sunObject->AddComponent<Light>();
    sun->color = {1, 0.5f, 0.25f, 1};
    sun->intensity = 2.0f;
    GameObject* otherObject = GameObject::Create("Other sun");
    // No type is set on the two suns, which makes them directional; the lamp must set its type to
    // be something else.
    Light* other = otherObject->AddComponent<Light>();
    other->intensity = 0.5f;
    GameObject* lampObject = GameObject::Create("Lamp");
    lampObject->AddComponent<Light>()->type = LightType::Point;

    RenderSettings::fog = true;
    RenderSettings::fogMode = FogMode::Linear;
    RenderSettings::fogStartDistance = 5.0f;
    RenderSettings::fogEndDistance = 50.0f;
    RenderSettings::fogColor = {0.1f, 0.2f, 0.3f, 1.0f};
    RenderSettings::ambientLight = {0.3f, 0.3f, 0.3f, 1.0f};

    // The same list was built without light or fog before, so every value has to be refreshed by a
    // new build.
    SceneRenderer::BuildDrawList(*camera, list);
    EXPECT_TRUE(list.Light.Enabled);
    EXPECT_FLOAT_EQ(list.Light.Intensity, 2.0f) << "the first directional light shines";
    EXPECT_EQ(list.Light.Color, glm::vec3(1, 0.5f, 0.25f));
    EXPECT_NEAR(glm::distance(list.Light.Direction(), glm::normalize(glm::vec3(0, -1, 1))), 0.0f, 1e-5f);
    EXPECT_TRUE(list.Light.Shadows);
    EXPECT_EQ(list.Light.AmbientColor, glm::vec3(0.3f));
    EXPECT_TRUE(list.Fog.Enabled);
    EXPECT_EQ(list.Fog.Mode, FogMode::Linear);
    EXPECT_FLOAT_EQ(list.Fog.StartDistance, 5.0f);
    EXPECT_FLOAT_EQ(list.Fog.EndDistance, 50.0f);
    EXPECT_EQ(list.Fog.Color, glm::vec4(0.1f, 0.2f, 0.3f, 1.0f));

    // The preferred sun wins while it shines; the shadows switch follows it.
    RenderSettings::sun = other;
    // The shadows are switched off on the preferred sun only, so the flag in the list shows which
    // light it was taken from.
    other->shadows = LightShadows::None;
    SceneRenderer::BuildDrawList(*camera, list);
    EXPECT_FLOAT_EQ(list.Light.Intensity, 0.5f);
    EXPECT_FALSE(list.Light.Shadows);
    otherObject->SetActive(false);
    EXPECT_EQ(RenderSettings::CurrentSun(), sun);
    // RenderSettings::sun was set to this light, so CurrentSun() has to notice that it is
    // destroyed and fall back to the first directional light still shining.
    Object::DestroyImmediate(otherObject);
    EXPECT_EQ(RenderSettings::CurrentSun(), sun);
    sun->SetEnabled(false);
    EXPECT_EQ(RenderSettings::CurrentSun(), nullptr) << "a point light is no sun";
}

TEST_F(SceneComponentsTest, LinePointsInWorldOrObjectSpace) {
    GameObject* go = GameObject::Create("Cable");
    go->transform()->SetPosition({10, 0, 0});
    go->transform()->SetLocalScale(glm::vec3(2.0f));
    auto* line = go->AddComponent<LineRenderer>();
    // The count makes room for the points, which start at zero; point 0 is never set and shows up
    // as (0, 0, 0).
    line->SetPositionCount(2);
    line->SetPosition(1, {1, 1, 0});
    line->startWidth = 0.5f;
    line->endWidth = 0.25f;
    line->widthMultiplier = 2.0f;

    // In world space the object's position and scale don't touch the points. The widths are
    // multiplied: 0.5 * 2 = 1 and 0.25 * 2 = 0.5.
    LineStrip strip = line->ToStrip();
    EXPECT_EQ(strip.Points, (std::vector<glm::vec3>{{0, 0, 0}, {1, 1, 0}}));
    EXPECT_FLOAT_EQ(strip.StartWidth, 1.0f);
    EXPECT_FLOAT_EQ(strip.EndWidth, 0.5f);

    line->useWorldSpace = false;
    // Now the points go through the transform, scale before position: (1, 1, 0) * 2 + (10, 0, 0) =
    // (12, 2, 0).
    strip = line->ToStrip();
    EXPECT_EQ(strip.Points, (std::vector<glm::vec3>{{10, 0, 0}, {12, 2, 0}}));

    LogCapture capture;
    // An index past the end logs one error and doesn't make the line longer; reading past the end
    // gives zero.
    line->SetPosition(2, {5, 5, 5});
    EXPECT_EQ(capture.Count(LogType::Error, "outside 0..1"), 1);
    EXPECT_EQ(line->positionCount(), 2);
    EXPECT_EQ(line->GetPosition(7), glm::vec3(0.0f));
}

TEST_F(SceneComponentsTest, ParticleEffectFollowsItsObjectAndItsClock) {
    GameObject* go = GameObject::Create("Dust");
    go->transform()->SetPosition({3, 0, 0});
    auto* effect = go->AddComponent<ParticleEffect>();
    effect->system().EmissionRate = 60.0f;
    effect->system().Lifetime = 10.0f;
    effect->system().StartSpeed = 0.0f;
    EngineLoop::RunFrames(30);  // half a second at 60 frames a second
    // 60 a second for half a second gives 30; the margin of 2 allows for a frame more or less at
    // the start.
    EXPECT_NEAR(static_cast<double>(effect->system().ParticleCount()), 30.0, 2.0);
    EXPECT_EQ(effect->system().Particles().front().Position, glm::vec3(3, 0, 0));

    // Disabling clears; enabling elsewhere starts there, without a trail from the old place.
    go->SetActive(false);
    EXPECT_EQ(effect->system().ParticleCount(), 0u);
    go->transform()->SetPosition({-3, 0, 0});
    go->SetActive(true);
    EngineLoop::RunFrames(10);
    ASSERT_GT(effect->system().ParticleCount(), 0u);
    // Every particle must be at the new place: one in between would mean that the jump was treated
    // as a path to spread particles along.
    for (const auto& p : effect->system().Particles()) EXPECT_EQ(p.Position, glm::vec3(-3, 0, 0));

    // A stopped clock holds scaled effects; unscaled ones run on.
    Time::SetTimeScale(0.0f);
    // With a time scale of 0 the frames still run but pass no scaled time, so the count must stay
    // exactly the same until the effect switches to unscaled time.
    const size_t held = effect->system().ParticleCount();
    EngineLoop::RunFrames(10);
    EXPECT_EQ(effect->system().ParticleCount(), held);
    effect->useUnscaledTime = true;
    EngineLoop::RunFrames(10);
    EXPECT_GT(effect->system().ParticleCount(), held);
    // The scale is global, and the effect below runs on scaled time, so the clock has to run again
    // before it is tested.
    Time::SetTimeScale(1.0f);

    // Without playOnAwake it waits for Play.
    GameObject* quiet = GameObject::Create("Quiet");
    // The object is switched off while the component is added, so that playOnAwake is already
    // false when it first becomes active.
    quiet->SetActive(false);
    auto* waiting = quiet->AddComponent<ParticleEffect>();
    waiting->playOnAwake = false;
    quiet->SetActive(true);
    EngineLoop::RunFrames(10);
    EXPECT_FALSE(waiting->isPlaying());
    waiting->Play();
    EngineLoop::RunFrames(10);
    EXPECT_TRUE(waiting->isPlaying());
    EXPECT_GT(waiting->system().ParticleCount(), 0u);
}

TEST(LayerMaskTest, NamesAndMasks) {
    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
    EXPECT_EQ(LayerMask::NameToLayer("UI"), 5);
    EXPECT_EQ(LayerMask::NameToLayer("Renderer3D"), -1);
    EXPECT_TRUE(LayerMask::SetLayerName(8, "Renderer3D"));
    EXPECT_EQ(LayerMask::NameToLayer("Renderer3D"), 8);
    EXPECT_EQ(LayerMask::LayerToName(8), "Renderer3D");
    // An unknown name adds no bit to the mask, so the result is 1 + 256 = 257.
    EXPECT_EQ(LayerMask::GetMask({"Default", "Renderer3D", "Nothing"}), (1u << 0) | (1u << 8));

    LogCapture capture;
    // Both are refused and log an error each: the name already belongs to layer 8, and a 32-bit
    // mask has room for layers 0 to 31 only.
    EXPECT_FALSE(LayerMask::SetLayerName(9, "Renderer3D"));
    EXPECT_FALSE(LayerMask::SetLayerName(32, "Far"));
    EXPECT_EQ(capture.Count(LogType::Error), 2);
    EXPECT_EQ(LayerMask::LayerToName(9), "");
    EXPECT_EQ(LayerMask::LayerToName(-1), "");

    // This test doesn't use the fixture, so it has to put the global names back itself.
    LayerMask::ResetNames();
    EXPECT_EQ(LayerMask::NameToLayer("Renderer3D"), -1);
}
