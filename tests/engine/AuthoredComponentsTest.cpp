/*
 * Loads scenes, templates and assets written as JSON and checks the live objects, then tests
 * renderers, animators, override controllers and clips built directly in code. The file-driven
 * tests share one path: write the content, load it into the active scene, find root objects by
 * name and read their components back. A component type has to be in the registry before a scene
 * that names it loads, so the fixture registers the engine's types during set-up. Render settings
 * are static state and are reset on both sides of each test. Log captures check that sound content
 * loads without warnings and that broken content produces them.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorOverrideController.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SceneDrawList.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/SceneFile.h"
#include "tests/engine/SceneContentFixture.h"

using namespace Engine;
using SceneFixtures::Runner;

namespace {

// Adds the engine's component types and a few lookup helpers to the inherited content folder,
// registry and Write. The list in SetUp holds engine types only; Race.Runner and Race.Finish,
// which the scenes also name, are not registered here.
class AuthoredComponentsTest : public SceneContentFixture {
protected:
    void SetUp() override {
        // The base set-up goes first because the registrations below build on the inherited
        // registry.
        SceneContentFixture::SetUp();
        Rigidbody::RegisterType(registry);
        Collider::RegisterType(registry);
        BoxCollider::RegisterType(registry);
        CapsuleCollider::RegisterType(registry);
        Material::RegisterType(registry);
        MeshFilter::RegisterType(registry);
        MeshRenderer::RegisterType(registry);
        SkinnedMeshRenderer::RegisterType(registry);
        Camera::RegisterType(registry);
        Light::RegisterType(registry);
        RenderSettings::RegisterType(registry);
        LineRenderer::RegisterType(registry);
        ParticleEffect::RegisterType(registry);
        Animator::RegisterType(registry);
        // Fog, sun and the like live in statics, so values set by an earlier test would otherwise
        // still be in force here.
        RenderSettings::Reset();
    }
    void TearDown() override {
        SceneContentFixture::TearDown();
        // Resetting after the base teardown also clears whatever that teardown does to the
        // settings.
        RenderSettings::Reset();
    }

    // Takes the file name without folder or extension, so "Race" means Scenes/Race.json. A failed
    // load is recorded with EXPECT, which does not stop the test: the scene is returned either
    // way, and callers may find it without the objects they want.
    Scene& Load(const std::string& name) {
        // An active scene is reused, and "Test" is created just when there is none, so two loads
        // in one test can go into the same scene.
        Scene& scene = SceneManager::GetActiveScene() ? *SceneManager::GetActiveScene()
                                                      : SceneManager::CreateScene("Test");
        EXPECT_TRUE(SceneFile::Load(content.Path() / "Scenes" / (name + ".json"), scene, registry));
        return scene;
    }

    // Compares root objects only, so a child such as "Visual" has to be reached through its
    // parent's transform. With duplicate names the first root wins; with no match the result is
    // null, which callers must check before use.
    static GameObject* Named(Scene& scene, const std::string& name) {
        for (GameObject* root : scene.GetRootGameObjects())
            if (root->name() == name) return root;
        return nullptr;
    }

    // Keeps the order and length of the array, so one comparison checks both which materials are
    // there and which slot each is in. An empty slot shows up as "null" instead of being
    // dereferenced.
    static std::vector<std::string> Names(const std::vector<std::shared_ptr<Material>>& materials) {
        std::vector<std::string> names;
        for (const auto& m : materials) names.push_back(m ? m->Name : "null");
        return names;
    }

    // Writes three materials, the Runner template and the Race scene that places it twice.
    // References cross the template's border in both directions: the template points at "finish",
    // which only the scene defines, and the scene points at "player/visual", which lies inside one
    // copy.
    void WriteRunnerContent() {
        // The three materials differ in name alone, so the slot checks go by name and one colour
        // check does for the file format.
        for (const char* name : {"BC1", "BC2", "Tag"})
            Write(std::string("Resources/Materials/") + name + ".json",
                  std::string(R"({"name": ")") + name +
                      R"(", "colors": {"_Color": {"x": 0.5, "y": 0.25, "z": 1, "w": 1}}})");
        // The mesh parts use slots 0, 1 and 2, matching the three entries in the skin's materials
        // array by position.
        Write("Templates/Runner.json", R"({"objects": [{"id": "root", "name": "RunnerTemplate", "layer": 10,
            "components": [
              {"id": "body", "type": "Engine.Rigidbody", "fields": {"useGravity": false, "constraints": "FreezeRotation"}},
              {"type": "Engine.CapsuleCollider", "fields": {"radius": 0.3, "height": 1}},
              {"type": "Race.Runner", "fields": {"label": "inner", "target": {"ref": "finish"}, "anchor": {"ref": "visual"}}}],
            "children": [{"id": "visual", "name": "Visual", "components": [
              {"type": "Engine.MeshFilter", "fields": {"parts": [
                 {"primitive": "Capsule", "slot": 0}, {"primitive": "Box", "position": {"y": 1}, "slot": 1},
                 {"primitive": "Sphere", "slot": 2}]}},
              {"id": "skin", "type": "Engine.SkinnedMeshRenderer",
               "fields": {"materials": [{"asset": "Materials/BC1"}, {"asset": "Materials/BC2"}, {"asset": "Materials/Tag"}]}}]}]}]})");
        // Both copies contain an object with the id "visual", so the scene has to put the instance
        // id in front to say which one it means. The enemy starts inactive, which also tests that
        // references into an inactive copy resolve.
        Write("Scenes/Race.json", R"({"objects": [
            {"id": "finish", "name": "Finish", "components": [{"type": "Race.Finish"},
              {"type": "Engine.BoxCollider", "fields": {"isTrigger": true, "size": {"x": 10, "y": 4, "z": 1}}}]},
            {"template": "Runner", "id": "player", "name": "Player", "transform": {"position": {"x": 1, "y": 0, "z": 2}}},
            {"template": "Runner", "id": "enemy", "name": "Enemy", "active": false},
            {"name": "Watcher", "components": [{"type": "Race.Runner", "fields": {"label": "watcher",
              "target": {"ref": "player"}, "anchor": {"ref": "player/visual"}, "rival": {"ref": "enemy"}}}]}]})");
    }
};

TEST_F(AuthoredComponentsTest, ATemplateInstanceLoadsWithItsReferencesAndSlotMaterials) {
    WriteRunnerContent();
    // The capture must exist before the load, or warnings raised while loading would not be
    // counted.
    LogCapture capture;
    Scene& scene = Load("Race");
    EXPECT_EQ(capture.Count(LogType::Warning), 0);
    EXPECT_EQ(capture.Count(LogType::Error), 0);

    GameObject* player = Named(scene, "Player");
    GameObject* enemy = Named(scene, "Enemy");
    GameObject* finish = Named(scene, "Finish");
    GameObject* watcher = Named(scene, "Watcher");
    // Stops here if a root is absent, since the pointers are dereferenced from now on.
    ASSERT_TRUE(player && enemy && finish && watcher);
    EXPECT_EQ(player->transform()->localPosition(), glm::vec3(1, 0, 2));
    // The layer is given by the template alone, while name, position and active state come from
    // the instance entry; the result has to combine the two.
    EXPECT_EQ(player->layer(), 10);
    EXPECT_TRUE(player->activeSelf());
    EXPECT_FALSE(enemy->activeSelf());

    // Out of the copy: the template's "finish" is the scene's; into it: "player/visual".
    auto* inner = player->GetComponent<Runner>();
    ASSERT_TRUE(inner);
    EXPECT_EQ(inner->target.Get(), finish);
    Transform* playerVisual = player->transform()->Find("Visual");
    ASSERT_TRUE(playerVisual);
    EXPECT_EQ(inner->anchor.Get(), playerVisual);
    // The same template reference resolves separately in each copy: the enemy's anchor is its own
    // Visual, not the player's.
    EXPECT_EQ(enemy->GetComponent<Runner>()->anchor.Get(), enemy->transform()->Find("Visual"));
    auto* outer = watcher->GetComponent<Runner>();
    EXPECT_EQ(outer->target.Get(), player);
    EXPECT_EQ(outer->anchor.Get(), playerVisual);
    // The scene names the object "enemy", but the field holds a Runner, so the reference ends at
    // that component on the object.
    EXPECT_EQ(outer->rival.Get(), enemy->GetComponent<Runner>());

    // The engine's components, as the template names them.
    auto* body = player->GetComponent<Rigidbody>();
    ASSERT_TRUE(body);
    EXPECT_FALSE(body->useGravity);
    EXPECT_EQ(body->constraints, RigidbodyConstraints::FreezeRotation);
    EXPECT_FLOAT_EQ(player->GetComponent<CapsuleCollider>()->radius(), 0.3f);
    // The collider and the body sit on the same object, and the collider has to find that body
    // without the template linking them.
    EXPECT_EQ(player->GetComponent<CapsuleCollider>()->attachedRigidbody(), body);
    EXPECT_TRUE(finish->GetComponent<BoxCollider>()->isTrigger);
    EXPECT_EQ(playerVisual->gameObject()->GetComponent<MeshFilter>()->parts.size(), 3u);

    auto* skin = playerVisual->gameObject()->GetComponent<SkinnedMeshRenderer>();
    ASSERT_TRUE(skin);
    EXPECT_EQ(Names(skin->sharedMaterials()), (std::vector<std::string>{"BC1", "BC2", "Tag"}));
    // The x, y, z and w of "_Color" arrive in that order as the four parts of the colour.
    EXPECT_EQ(skin->sharedMaterials()[0]->Color(), glm::vec4(0.5f, 0.25f, 1.0f, 1.0f));
    auto* enemySkin = enemy->transform()->Find("Visual")->gameObject()->GetComponent<SkinnedMeshRenderer>();
    EXPECT_EQ(skin->sharedMaterials()[1], enemySkin->sharedMaterials()[1]);  // one asset, shared
}

// A faulty entry costs as little as possible: a template that is absent or not a string drops that
// entry, a template inside itself drops the inner placement, and an unknown key is reported while
// its object stays.
TEST_F(AuthoredComponentsTest, BrokenTemplateInstancesAreSkippedWithAWarning) {
    // The template lists itself as a child, so expanding it without a check would never end.
    Write("Templates/Loop.json", R"({"objects": [{"name": "Loop", "children": [{"template": "Loop"}]}]})");
    Write("Scenes/Broken.json", R"({"objects": [
        {"template": "Missing", "name": "Nothing"},
        {"template": 7},
        {"template": "Loop", "name": "Outer", "layer": 3},
        {"name": "Plain"}]})");
    LogCapture capture;
    Scene& scene = Load("Broken");
    EXPECT_EQ(capture.Count(LogType::Warning, "'Missing' could not be loaded"), 1);
    EXPECT_EQ(capture.Count(LogType::Warning, "not a template name"), 1);
    // Exactly one warning shows that the nesting is cut at the first repeat and not several levels
    // down.
    EXPECT_EQ(capture.Count(LogType::Warning, "places itself"), 1);
    EXPECT_EQ(capture.Count(LogType::Warning, "unknown template instance key 'layer'"), 1);
    std::vector<std::string> roots;
    for (GameObject* root : scene.GetRootGameObjects()) roots.push_back(root->name());
    // "Outer" survives with the instance's name in place of the template's "Loop", and the roots
    // keep the order of the file.
    EXPECT_EQ(roots, (std::vector<std::string>{"Outer", "Plain"}));
}

// The renderer deals with two sets: the shared materials it was given, and its own copies, made on
// the first call to materials(). currentMaterials() and MaterialForSlot() answer from the copies
// once they exist.
TEST_F(AuthoredComponentsTest, SkinnedMaterialsAreSharedUntilCopiedAndTheArrayIsWrittenBack) {
    GameObject* go = GameObject::Create("Skin");
    auto* skin = go->AddComponent<SkinnedMeshRenderer>();
    auto bc1 = std::make_shared<Material>(MaterialShader::Lit, "BC1");
    auto tag = std::make_shared<Material>(MaterialShader::Lit, "Tag");
    skin->SetSharedMaterials({bc1, tag});
    // Nothing has been copied yet, so the current material is the shared object itself.
    EXPECT_EQ(skin->currentMaterials()[0], bc1);

    auto copies = skin->materials();
    EXPECT_EQ(Names(copies), (std::vector<std::string>{"BC1 (Instance)", "Tag (Instance)"}));
    EXPECT_EQ(skin->materials()[0], copies[0]);  // copied once
    // Making the copies leaves the shared array as it was.
    EXPECT_EQ(Names(skin->sharedMaterials()), (std::vector<std::string>{"BC1", "Tag"}));

    auto shared = std::make_shared<Material>(MaterialShader::Lit, "Shared Colour");
    // copies is a local vector, so replacing an element changes nothing on the renderer until
    // SetMaterials hands the array back.
    copies[0] = shared;
    skin->SetMaterials(copies);
    EXPECT_EQ(skin->currentMaterials()[0], shared);
    EXPECT_EQ(skin->MaterialForSlot(0), shared);
    EXPECT_EQ(skin->MaterialForSlot(5), skin->currentMaterials()[1]);  // past the end: the last
    // Setting shared materials discards the renderer's own array: the current list shrinks from
    // two to one, and the name has no "(Instance)" suffix.
    skin->SetSharedMaterials({tag});
    EXPECT_EQ(Names(skin->currentMaterials()), (std::vector<std::string>{"Tag"}));
}

TEST_F(AuthoredComponentsTest, CompositePartsDrawWithTheirSlotMaterials) {
    GameObject* cameraObject = GameObject::Create("Camera");
    // An unrotated object faces +z, so from z = -10 the camera looks towards the figure at z = 0.
    cameraObject->transform()->SetPosition({0, 0, -10});
    auto* camera = cameraObject->AddComponent<Camera>();
    auto bc1 = std::make_shared<Material>(MaterialShader::Lit, "BC1");
    auto bc2 = std::make_shared<Material>(MaterialShader::Lit, "BC2");
    GameObject* figure = GameObject::Create("Figure");
    figure->transform()->SetPosition({2, 0, 0});
    auto* filter = figure->AddComponent<MeshFilter>();
    // The last number of each part is its material slot: 0 and 1 are within the array of two
    // materials set below, 7 is not.
    filter->parts = {{MeshPrimitive::Capsule, {0, 0, 0}, {0, 0, 0}, {1, 1, 1}, 0},
                     {MeshPrimitive::Box, {0, 1, 0}, {0, 0, 0}, {1, 1, 1}, 1},
                     {MeshPrimitive::Sphere, {0, 2, 0}, {0, 0, 0}, {1, 1, 1}, 7}};
    figure->AddComponent<SkinnedMeshRenderer>()->SetSharedMaterials({bc1, bc2});

    SceneDrawList list;
    SceneRenderer::BuildDrawList(*camera, list);
    // One instance is expected for each part, in the order of the parts array, which the indexed
    // checks below depend on.
    ASSERT_EQ(list.Instances.size(), 3u);
    EXPECT_EQ(list.Instances[0].Mesh, MeshFilter::PrimitiveMesh(MeshPrimitive::Capsule));
    EXPECT_EQ(list.Instances[0].Material, bc1);
    EXPECT_EQ(list.Instances[1].Material, bc2);
    EXPECT_EQ(list.Instances[2].Material, bc2);  // a slot past the array takes the last material
    // Column 3 of a glm matrix is the translation. The figure at (2, 0, 0) plus the part's offset
    // (0, 1, 0) gives (2, 1, 0).
    EXPECT_EQ(glm::vec3(list.Instances[1].LocalToWorld[3]), glm::vec3(2, 1, 0));
}

TEST_F(AuthoredComponentsTest, CameraLightAndSceneSettingsComeFromTheSceneFile) {
    // The Animator names this asset "Anim/Door", without the Resources folder or the extension.
    // Its single state has no clip.
    Write("Resources/Anim/Door.json", R"({"name": "Door", "states": [{"name": "Closed"}]})");
    Write("Scenes/Look.json", R"({"objects": [
        {"name": "Main Camera", "tag": "MainCamera", "components": [{"type": "Engine.Camera",
          "fields": {"fieldOfView": 50, "clearFlags": "DepthOnly", "backgroundColor": {"x": 0.1, "y": 0.2, "z": 0.3, "w": 1}}}]},
        {"id": "sun", "name": "Sun", "components": [{"type": "Engine.Light", "fields": {"intensity": 1.5, "shadows": "Hard"}}]},
        {"name": "Settings", "components": [{"type": "Engine.RenderSettings",
          "fields": {"fog": true, "fogDensity": 0.05, "fogMode": "Linear", "sun": {"ref": "sun"}}}]},
        {"name": "Cable", "components": [{"type": "Engine.LineRenderer",
          "fields": {"widthMultiplier": 0.5, "positions": [{"x": 0}, {"x": 1, "y": 2}]}}]},
        {"name": "Sparks", "components": [{"type": "Engine.ParticleEffect", "fields": {"playOnAwake": false,
          "system": {"emissionRate": 3, "lifetime": 2}}}]},
        {"name": "Door", "components": [{"type": "Engine.Animator", "fields": {"controller": "Anim/Door", "updateMode": "UnscaledTime"}}]},
        {"name": "Crate", "components": [{"type": "Engine.MeshFilter", "fields": {"primitive": "Box"}},
          {"type": "Engine.MeshRenderer", "fields": {"castShadows": false}}]}]})");
    LogCapture capture;
    Scene& scene = Load("Look");
    EXPECT_EQ(capture.Count(LogType::Warning), 0);
    // The only camera in the scene sits on the object tagged MainCamera.
    Camera* camera = Camera::main();
    ASSERT_TRUE(camera);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 50.0f);
    EXPECT_EQ(camera->clearFlags, CameraClearFlags::DepthOnly);
    EXPECT_FLOAT_EQ(camera->backgroundColor.z, 0.3f);
    auto* sun = Named(scene, "Sun")->GetComponent<Light>();
    EXPECT_FLOAT_EQ(sun->intensity, 1.5f);
    EXPECT_EQ(sun->shadows, LightShadows::Hard);
    // The values were written as fields of a component in the scene, but they are read back from
    // the statics.
    EXPECT_TRUE(RenderSettings::fog);
    EXPECT_FLOAT_EQ(RenderSettings::fogDensity, 0.05f);
    EXPECT_EQ(RenderSettings::fogMode, FogMode::Linear);
    // The "sun" reference names an object; what comes back is the Light on it.
    EXPECT_EQ(RenderSettings::CurrentSun(), sun);
    auto* line = Named(scene, "Cable")->GetComponent<LineRenderer>();
    EXPECT_EQ(line->positionCount(), 2);
    // The file gives only x and y for this point, and the coordinate left out becomes 0.
    EXPECT_EQ(line->GetPosition(1), glm::vec3(1, 2, 0));
    auto* sparks = Named(scene, "Sparks")->GetComponent<ParticleEffect>();
    EXPECT_FALSE(sparks->playOnAwake);
    EXPECT_FLOAT_EQ(sparks->system().EmissionRate, 3.0f);
    auto* door = Named(scene, "Door")->GetComponent<Animator>();
    ASSERT_TRUE(door->runtimeAnimatorController());
    EXPECT_EQ(door->updateMode, Animator::UpdateMode::UnscaledTime);
    // Nobody calls Play here: assigning the controller is enough to put the animator in its first
    // state.
    EXPECT_EQ(door->GetCurrentAnimatorStateInfo().name, "Closed");
    auto* crate = Named(scene, "Crate");
    // Naming a primitive has to yield the very mesh that PrimitiveMesh hands out, as it does for
    // composite parts.
    EXPECT_EQ(crate->GetComponent<MeshFilter>()->mesh, MeshFilter::PrimitiveMesh(MeshPrimitive::Box));
    EXPECT_FALSE(crate->GetComponent<MeshRenderer>()->castShadows);
}

// --- animator additions

std::shared_ptr<AnimationClip> Clip(const std::string& name, float length) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = name;
    // The clip has a length but no curves, so playing it advances time without moving the object.
    clip->SetLength(length);
    return clip;
}

// Runs one animator through its states in sequence, so each step starts from the state the
// previous one left behind.
TEST_F(AuthoredComponentsTest, TheAnimatorPlaysByHashListsItsClipAndRebinds) {
    auto controller = std::make_shared<AnimatorController>();
    auto idle = Clip("Idle", 1.0f);
    auto run = Clip("Run", 0.5f);
    // The first state is the starting one, which is why Idle's clip is current before any call to
    // Play.
    controller->states = {{"Idle", idle, 1.0f}, {"Run", run, 1.0f}, {"Pose", nullptr, 1.0f}};
    controller->parameters = {{"Speed", AnimatorController::ParameterType::Float, 0.25f, false}};
    GameObject* go = GameObject::Create("Runner");
    auto* animator = go->AddComponent<Animator>();
    animator->SetController(controller);

    EXPECT_EQ(Animator::StringToHash("Run"), Animator::StringToHash("Run"));
    EXPECT_NE(Animator::StringToHash("Run"), Animator::StringToHash("Idle"));
    auto clips = animator->GetCurrentAnimatorClipInfo(0);
    ASSERT_EQ(clips.size(), 1u);
    EXPECT_EQ(clips[0].clip, idle);
    // A layer the controller does not have gives an empty list, not a failure.
    EXPECT_TRUE(animator->GetCurrentAnimatorClipInfo(1).empty());

    // The hash of the path with the layer name in front finds the same state as the hash of the
    // bare "Run". The last argument is the start point as a fraction of the clip, here halfway.
    ASSERT_TRUE(animator->Play(Animator::StringToHash("Base Layer.Run"), -1, 0.5f));
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo().name, "Run");
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo().normalizedTime, 0.5f);
    EXPECT_EQ(animator->GetCurrentAnimatorClipInfo(0)[0].clip, run);
    ASSERT_TRUE(animator->Play(Animator::StringToHash("Pose")));
    EXPECT_TRUE(animator->GetCurrentAnimatorClipInfo(0).empty());  // a state without a clip
    {
        LogCapture capture;
        EXPECT_FALSE(animator->Play(Animator::StringToHash("Nowhere")));
        // The state exists but layer 1 does not, so the call is refused and warned about just like
        // the unknown state above.
        EXPECT_FALSE(animator->Play(Animator::StringToHash("Run"), 1));
        EXPECT_EQ(capture.Count(LogType::Warning), 2);
    }

    // Playing by name without a start point begins at 0, which the checks on elapsed time below
    // count from.
    animator->Play("Run");
    animator->SetEnabled(false);
    animator->Advance(0.25f);
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo().normalizedTime,
                    0.0f);  // disabled: no time passes
    animator->SetEnabled(true);
    animator->Advance(0.25f);
    // Run lasts 0.5 seconds, so advancing 0.25 gives 0.25 / 0.5 = 0.5.
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo().normalizedTime, 0.5f);

    const int speedId = Animator::StringToHash("Speed");
    animator->SetFloat(speedId, 3.0f);
    EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 3.0f);
    EXPECT_FLOAT_EQ(animator->GetFloat(speedId), 3.0f);
    // Rebinding returns to the first state and restores the parameter's default from the
    // controller, 0.25, over the 3.0 just set.
    animator->Rebind();
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo().name, "Idle");
    EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 0.25f);
}

TEST_F(AuthoredComponentsTest, OverridePairsAreListedAndAppliedInOneStep) {
    AnimatorController base;
    auto idle = Clip("Idle", 1.0f);
    auto run = Clip("Run", 1.0f);
    // Four states but two distinct clips: idle is used twice and Pose has none, so two override
    // pairs are expected.
    base.states = {
        {"Idle", idle, 1.0f}, {"Run", run, 1.0f}, {"Idle Again", idle, 1.0f}, {"Pose", nullptr, 1.0f}};
    AnimatorOverrideController overrides(base);
    EXPECT_EQ(overrides.overridesCount(), 2);
    std::vector<AnimatorOverrideController::ClipPair> pairs;
    overrides.GetOverrides(pairs);
    ASSERT_EQ(pairs.size(), 2u);
    EXPECT_EQ(pairs[0].first, idle);
    // A pair holds the original clip and its replacement; null means that no replacement is set.
    EXPECT_EQ(pairs[0].second, nullptr);
    auto dance = Clip("Dance", 2.0f);
    // Pairs follow the order in which clips first appear in the states, so index 1 is Run. Editing
    // the vector alone has no effect until ApplyOverrides.
    pairs[1].second = dance;
    overrides.ApplyOverrides(pairs);
    EXPECT_EQ(overrides.ClipFor(base.states[1]), dance);
    EXPECT_EQ(overrides.ClipFor(base.states[0]), idle);
    overrides.GetOverrides(pairs);
    EXPECT_EQ(pairs[1].second, dance);
    // Applying null as the replacement removes the override, and the state falls back to its
    // original clip.
    pairs[1].second = nullptr;
    overrides.ApplyOverrides(pairs);
    EXPECT_EQ(overrides.ClipFor(base.states[1]), run);
}

TEST_F(AuthoredComponentsTest, ClipCurvesTurnTheLocalRotation) {
    GameObject* go = GameObject::Create("Door");
    AnimationClip clip;
    clip.name = "Swing";
    AnimationClip::Binding yaw;
    yaw.property = AnimationClip::Property::RotationY;
    yaw.curve.AddKey(0.0f, 0.0f);
    yaw.curve.AddKey(1.0f, 90.0f);
    clip.bindings.push_back(yaw);
    // Samples straight onto the object, with no Animator involved. Halfway between the keys at 0
    // and 90 degrees the yaw is 45, which turns forward from +z towards +x, so x and z are both
    // about 0.7071.
    clip.SampleAnimation(*go, 0.5f);
    glm::vec3 forward = go->transform()->forward();
    EXPECT_NEAR(forward.x, std::sin(glm::radians(45.0f)), 1e-4);
    EXPECT_NEAR(forward.z, std::cos(glm::radians(45.0f)), 1e-4);
}

}  // namespace
