/*
 * Exercises the animator helpers on a live engine: callbacks at the end of a clip, clip
 * replacement by name, and the phase at which a decor animation starts. The fixture starts a
 * registry with the main-thread executor on a simulated clock of 0.02 s per frame, so a number of
 * frames converts directly into seconds. Its controller, with the short looping clips A and B and
 * a state without a clip, is shared by the timing and replacement tests. The clip override list is
 * tested on its own, without the animator.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/EngineLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SimulatedClockSource.h"
#include "engine/core/Time.h"
#include "foundation/FoundationExecutorTypes.h"
#include "foundation/FoundationTypes.h"
#include "foundation/executor/MainThreadExecutor.h"
#include "foundation/services/ServicesManager.h"
#include "foundation/services/ServicesManagerEvents.h"
#include "game/GameTypes.h"
#include "game/common/AnimationBehaviour.h"
#include "game/common/AnimatorControllerExtensions.h"
#include "tests/foundation/LogTranscript.h"
#include "tests/foundation/RegistryScene.h"

using Game::AnimatorControllerExtensions;

namespace {

// The clips loop, so reaching the end of one does not stop the animator or change its state.
std::shared_ptr<Engine::AnimationClip> Clip(const std::string& name, float length) {
    auto clip = std::make_shared<Engine::AnimationClip>();
    clip->name = name;
    clip->loop = true;
    clip->SetLength(length);
    return clip;
}

// The engine with a registry running the main-thread executor, and one animated object.
class AnimatorHelpers : public ::testing::Test {
protected:
    // Types are registered before the scene is started because the registry is given its service
    // by type name. The two frames let the start-up run before the animator exists.
    void SetUp() override {
        Zarvex::RegisterFoundationTypes();
        Zarvex::RegisterFoundationExecutorTypes();
        Game::RegisterGameTypes();
        Zarvex::Services::ServicesManagerEvents::Clear();
        auto settings = std::make_shared<Zarvex::Services::ServicesManagerSettings>();
        settings->registeredServices = {"Zarvex.Executor.MainThreadExecutor"};
        clock = std::make_shared<Engine::SimulatedClockSource>();
        clock->SetFrameStepSeconds(0.02);
        Tests::StartRegistryScene(settings, clock);
        Engine::EngineLoop::RunFrames(2);

        controller = std::make_shared<Engine::AnimatorController>();
        // The lengths are what the timing tests measure: 0.5 s is 25 frames and 0.3 s is 15. Each
        // clip carries the name of its state, which ClipReplacementByName uses to tell an original
        // clip from a replacement.
        controller->states = {
            {"A", Clip("A", 0.5f), 1.0f}, {"B", Clip("B", 0.3f), 1.0f}, {"Idle", nullptr, 1.0f}};
        controller->defaultState = "A";
        animator = Engine::GameObject::Create("Door")->AddComponent<Engine::Animator>();
        animator->SetController(controller);
        // Drops what start-up logged, so that a later check for an empty log covers the test body
        // only.
        log.Take();
    }
    void TearDown() override {
        Engine::EngineLoop::Shutdown();
        Engine::SceneManager::ClearSceneList();
        Zarvex::Services::ServicesManagerEvents::Clear();
    }
    static double Now() { return Engine::Time::timeAsDouble(); }

    std::shared_ptr<Engine::SimulatedClockSource> clock;
    std::shared_ptr<Engine::AnimatorController> controller;
    Engine::Animator* animator = nullptr;
    TestSupport::LogTranscript log;
};

TEST_F(AnimatorHelpers, OnClipFinishedRunsAfterTheClipOrNever) {
    // The negative start value puts the difference far outside the tolerance if the action does
    // not run at all.
    double ranAt = -1.0;
    const double began = Now();
    AnimatorControllerExtensions::OnClipFinished(animator, [&] { ranAt = Now(); });
    Engine::EngineLoop::RunFrames(60);
    // The action can only run on a frame, so the tolerance is one 0.02 s frame plus a little
    // rounding. The 60 frames cover 1.2 s, more than twice the clip.
    EXPECT_NEAR(ranAt - began, 0.5, 0.021);

    animator->Play("Idle");  // a state without a clip
    int runs = 0;
    AnimatorControllerExtensions::OnClipFinished(animator, [&] { ++runs; });
    Engine::EngineLoop::RunFrames(120);
    EXPECT_EQ(runs, 0);
    EXPECT_FALSE(AnimatorControllerExtensions::GetCurrentClipInfo(animator, 0).has_value());
}

// While A plays: the action runs once, B's length after the frame on which B replaced A.
TEST_F(AnimatorHelpers, OnNextClipFinishedWaitsForTheNextClip) {
    int runs = 0;
    double ranAt = -1.0;
    AnimatorControllerExtensions::OnNextClipFinished(animator, [&] {
        ++runs;
        ranAt = Now();
    });
    // 30 frames are 0.6 s, longer than A's 0.5 s, so A has wrapped around once by now. Starting
    // over on the same clip must not count as the next clip.
    Engine::EngineLoop::RunFrames(30);
    EXPECT_EQ(runs, 0);
    animator->Play("B");
    const double switchedAt = Now();
    Engine::EngineLoop::RunFrames(60);
    EXPECT_EQ(runs, 1);
    // The tolerance is two frames plus rounding, wider than for OnClipFinished, because the change
    // of clip is itself noticed by polling.
    EXPECT_NEAR(ranAt - switchedAt, 0.3, 0.041);
}

// Staying on one clip it polls on; once the animator is gone it ends without a word.
TEST_F(AnimatorHelpers, OnNextClipFinishedEndsQuietlyWhenTheAnimatorGoes) {
    int runs = 0;
    AnimatorControllerExtensions::OnNextClipFinished(animator, [&] { ++runs; });
    Engine::EngineLoop::RunFrames(100);
    EXPECT_EQ(runs, 0);
    // The animator goes with its object, so the pointer must not be used after this. The frames
    // that follow give a pending poll the chance to run and find it gone.
    Engine::Object::Destroy(animator->gameObject());
    Engine::EngineLoop::RunFrames(100);
    EXPECT_EQ(runs, 0);
    EXPECT_TRUE(log.Take().empty());
}

TEST_F(AnimatorHelpers, ClipReplacementByName) {
    // A second state sharing A's clip: overrides are counted per clip, not per state, so four
    // states, one of them without a clip, give a count of 2.
    controller->states.push_back({"A again", controller->states[0].clip, 1.0f});
    auto walk = Clip("Walk", 1.0f), wave = Clip("Wave", 1.0f);
    struct Case {
        const char* name;
        std::function<void(Engine::AnimatorOverrideController&)> replace;
        std::vector<std::string> expected;  // the override of A, then of B ("-" for none)
    };
    const Case cases[] = {
        {"one by name",
         [&](auto& aoc) { AnimatorControllerExtensions::ReplaceAnimationBy(aoc, "B", walk); },
         {"-", "Walk"}},
        {"unknown name",
         [&](auto& aoc) { AnimatorControllerExtensions::ReplaceAnimationBy(aoc, "Run", walk); },
         {"-", "-"}},
        {"all by one",
         [&](auto& aoc) { AnimatorControllerExtensions::ReplaceAllAnimationsBy(aoc, wave); },
         {"Wave", "Wave"}},
        {"a list, in order",
         [&](auto& aoc) {
             // A is listed twice to show that the later pair wins: it becomes Walk first and ends
             // as Wave.
             AnimatorControllerExtensions::ReplaceAllAnimationsBy(aoc,
                                                                  {{"A", walk}, {"B", wave}, {"A", wave}});
         },
         {"Wave", "Wave"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new override controller for each case keeps one case's replacements out of the next.
        auto aoc = AnimatorControllerExtensions::GetOverrideController(controller);
        ASSERT_NE(aoc, nullptr);
        EXPECT_EQ(aoc->overridesCount(), 2);  // A counts once
        c.replace(*aoc);
        std::vector<std::string> got;
        for (const char* state : {"A", "B"}) {
            // ClipFor gives the clip in effect. If its name still equals the state's name nothing
            // was replaced, which is recorded as "-".
            auto clip = aoc->ClipFor(*aoc->FindState(state));
            got.push_back(clip->name == state ? "-" : clip->name);
        }
        EXPECT_EQ(got, c.expected);
    }
}

TEST_F(AnimatorHelpers, AnimationClipOverridesByName) {
    auto a = Clip("A", 1.0f), walk = Clip("Walk", 1.0f);
    AnimatorControllerExtensions::AnimationClipOverrides overrides(2);
    // Two entries with the same clip name, so that Set has a duplicate to choose from. A name that
    // is not in the list is not added, which is why Get("Missing") stays null.
    overrides.Pairs() = {{a, nullptr}, {a, nullptr}};
    overrides.Set("A", walk);
    overrides.Set("Missing", walk);
    EXPECT_EQ(overrides.Get("A"), walk);
    EXPECT_EQ(overrides.Pairs()[1].second, nullptr);  // the first of the name only
    EXPECT_EQ(overrides.Get("Missing"), nullptr);
}

// Enabled again and again, a random decor starts at a new phase each time; a fixed one at its own.
TEST_F(AnimatorHelpers, AnimationBehaviourStartsAtItsPhase) {
    // A fixed seed makes the drawn phases the same on every run, so the inequality checks below
    // cannot fail by chance.
    Engine::Random::InitState(3);
    const auto& type = *Engine::TypeRegistry::Main().Find("AnimationBehaviour");
    auto* decor = Engine::GameObject::Create("Flag");
    // The object is inactive while its components are added and their fields set, so the behaviour
    // is first enabled with its final settings.
    decor->SetActive(false);
    auto* anim = decor->AddComponent<Engine::Animator>();
    anim->SetController(controller);
    auto* behaviour = decor->AddComponent<Game::AnimationBehaviour>();
    type.FindField("_random")->SetJson(behaviour, true);
    type.FindField("_speed")->SetJson(behaviour, 0.5f);
    type.FindField("_fullPathHash")->SetJson(behaviour, Engine::Animator::StringToHash("B"));
    std::vector<float> phases;
    for (int i = 0; i < 3; ++i) {
        decor->SetActive(true);
        EXPECT_EQ(anim->GetCurrentAnimatorStateInfo().name, "B");
        // No frame runs between enabling and reading, so the normalized time is the starting phase
        // itself.
        phases.push_back(anim->GetCurrentAnimatorStateInfo().normalizedTime);
        decor->SetActive(false);
    }
    EXPECT_FLOAT_EQ(anim->speed, 0.5f);
    EXPECT_NE(phases[0], phases[1]);
    EXPECT_NE(phases[1], phases[2]);

    // The loop left the object inactive, so the new fields are in place before it is enabled
    // again. The start is then 0.25, a quarter of the way through the clip.
    type.FindField("_random")->SetJson(behaviour, false);
    type.FindField("_startAt")->SetJson(behaviour, 0.25f);
    decor->SetActive(true);
    EXPECT_NEAR(anim->GetCurrentAnimatorStateInfo().normalizedTime, 0.25f, 1e-5f);
}

}  // namespace
