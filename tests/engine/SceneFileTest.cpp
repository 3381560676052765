/*
 * Checks that scene, template and build list files in JSON become the objects they describe, and
 * that faulty input ends in log lines while the rest still loads. Tests write files into the
 * fixture's own content folder, then load them through SceneManager, Template or BuildList. They
 * compare the resulting objects, the captured log and g_events, the shared list in which runners
 * record Awake and OnEnable. That list shows both the wake order and what was already set at that
 * moment.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/LogCapture.h"
#include "engine/core/SceneManager.h"
#include "engine/scene/BuildList.h"
#include "engine/scene/SceneFile.h"
#include "engine/scene/Template.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/SceneContentFixture.h"

using namespace Engine;
using SceneFixtures::Finish;
using SceneFixtures::Gait;
using SceneFixtures::Palette;
using SceneFixtures::Runner;

namespace {

// The tolerance absorbs float rounding, for example from turning Euler angles into a quaternion.
// The label tells which of several comparisons failed.
void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-5f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-5f) << what;
}

// Gives null if there is no such child; the object itself must not be null.
GameObject* Child(GameObject* object, int index) {
    Transform* child = object->transform()->GetChild(index);
    return child ? child->gameObject() : nullptr;
}

class SceneFileTest : public SceneContentFixture {
protected:
    // Loads Scenes/NAME.json as build index 1, the way the program loads its scenes.
    Scene* LoadScene(const std::string& name) {
        // The name is captured by value because SceneManager keeps the loader after this call. The
        // loader also uses the fixture's registry, so it must not run once the fixture is gone.
        SceneManager::RegisterScene(1, name, [this, name](Scene& scene) {
            SceneFile::Load(SceneFile::ScenePath(name), scene, registry);
        });
        // EXPECT rather than ASSERT, since a fatal assertion cannot be used in a function that
        // returns a value. Loading counts as successful even when the file is unreadable; the
        // scene is then empty.
        EXPECT_TRUE(SceneManager::LoadScene(1));
        return SceneManager::GetActiveScene();
    }
    static std::vector<std::string> Warnings(const LogCapture& log) { return log.Messages(LogType::Warning); }
};

TEST_F(SceneFileTest, BuildsNestedObjectsWithTheirFlagsAndTransforms) {
    // Track gives its rotation without "w", so it is read as Euler degrees; Lane gives all it
    // needs for a quaternion, including "w". Marker and Gate leave out values to check the
    // defaults.
    Write("Scenes/Track.json", R"({"objects": [
      {"name": "Track", "layer": 8, "tag": "Ground",
       "transform": {"position": {"x": 1, "y": 2, "z": 3}, "rotation": {"x": 90, "y": 90, "z": 0},
                     "scale": {"x": 2, "y": 2, "z": 2}},
       "children": [
         {"name": "Lane", "active": false,
          "transform": {"rotation": {"x": 0, "y": 0, "z": 0.70710678, "w": 0.70710678}},
          "children": [{"name": "Marker", "transform": {"position": {"z": 5}}}]},
         {"name": "Gate"}]},
      {"name": "Hud",
       "rectTransform": {"anchorMin": {"x": 0, "y": 0}, "anchorMax": {"x": 1, "y": 0}, "pivot": {"x": 0.5, "y": 0},
                         "sizeDelta": {"x": 0, "y": 200}, "anchoredPosition": {"x": 0, "y": 10}},
       "children": [{"name": "Label", "rectTransform": {"sizeDelta": {"x": 300, "y": 40},
                                                        "anchoredPosition": {"x": 5, "y": -5}}}]}]})");
    LogCapture log;
    Scene* scene = LoadScene("Track");
    ASSERT_NE(scene, nullptr);
    EXPECT_TRUE(log.Lines().empty());
    ASSERT_EQ(scene->rootCount(), 2);
    // Track, Lane, Marker, Gate, Hud and Label.
    EXPECT_EQ(scene->objectCount(), 6);

    GameObject* track = scene->GetRootGameObjects()[0];
    EXPECT_EQ(track->name(), "Track");
    EXPECT_EQ(track->layer(), 8);
    EXPECT_EQ(track->tag(), "Ground");
    EXPECT_TRUE(track->activeSelf());
    ExpectNear(track->transform()->localPosition(), {1, 2, 3}, "position");
    ExpectNear(track->transform()->localScale(), {2, 2, 2}, "scale");
    // Euler degrees about Z, then X, then Y: pitch down, then turn right.
    ExpectNear(track->transform()->forward(), {0, -1, 0}, "forward");
    // The turn about X takes up from (0,1,0) to (0,0,1), and the turn about Y takes that to
    // (1,0,0). Forward goes from (0,0,1) to (0,-1,0) in the first turn and lies on the axis of the
    // second. Another order would give other vectors.
    ExpectNear(track->transform()->up(), {1, 0, 0}, "up");

    ASSERT_EQ(track->transform()->childCount(), 2);
    GameObject* lane = Child(track, 0);
    EXPECT_EQ(lane->name(), "Lane");
    EXPECT_FALSE(lane->activeSelf());
    glm::quat q = lane->transform()->localRotation();
    // A quarter turn about Z has w = cos 45° and z = sin 45°, both about 0.7071, so the quaternion
    // arrives unchanged.
    EXPECT_NEAR(q.w, 0.70710678f, 1e-5f);
    EXPECT_NEAR(q.z, 0.70710678f, 1e-5f);
    GameObject* marker = Child(lane, 0);
    EXPECT_EQ(marker->name(), "Marker");
    EXPECT_TRUE(marker->activeSelf());
    // Marker is active itself but lies below the inactive Lane, so the two flags differ.
    EXPECT_FALSE(marker->activeInHierarchy());
    ExpectNear(marker->transform()->localPosition(), {0, 0, 5}, "absent components stay 0");
    GameObject* gate = Child(track, 1);
    EXPECT_EQ(gate->name(), "Gate");
    EXPECT_EQ(gate->layer(), 0);
    EXPECT_EQ(gate->tag(), "Untagged");
    ExpectNear(gate->transform()->localScale(), {1, 1, 1}, "default scale");

    // The "rectTransform" key gives the object a RectTransform in place of the plain Transform;
    // with a plain one the cast would yield null.
    auto* hud = dynamic_cast<RectTransform*>(scene->GetRootGameObjects()[1]->transform());
    ASSERT_NE(hud, nullptr);
    EXPECT_EQ(hud->anchorMin(), glm::vec2(0, 0));
    EXPECT_EQ(hud->anchorMax(), glm::vec2(1, 0));
    EXPECT_EQ(hud->pivot(), glm::vec2(0.5f, 0));
    EXPECT_EQ(hud->sizeDelta(), glm::vec2(0, 200));
    EXPECT_EQ(hud->anchoredPosition(), glm::vec2(0, 10));
    auto* label = dynamic_cast<RectTransform*>(hud->GetChild(0));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->gameObject()->name(), "Label");
    // Label names no anchors, so they stay at the centre, 0.5 on both axes.
    EXPECT_EQ(label->anchorMin(), glm::vec2(0.5f, 0.5f));
    EXPECT_EQ(label->sizeDelta(), glm::vec2(300, 40));
    EXPECT_EQ(label->anchoredPosition(), glm::vec2(5, -5));
}

TEST_F(SceneFileTest, SetsComponentFieldsOfEveryKindBeforeAwake) {
    Write("Resources/Palettes/Warm.json", R"({"name": "warm", "shades": 4})");
    // The enum is given by name in some places and by number in another, to cover both forms.
    Write("Scenes/Runner.json", R"({"objects": [{"name": "Runner", "components": [
      {"type": "Race.Runner", "fields": {
        "lane": 2, "speed": 3.25, "label": "blue", "leader": true, "gait": "Sprint",
        "stride": {"length": 0.75, "gait": 1, "beats": [1, 2, 3]},
        "stages": [{"length": 2}, {"gait": "Run"}],
        "tags": ["a", "b"], "_stamina": 42,
        "palette": {"asset": "Palettes/Warm"}}}]}]})");
    LogCapture log;
    Scene* scene = LoadScene("Runner");
    EXPECT_TRUE(log.Lines().empty());
    auto* runner = scene->GetRootGameObjects()[0]->GetComponent<Runner>();
    ASSERT_NE(runner, nullptr);
    EXPECT_EQ(runner->lane, 2);
    EXPECT_FLOAT_EQ(runner->speed, 3.25f);
    EXPECT_EQ(runner->label, "blue");
    EXPECT_TRUE(runner->leader);
    EXPECT_EQ(runner->gait, Gait::Sprint);
    EXPECT_FLOAT_EQ(runner->stride.length, 0.75f);
    EXPECT_EQ(runner->stride.gait, Gait::Run);
    EXPECT_EQ(runner->stride.beats, (std::vector<int>{1, 2, 3}));
    ASSERT_EQ(runner->stages.size(), 2u);
    EXPECT_FLOAT_EQ(runner->stages[0].length, 2.0f);
    // Fields missing from a list element keep the defaults of Stride: the first stage has a length
    // of 2 and Walk, the second a length of 1 and Run.
    EXPECT_EQ(runner->stages[0].gait, Gait::Walk);
    EXPECT_FLOAT_EQ(runner->stages[1].length, 1.0f);
    EXPECT_EQ(runner->stages[1].gait, Gait::Run);
    EXPECT_EQ(runner->tags, (std::vector<std::string>{"a", "b"}));
    // The member is private, but it is registered as Serialized, so a file may set it. The equally
    // private _secret lacks that flag and is refused in another test.
    EXPECT_EQ(runner->stamina(), 42);
    // The load hook must run exactly once per component.
    EXPECT_EQ(runner->loadHooks, 1);
    // The asset is the one Resources loaded for that path, shared, not a copy.
    ASSERT_NE(runner->palette, nullptr);
    EXPECT_EQ(runner->palette->name, "warm");
    EXPECT_EQ(runner->palette.get(), Resources::Load<Palette>("Palettes/Warm", registry).get());
    // The Awake entry already holds the label and lane from the file, which shows that fields are
    // set before the component wakes.
    EXPECT_EQ(SceneFixtures::g_events,
              (std::vector<std::string>{"Awake blue lane=2 rival=none", "OnEnable blue"}));
}

TEST_F(SceneFileTest, ResolvesReferencesToObjectsAndComponentsInEitherDirection) {
    // The references run forwards and backwards through the file, and by object id as well as
    // component id, so they cannot be resolved in one pass while objects are being built.
    Write("Scenes/Race.json", R"({"objects": [
      {"id": "a", "name": "A", "components": [{"id": "runA", "type": "Race.Runner", "fields": {
        "label": "a", "rival": {"ref": "runB"}, "target": {"ref": "finish"}, "anchor": {"ref": "b"},
        "pack": [{"ref": "runA"}, {"ref": "b"}, null]}}]},
      {"id": "b", "name": "B", "components": [{"id": "runB", "type": "Race.Runner", "fields": {
        "label": "b", "rival": {"ref": "a"}, "target": {"ref": "flag"}}}]},
      {"id": "finish", "name": "Finish",
       "children": [{"name": "Flag", "components": [{"id": "flag", "type": "Race.Finish"}]}]}]})");
    LogCapture log;
    Scene* scene = LoadScene("Race");
    EXPECT_TRUE(log.Lines().empty());
    GameObject* a = scene->GetRootGameObjects()[0];
    GameObject* b = scene->GetRootGameObjects()[1];
    GameObject* finish = scene->GetRootGameObjects()[2];
    auto* runA = a->GetComponent<Runner>();
    auto* runB = b->GetComponent<Runner>();
    // A component id gives that component, even one declared further down the file.
    EXPECT_EQ(runA->rival.Get(), runB);
    EXPECT_EQ(runA->target.Get(), finish);
    // An object id where a component is wanted gives the object's component of that type.
    EXPECT_EQ(runA->anchor.Get(), b->transform());
    EXPECT_EQ(runB->rival.Get(), runA);
    // A component id where an object is wanted gives the component's object.
    EXPECT_EQ(runB->target.Get(), Child(finish, 0));
    ASSERT_EQ(runA->pack.size(), 3u);
    // A component may refer to itself.
    EXPECT_EQ(runA->pack[0].Get(), runA);
    EXPECT_EQ(runA->pack[1].Get(), runB);
    // A null entry keeps its place in the list as an empty reference.
    EXPECT_EQ(runA->pack[2].Get(), nullptr);
    // A sees its rival's label although B comes later in the file, so all fields and references
    // are set before the first Awake. Each runner is enabled before the next one wakes.
    EXPECT_EQ(SceneFixtures::g_events, (std::vector<std::string>{"Awake a lane=0 rival=b", "OnEnable a",
                                                                 "Awake b lane=0 rival=a", "OnEnable b"}));
    // The references are weak: a destroyed target reads as none.
    Object::DestroyImmediate(b);
    EXPECT_EQ(runA->rival, nullptr);
}

TEST_F(SceneFileTest, UnknownTypesFieldsAndBadValuesAreWarningsAndTheRestLoads) {
    // The path is kept because each warning has to name the file it comes from.
    std::string file = Write("Scenes/Faulty.json", R"({"objects": [
      {"name": "Root", "colour": "red", "layer": 40, "components": [
        {"type": "Race.Jetpack", "fields": {"thrust": 3}},
        {"type": "Race.Lap"},
        {"type": "Race.Runner", "fields": {
          "lane": 4, "boost": 1, "speed": "fast", "_secret": 3, "gait": "Moonwalk",
          "rival": {"ref": "nobody"}, "target": "Root", "palette": {"asset": "Palettes/Missing"},
          "pack": [{"ref": "root-finish"}]}},
        {"id": "root-finish", "type": "Race.Finish"}],
       "children": [{"name": "Child", "components": [{"type": "Race.Runner", "fields": {"label": "child"}}]}]}]})")
                           .string();
    LogCapture log;
    Scene* scene = LoadScene("Faulty");
    // One fragment for each fault in the file, with the object, the component and the field where
    // there is one, so an author can find the spot.
    const std::vector<std::string> expected = {
        "Root: unknown object key 'colour' ignored",
        "Root: 'layer' must be a whole number from 0 to 31",
        "Root [Race.Jetpack]: unknown component type 'Race.Jetpack'; skipped",
        "Root [Race.Lap]: 'Race.Lap' is not a component type that can be added",
        "Root [Race.Runner]: unknown field 'boost' of Race.Runner ignored",
        "Root [Race.Runner]: speed: expected a number, found string; the default stays",
        "Root [Race.Runner]: field '_secret' of Race.Runner is not serialised",
        "Root [Race.Runner]: gait: 'Moonwalk' is no value of Race.Gait",
        "Root [Race.Runner]: rival: no object or component has the id 'nobody'",
        "Root [Race.Runner]: target: expected {\"ref\": \"id\"} or null",
        "Root [Race.Runner]: palette: asset 'Palettes/Missing' of type Race.Palette could not be loaded",
        "Root [Race.Runner]: pack[0]: 'root-finish' is not a Ref<Race.Runner> and holds none",
    };
    std::vector<std::string> warnings = Warnings(log);
    // Together with the search below, the equal count shows that no fault is reported twice and
    // nothing else is warned about.
    EXPECT_EQ(warnings.size(), expected.size());
    for (const std::string& fragment : expected) {
        auto hit = std::find_if(warnings.begin(), warnings.end(), [&](const std::string& line) {
            return line.find(fragment) != std::string::npos && line.find(file) != std::string::npos;
        });
        EXPECT_NE(hit, warnings.end()) << "no warning with the file and: " << fragment;
    }
    EXPECT_EQ(log.Count(LogType::Error), 0);

    GameObject* root = scene->GetRootGameObjects()[0];
    // Layer 40 is outside 0 to 31, so the default stays.
    EXPECT_EQ(root->layer(), 0);
    EXPECT_EQ(root->GetAllComponents().size(), 3u);  // transform, runner, finish
    auto* runner = root->GetComponent<Runner>();
    EXPECT_EQ(runner->lane, 4);
    EXPECT_FLOAT_EQ(runner->speed, 1.5f);
    EXPECT_EQ(runner->gait, Gait::Walk);
    EXPECT_EQ(runner->palette, nullptr);
    // An entry of the wrong type is left out, unlike an explicit null, which keeps its slot.
    EXPECT_TRUE(runner->pack.empty());
    EXPECT_NE(root->GetComponent<Finish>(), nullptr);
    // Faults in the parent's components do not keep its children from loading.
    EXPECT_EQ(Child(root, 0)->GetComponent<Runner>()->label, "child");
}

TEST_F(SceneFileTest, HierarchiesDeeperThanTheLimitAreCutWithAWarning) {
    std::string nested = R"({"name": "Leaf"})";
    // Built from the inside out: each pass wraps the text so far in one more object. With a limit
    // of 256 this makes 296 levels around the leaf, 297 in all.
    for (int i = 0; i < SceneFile::MaxDepth + 40; ++i)
        nested = R"({"name": "Level", "children": [)" + nested + "]}";
    Write("Scenes/Deep.json", R"({"objects": [)" + nested + "]}");
    LogCapture log;
    Scene* scene = LoadScene("Deep");
    // There is one object per level, so the count equals the depth that was built.
    EXPECT_EQ(scene->objectCount(), SceneFile::MaxDepth);
    EXPECT_EQ(log.Count(LogType::Warning, "deeper than 256 levels; children not built"), 1);
}

TEST_F(SceneFileTest, AnUnreadableFileGivesOneErrorLineAndAnEmptyScene) {
    struct Case {
        const char* what;
        const char* text;  // null: no file
        const char* fragment;
    } cases[] = {
        {"missing", nullptr, "is missing"},
        {"broken JSON", R"({"objects": [{"name": )", "Broken JSON in"},
        {"not an object", R"([{"name": "A"}])", "is not a scene"},
        {"objects not a list", R"({"objects": {"name": "A"}})", "is not a scene"},
    };
    for (const Case& c : cases) {
        // The offset in the array serves as the case's index, giving Case0 to Case3. This needs
        // the loop variable to be a reference, and gives each case a file of its own.
        std::string name = std::string("Case") + std::to_string(&c - cases);
        std::string file = SceneFile::ScenePath(name).string();
        if (c.text) Write("Scenes/" + name + ".json", c.text);
        LogCapture log;
        Scene* scene = LoadScene(name);
        ASSERT_NE(scene, nullptr) << c.what;
        // The scene exists under its registered name even though its file gave no content.
        EXPECT_EQ(scene->name(), name);
        EXPECT_EQ(scene->objectCount(), 0) << c.what;
        std::vector<std::string> errors = log.Messages(LogType::Error);
        ASSERT_EQ(errors.size(), 1u) << c.what;
        EXPECT_NE(errors[0].find(file), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(c.fragment), std::string::npos) << errors[0];
        // The engine must keep running with an empty scene.
        EngineLoop::RunFrames(2);
    }
}

class TemplateTest : public SceneContentFixture {
protected:
    // Two runners refer to each other across parent and child, and each also refers to an object
    // of the template. A copy that linked to anything outside itself would show in these fields.
    void WriteRunnerTemplate() {
        Write("Templates/Runner.json", R"({"objects": [
          {"id": "root", "name": "Runner", "components": [{"id": "brain", "type": "Race.Runner", "fields": {
            "label": "lead", "rival": {"ref": "shadow"}, "target": {"ref": "root"}}}],
           "children": [{"id": "tail", "name": "Tail", "components": [{"id": "shadow", "type": "Race.Runner",
             "fields": {"label": "shadow", "rival": {"ref": "brain"}, "anchor": {"ref": "tail"}}}]}]}]})");
    }
};

TEST_F(TemplateTest, EachCopyIsIndependentAndItsReferencesPointIntoItself) {
    WriteRunnerTemplate();
    GameObject* track = GameObject::Create("Track");
    std::shared_ptr<const Template> original = Template::Load("Runner");
    ASSERT_NE(original, nullptr);
    // The same pointer comes back, so one template object serves all copies.
    EXPECT_EQ(Template::Load("Runner"), original);  // read once

    GameObject* first = Instantiate(*original, track->transform(), registry);
    // The parent's component wakes before the child's, and each already sees its rival, even the
    // one further down the tree.
    const std::vector<std::string> oneCopy = {"Awake lead lane=0 rival=shadow", "OnEnable lead",
                                              "Awake shadow lane=0 rival=lead", "OnEnable shadow"};
    // Compared before the second copy is made, since that adds its own events to the list.
    EXPECT_EQ(SceneFixtures::g_events, oneCopy);
    GameObject* second = Instantiate(*original, nullptr, registry);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first->GetInstanceID(), second->GetInstanceID());
    EXPECT_EQ(first->ParentObject(), track);
    EXPECT_EQ(second->ParentObject(), nullptr);
    // Without a parent, the copy becomes a root of the scene that Track is in.
    EXPECT_EQ(second->scene(), track->scene());

    for (GameObject* copy : {first, second}) {
        auto* brain = copy->GetComponent<Runner>();
        GameObject* tail = Child(copy, 0);
        auto* shadow = tail->GetComponent<Runner>();
        EXPECT_EQ(brain->rival.Get(), shadow);
        // The id "root" leads to this copy's own root, not to the other copy's.
        EXPECT_EQ(brain->target.Get(), copy);
        EXPECT_EQ(shadow->rival.Get(), brain);
        EXPECT_EQ(shadow->anchor.Get(), tail->transform());
        EXPECT_TRUE(brain->isActiveAndEnabled());
    }
    first->GetComponent<Runner>()->lane = 7;
    EXPECT_EQ(second->GetComponent<Runner>()->lane, 0);
    Object::DestroyImmediate(first);
    auto* brain = second->GetComponent<Runner>();
    // If the second copy had links into the first, they would read as empty now that the first is
    // destroyed.
    EXPECT_EQ(brain->rival.Get(), Child(second, 0)->GetComponent<Runner>());
}

TEST_F(TemplateTest, CopiesUnderAnInactiveParentWaitForItToWake) {
    WriteRunnerTemplate();
    GameObject* bench = GameObject::Create("Bench");
    bench->SetActive(false);
    GameObject* copy = Instantiate(*Template::Load("Runner"), bench->transform(), registry);
    ASSERT_NE(copy, nullptr);
    // The copy's own flag is set; the inactive parent alone holds back Awake and OnEnable.
    EXPECT_TRUE(copy->activeSelf());
    EXPECT_TRUE(SceneFixtures::g_events.empty());
    bench->SetActive(true);
    // Waking the parent wakes the copy, with its references already in place.
    EXPECT_EQ(SceneFixtures::g_events.front(), "Awake lead lane=0 rival=shadow");
}

// A template needs exactly one root object, so both two and none are refused. A name that leads
// out of the folder is refused as a name, with another message than a missing file.
TEST_F(TemplateTest, UnusableTemplatesAreRefusedWithAnErrorLine) {
    struct Case {
        const char* name;
        const char* text;  // null: no file
        const char* fragment;
    } cases[] = {
        {"Absent", nullptr, "is missing"},
        {"Broken", R"({"objects": [)", "Broken JSON in"},
        {"Twins", R"({"objects": [{"name": "A"}, {"name": "B"}]})", "is not a template"},
        {"Empty", R"({"objects": []})", "is not a template"},
        {"../Scenes/Start", nullptr, "Refused template name"},
    };
    for (const Case& c : cases) {
        if (c.text) Write(std::string("Templates/") + c.name + ".json", c.text);
        LogCapture log;
        EXPECT_EQ(Template::Load(c.name), nullptr) << c.name;
        std::vector<std::string> errors = log.Messages(LogType::Error);
        ASSERT_EQ(errors.size(), 1u) << c.name;
        EXPECT_NE(errors[0].find(c.fragment), std::string::npos) << errors[0];
    }
}

TEST_F(TemplateTest, ACopyWhoseComponentThrowsLeavesNothingBehind) {
    WriteRunnerTemplate();
    // The root has a healthy Runner, while the child's load hook throws. The failure thus comes
    // when part of the copy already exists.
    Write("Templates/Cracked.json",
          R"({"objects": [{"name": "Cracked", "components": [{"type": "Race.Runner"}],
      "children": [{"name": "Shard", "components": [{"type": "Race.Fragile", "fields": {"explode": true}}]}]}]})");
    GameObject* track = GameObject::Create("Track");
    Scene* scene = track->scene();
    LogCapture log;
    // The exception is caught and logged, and the caller gets null.
    EXPECT_EQ(Instantiate(*Template::Load("Cracked"), track->transform(), registry), nullptr);
    EXPECT_EQ(log.Count(LogType::Exception, "cracked"), 1);
    // Track alone is left; both the copy's root and its child are gone.
    EXPECT_EQ(scene->objectCount(), 1);
    EXPECT_EQ(track->transform()->childCount(), 0);
    // The healthy Runner did not wake either, because waking starts after the whole copy has
    // loaded.
    EXPECT_TRUE(SceneFixtures::g_events.empty());
    // The failed copy must not hinder later ones.
    EXPECT_NE(Instantiate(*Template::Load("Runner"), track->transform(), registry), nullptr);
}

TEST_F(TemplateTest, SceneFieldsNameTemplatesToCopyLater) {
    WriteRunnerTemplate();
    // Two runners on one object: the first names a template that exists, the second one without a
    // file.
    Write("Scenes/Start.json", R"({"objects": [{"name": "Spawner", "components": [
      {"type": "Race.Runner", "fields": {"label": "spawner", "follower": {"template": "Runner"}}},
      {"type": "Race.Runner", "fields": {"label": "broken", "follower": {"template": "Ghost"}}}]}]})");
    LogCapture log;
    SceneManager::RegisterScene(1, "Start", [this](Scene& scene) {
        SceneFile::Load(SceneFile::ScenePath("Start"), scene, registry);
    });
    ASSERT_TRUE(SceneManager::LoadScene(1));
    auto runners = SceneManager::GetActiveScene()->GetRootGameObjects()[0]->GetComponents<Runner>();
    ASSERT_EQ(runners.size(), 2u);
    ASSERT_NE(runners[0]->follower, nullptr);
    // The field shares the template that Template::Load returns for that name.
    EXPECT_EQ(runners[0]->follower, Template::Load("Runner"));
    EXPECT_EQ(runners[1]->follower, nullptr);
    // The missing template is reported twice, by design of the two steps: an error for the file
    // and a warning for the field that wanted it.
    EXPECT_EQ(log.Count(LogType::Warning, "follower: template 'Ghost' could not be loaded"), 1);
    EXPECT_EQ(log.Count(LogType::Error, "Ghost.json' is missing"), 1);

    GameObject* copy = Instantiate(*runners[0]->follower, runners[0]->transform(), registry);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetComponent<Runner>()->label, "lead");
    EXPECT_EQ(copy->ParentObject()->name(), "Spawner");
}

class BuildListTest : public SceneContentFixture {};

TEST_F(BuildListTest, ListedScenesLoadByIndexAndUnusableNamesKeepTheirPlace) {
    // The position in the list is the build index: 0 is Start, 1 a path out of the folder, 2 not a
    // string, 3 Level.
    Write("Scenes/BuildList.json", R"({"scenes": ["Start", "../Secret", 7, "Level"]})");
    Write("Scenes/Start.json", R"({"objects": [{"name": "Splash"}]})");
    Write("Scenes/Level.json", R"({"objects": [{"name": "Track"}, {"name": "Camera"}]})");
    LogCapture log;
    // The result counts the scenes that were registered, not the entries.
    EXPECT_EQ(BuildList::RegisterScenes(registry), 2);
    EXPECT_EQ(log.Count(LogType::Error, "is not a usable scene name"), 2);
    EXPECT_TRUE(SceneManager::HasScene(0));
    EXPECT_FALSE(SceneManager::HasScene(1));
    EXPECT_FALSE(SceneManager::HasScene(2));
    EXPECT_TRUE(SceneManager::HasScene(3));
    // The refused entries still count, so Level keeps index 3 and does not move up.
    EXPECT_EQ(SceneManager::sceneCountInBuildSettings(), 4);

    ASSERT_TRUE(SceneManager::LoadScene(0));
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Start");
    EXPECT_EQ(SceneManager::GetActiveScene()->GetRootGameObjects()[0]->name(), "Splash");

    AsyncOperation load = SceneManager::LoadSceneAsync(3);
    // One frame is enough for the asynchronous load to finish.
    EngineLoop::RunFrame();
    EXPECT_TRUE(load.isDone());
    Scene* level = SceneManager::GetActiveScene();
    EXPECT_EQ(level->name(), "Level");
    EXPECT_EQ(level->buildIndex(), 3);
    EXPECT_EQ(level->rootCount(), 2);
    // Level has replaced Start rather than being added to it.
    EXPECT_EQ(SceneManager::sceneCount(), 1);
}

TEST_F(BuildListTest, AnUnreadableListRegistersNothing) {
    struct Case {
        const char* what;
        const char* text;  // null: no file
        const char* fragment;
    } cases[] = {
        {"missing", nullptr, "is missing"},
        {"broken", R"({"scenes": ["Start")", "Broken JSON in"},
        {"not a list", R"({"scenes": "Start"})", "is not a build list"},
    };
    for (const Case& c : cases) {
        // Removes the list of the case before, so that "missing" really has no file. Removing a
        // file that does not exist is no error here.
        std::filesystem::remove(BuildList::Path());
        if (c.text) Write("Scenes/BuildList.json", c.text);
        // Empties the scene list so that the count below reflects this case alone.
        SceneManager::ClearSceneList();
        LogCapture log;
        EXPECT_EQ(BuildList::RegisterScenes(registry), 0) << c.what;
        EXPECT_EQ(SceneManager::sceneCountInBuildSettings(), 0);
        EXPECT_EQ(log.Count(LogType::Error, c.fragment), 1) << c.what;
    }
}

}  // namespace
