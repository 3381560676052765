/*
 * Pins down when component callbacks run and when objects cease to exist. The tests attach
 * recorders that append "label:Callback" strings to a shared log, advance the engine with
 * RunFrame, and compare the log with the expected order. Each frame adds 1/60 s against a fixed
 * step of 0.02 s, so the first frame has no FixedUpdate and the second has one. The log is cleared
 * between phases where only the new callbacks matter.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "tests/engine/EngineFixture.h"

using namespace Engine;
using Log = std::vector<std::string>;

class ObjectLifecycle : public EngineFixture {};

TEST_F(ObjectLifecycle, CallbacksRunInEngineOrderFrameByFrame) {
    GameObject* go = GameObject::Create("a");
    AddRecorder(go, log, "a");
    EXPECT_EQ(log, (Log{"a:Awake", "a:OnEnable"}));

    log.clear();
    EngineLoop::RunFrame();  // 1/60 s: no fixed step due yet
    EXPECT_EQ(log, (Log{"a:Start", "a:Update", "a:LateUpdate"}));

    log.clear();
    EngineLoop::RunFrame();  // 2/60 s passes the first 0.02 s step
    EXPECT_EQ(log, (Log{"a:FixedUpdate", "a:Update", "a:LateUpdate"}));

    log.clear();
    Object::Destroy(go);
    EXPECT_TRUE(log.empty()) << "destroy waits for the end of the frame";
    EngineLoop::RunFrame();
    // The third frame reaches 0.05 s and so passes the 0.04 s step, which puts a fixed update in
    // front. Only the tail of the log and the number of updates matter here.
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log[log.size() - 2], "a:OnDisable");
    EXPECT_EQ(log.back(), "a:OnDestroy");
    EXPECT_EQ(std::count(log.begin(), log.end(), "a:Update"), 1) << "updated in the frame it was destroyed";
}

TEST_F(ObjectLifecycle, WeakHandlesReadNullOnceDestroyedAtFrameEnd) {
    GameObject* go = GameObject::Create("a");
    auto* child = GameObject::Create("child");
    child->transform()->SetParent(go->transform());
    Ref<Recorder> comp = AddRecorder(child, log, "c");
    Ref<GameObject> ref = go;
    Ref<GameObject> childRef = child;

    Object::Destroy(go);
    EXPECT_TRUE(ref) << "still there until the end of the frame";
    EXPECT_TRUE(ref->IsDestroyPending());
    EngineLoop::RunFrame();
    EXPECT_FALSE(ref);
    EXPECT_FALSE(childRef) << "children go with their parent";
    EXPECT_FALSE(comp);
    EXPECT_EQ(ref.Get(), nullptr);
    EXPECT_EQ(SceneManager::GetActiveScene()->objectCount(), 0);
}

TEST_F(ObjectLifecycle, DestroyingAComponentLeavesTheObject) {
    GameObject* go = GameObject::Create("a");
    Ref<Recorder> r = AddRecorder(go, log, "a");
    EngineLoop::RunFrame();
    Object::Destroy(r.Get());
    EngineLoop::RunFrame();
    EXPECT_FALSE(r);
    EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
    EXPECT_NE(go->transform(), nullptr);
    EXPECT_EQ(log.back(), "a:OnDestroy");
}

TEST_F(ObjectLifecycle, ActivationOfParentsDrivesChildren) {
    GameObject* parent = GameObject::Create("p");
    GameObject* child = GameObject::Create("c");
    child->transform()->SetParent(parent->transform());
    parent->SetActive(false);
    AddRecorder(parent, log, "p");
    AddRecorder(child, log, "c");
    EXPECT_TRUE(log.empty()) << "no Awake while inactive in the hierarchy";
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(child->activeInHierarchy());

    parent->SetActive(true);
    // Each object gets both of its callbacks before the next one starts, parent first.
    EXPECT_EQ(log, (Log{"p:Awake", "p:OnEnable", "c:Awake", "c:OnEnable"}));

    log.clear();
    child->SetActive(false);
    parent->SetActive(false);
    // The child was already off when its parent went off, so it gets no second OnDisable.
    EXPECT_EQ(log, (Log{"c:OnDisable", "p:OnDisable"}));

    log.clear();
    parent->SetActive(true);
    EXPECT_EQ(log, (Log{"p:OnEnable"})) << "a child inactive by itself stays so";
    EngineLoop::RunFrame();
    EXPECT_EQ(log, (Log{"p:OnEnable", "p:Start", "p:Update", "p:LateUpdate"}));
}

TEST_F(ObjectLifecycle, DisabledComponentIsAwakeButNotStartedOrUpdated) {
    GameObject* go = GameObject::Create("a");
    // Adding the component to an inactive object holds Awake back until its log, label and enabled
    // state are set.
    go->SetActive(false);
    auto* r = go->AddComponent<Recorder>();
    r->log = &log;
    r->label = "a";
    r->SetEnabled(false);
    go->SetActive(true);
    EngineLoop::RunFrame();
    EXPECT_EQ(log, (Log{"a:Awake"}));
    r->SetEnabled(true);
    EngineLoop::RunFrame();  // 2/60 s: the first fixed step
    EXPECT_EQ(log, (Log{"a:Awake", "a:OnEnable", "a:Start", "a:FixedUpdate", "a:Update", "a:LateUpdate"}));
}

TEST_F(ObjectLifecycle, ComponentAddedDuringUpdateStartsNextFrame) {
    struct Spawner : Component {
        Log* log;
        bool done = false;
        void Update() override {
            // Without this flag every later Update would add one more recorder.
            if (done) return;
            done = true;
            // The object is active, so Awake and OnEnable come before r->log is set. That is why
            // neither appears in the expected log.
            auto* r = gameObject()->AddComponent<Recorder>();
            r->log = log;
            r->label = "new";
        }
    };
    GameObject* go = GameObject::Create("a");
    go->AddComponent<Spawner>()->log = &log;
    EngineLoop::RunFrame();
    EXPECT_TRUE(log.empty()) << "no Start, Update or LateUpdate in the frame it was added";
    EngineLoop::RunFrame();
    EXPECT_EQ(log, (Log{"new:Start", "new:FixedUpdate", "new:Update", "new:LateUpdate"}));
}

TEST_F(ObjectLifecycle, ObjectsKeptAcrossLoadsSurviveTheNextScene) {
    SceneManager::RegisterScene(0, "first", [&](Scene&) {
        AddRecorder(GameObject::Create("kept"), log, "kept");
        AddRecorder(GameObject::Create("dropped"), log, "dropped");
    });
    SceneManager::RegisterScene(1, "second",
                                [&](Scene&) { AddRecorder(GameObject::Create("next"), log, "next"); });
    // Both scenes must be registered by now, because Initialize already runs the loader of scene
    // 0.
    EngineLoop::Initialize(clock);
    EXPECT_EQ(log, (Log{"kept:Awake", "kept:OnEnable", "dropped:Awake", "dropped:OnEnable"}))
        << "Awake runs after the loader, in hierarchy order";
    // The search returns the first recorder in hierarchy order, which is "kept", so "dropped"
    // alone leaves with the old scene.
    GameObject::DontDestroyOnLoad(FindObjectOfType<Recorder>()->gameObject());

    log.clear();
    AsyncOperation load = SceneManager::LoadSceneAsync(1);
    EXPECT_FALSE(load.isDone());
    EngineLoop::RunFrame();
    EXPECT_TRUE(load.isDone());
    EXPECT_TRUE(load.GetTask().IsCompletedSuccessfully());
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "second");
    auto recorders = FindObjectsOfType<Recorder>();
    ASSERT_EQ(recorders.size(), 2u);
    EXPECT_EQ(recorders[0]->label, "next") << "loaded scenes first, kept objects last";
    EXPECT_EQ(recorders[1]->label, "kept");
    // These being the first entries shows that the old scene is torn down before "next" wakes, and
    // that "kept" is not disabled on the way.
    EXPECT_EQ(log[0], "dropped:OnDisable");
    EXPECT_EQ(log[1], "dropped:OnDestroy");
}
