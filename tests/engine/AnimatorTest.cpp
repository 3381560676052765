/*
 * Checks how the Animator picks states, applies clip curves to objects and calls clip events, and
 * how controllers are read from JSON content. The fixture puts a canvas group, an event recorder
 * and an animator on one object; a test gives the animator a controller, sets parameters, and then
 * moves time either by engine frames or by direct Advance calls with chosen steps. Results are
 * read back from the current state, the animated values and the recorded calls. The content tests
 * add a temporary content root, so the loader reads files they wrote themselves.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorContentLoader.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorOverrideController.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Time.h"
#include "engine/reflection/Resources.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/IOperationTarget.h"
#include "engine/ui/Image.h"
#include "tests/engine/EngineFixture.h"
#include "tests/engine/TempFolder.h"

using namespace Engine;

namespace {

// Records the operations animation events call on its object.
class EventSink : public Component, public IOperationTarget {
public:
    std::vector<std::string> calls;
    std::vector<float> times;
    bool InvokeOperation(const std::string& op, const std::string& arg) override {
        // Without an argument just the name is kept, so "OnClosed" and "OnClosed(done)" stay
        // distinguishable.
        calls.push_back(op + (arg.empty() ? "" : "(" + arg + ")"));
        times.push_back(Time::unscaledTime());
        return true;
    }
};

std::shared_ptr<AnimationClip> Clip(const std::string& name, float length, bool loop = false) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = name;
    clip->loop = loop;
    clip->SetLength(length);
    return clip;
}

// "Idle" (looping) and "Close" (0.5 s, fades the group out, calls OnClosed at its end), the
// trigger "Close" leading from any state into it.
std::shared_ptr<AnimatorController> PopupController() {
    auto idle = Clip("Idle", 1.0f, true);
    auto close = Clip("Close", 0.5f);
    // The empty path addresses the animator's own object, where the fixture puts the CanvasGroup.
    close->bindings.push_back(
        {"", AnimationClip::Property::GroupAlpha, AnimationCurve::Linear(0.0f, 1.0f, 0.5f, 0.0f)});
    // Placed exactly at the clip's length, so it tests that reaching the end still fires an event
    // there.
    close->events.push_back({0.5f, "OnClosed", ""});
    auto c = std::make_shared<AnimatorController>();
    c->parameters = {{"Close", AnimatorController::ParameterType::Trigger},
                     {"Speed", AnimatorController::ParameterType::Float}};
    c->states = {{"Idle", idle}, {"Close", close}};
    c->transitions.push_back({"", "Close", {{AnimatorController::ConditionMode::If, "Close"}}});
    return c;
}

}  // namespace

class AnimatorTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        go = GameObject::Create("Popup");
        group = go->AddComponent<CanvasGroup>();
        sink = go->AddComponent<EventSink>();
        animator = go->AddComponent<Animator>();
        animator->SetController(PopupController());
    }
    void TearDown() override {
        // The time scale is global; a test that slowed or stopped time would otherwise affect the
        // next one.
        Time::SetTimeScale(1.0f);
        EngineFixture::TearDown();
    }
    GameObject* go = nullptr;
    CanvasGroup* group = nullptr;
    EventSink* sink = nullptr;
    Animator* animator = nullptr;
};

TEST_F(AnimatorTest, UnscaledCloseClipFiresItsEventWhileGameTimeIsAlmostStopped) {
    animator->updateMode = Animator::UpdateMode::UnscaledTime;
    // At this scale half a second of real time is 5e-8 s of game time, so the clip can end within
    // the frames below only on unscaled time.
    Time::SetTimeScale(1e-7f);
    animator->SetTrigger("Close");
    EngineLoop::RunFrame();
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Close"));
    EXPECT_FALSE(animator->GetBool("Close"));  // the trigger was consumed
    float start = Time::unscaledTime();
    EngineLoop::RunFramesUntil([&] { return !sink->calls.empty(); }, 120);
    ASSERT_EQ(sink->calls, std::vector<std::string>{"OnClosed"});
    EXPECT_NEAR(sink->times[0] - start, 0.5f, 1.0f / 30.0f);
    EXPECT_FLOAT_EQ(group->alpha, 0.0f);
    EngineLoop::RunFrames(60);  // an ended clip does not fire again
    EXPECT_EQ(sink->calls.size(), 1u);
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo().length, 0.5f);
}

TEST_F(AnimatorTest, ScaledModeStandsStillWhileGameTimeIsStopped) {
    // With no game time passing the trigger is still acted on, but the clip stays at its start,
    // where the alpha curve is 1 and the event is not yet due.
    Time::SetTimeScale(0.0f);
    animator->SetTrigger("Close");
    EngineLoop::RunFrames(120);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Close"));
    EXPECT_TRUE(sink->calls.empty());
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);
}

TEST_F(AnimatorTest, LoopingClipFiresItsEventsOncePerPass) {
    auto loop = Clip("Pulse", 0.25f, true);
    loop->events.push_back({0.0f, "Beat", "start"});
    loop->events.push_back({0.125f, "Beat", "half"});
    auto c = std::make_shared<AnimatorController>();
    c->states = {{"Pulse", loop}};
    animator->SetController(c);
    // 8 x 0.125 s = 1 s makes four passes of 0.25 s. These values are exact in binary, so no
    // rounding blurs the event times; a fifth "start" on reaching 1 s would fail the comparison.
    for (int i = 0; i < 8; ++i) animator->Advance(0.125f);  // four passes
    std::vector<std::string> expected;
    for (int pass = 0; pass < 4; ++pass) {
        expected.push_back("Beat(start)");
        expected.push_back("Beat(half)");
    }
    EXPECT_EQ(sink->calls, expected);
}

TEST_F(AnimatorTest, ConditionsAndExitTimesChooseTransitions) {
    auto c = std::make_shared<AnimatorController>();
    c->parameters = {{"Speed", AnimatorController::ParameterType::Float},
                     {"Won", AnimatorController::ParameterType::Bool}};
    c->states = {{"Idle", Clip("Idle", 1.0f, true)},
                 {"Run", Clip("Run", 1.0f, true)},
                 {"Cheer", Clip("Cheer", 2.0f)},
                 {"Rest", Clip("Rest", 1.0f)}};
    // Fields are source, target and conditions, then whether an exit time applies and its value.
    // That value counts in clip lengths: Cheer lasts 2 s and is expected to hold after at most 1.6
    // s.
    c->transitions = {
        {"Idle", "Run", {{AnimatorController::ConditionMode::Greater, "Speed", 0.1f}}},
        {"Run", "Idle", {{AnimatorController::ConditionMode::Less, "Speed", 0.1f}}},
        {"", "Cheer", {{AnimatorController::ConditionMode::If, "Won"}}},
        {"Cheer", "Rest", {}, true, 1.0f},
    };
    animator->SetController(c);
    // The steps share one animator, so each starts in the state the one before it left; their
    // order matters. In the winning step both Idle to Run (3.0 > 0.1) and any state to Cheer
    // apply, and Cheer must result. Cheer has then run 1.6 s at most after the 1.5 s step and
    // passes 2 s with the next 0.6 s.
    struct Step {
        const char* what;
        float speed;
        bool won;
        float advance;
        const char* expected;
    } steps[] = {
        {"still", 0.0f, false, 0.1f, "Idle"},
        {"running", 3.0f, false, 0.1f, "Run"},
        {"stopping", 0.0f, false, 0.1f, "Idle"},
        {"winning from any state", 3.0f, true, 0.1f, "Cheer"},
        {"cheer not yet over", 3.0f, false, 1.5f, "Cheer"},
        {"cheer over", 3.0f, false, 0.6f, "Rest"},
    };
    for (const auto& s : steps) {
        animator->SetFloat("Speed", s.speed);
        animator->SetBool("Won", s.won);
        animator->Advance(s.advance);
        EXPECT_EQ(animator->GetCurrentAnimatorStateInfo().name, s.expected) << s.what;
    }
}

TEST_F(AnimatorTest, OverrideControllerSwapsClipsByName) {
    auto base = PopupController();
    auto over = std::make_shared<AnimatorOverrideController>(*base);
    auto quick = Clip("QuickClose", 0.1f);
    quick->events.push_back({0.1f, "OnClosed", "quick"});
    over->SetOverride("Close", quick);
    animator->SetController(over);
    animator->SetTrigger("Close");
    // Two steps bring the clip exactly to its 0.1 s end. The original event carries no argument,
    // so "OnClosed(quick)" alone proves that the replacement's event ran and the replaced clip's
    // did not.
    animator->Advance(0.05f);
    animator->Advance(0.05f);
    EXPECT_EQ(sink->calls, std::vector<std::string>{"OnClosed(quick)"});
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo().length, 0.1f);
}

TEST_F(AnimatorTest, KeyedClipsMoveScaleAndColourChildren) {
    auto* child = GameObject::Create("Icon");
    child->transform()->SetParent(go->transform(), false);
    auto* image = child->AddComponent<Image>();
    auto clip = Clip("Show", 1.0f);
    clip->bindings.push_back({"Icon", AnimationClip::Property::PositionY,
                              AnimationCurve({{0.0f, 0.0f}, {0.5f, 100.0f}, {1.0f, 50.0f}})});
    clip->bindings.push_back(
        {"Icon", AnimationClip::Property::ScaleX, AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 3.0f)});
    clip->bindings.push_back(
        {"Icon", AnimationClip::Property::ColorA, AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f)});
    // Nothing has this path; the binding must be passed over without keeping the others from being
    // applied.
    clip->bindings.push_back(
        {"Missing/Path", AnimationClip::Property::PositionX, AnimationCurve::Constant(0.0f, 1.0f, 9.0f)});
    auto c = std::make_shared<AnimatorController>();
    c->states = {{"Show", clip}};
    animator->SetController(c);
    animator->Advance(0.75f);
    // At 0.75 s the position is halfway between keys 100 and 50, the scale is 1 + 2 x 0.75 = 2.5
    // and the alpha 0.75.
    EXPECT_FLOAT_EQ(child->transform()->localPosition().y, 75.0f);
    EXPECT_FLOAT_EQ(child->transform()->localScale().x, 2.5f);
    EXPECT_FLOAT_EQ(image->color.a, 0.75f);
    animator->Advance(5.0f);  // held at the end
    EXPECT_FLOAT_EQ(child->transform()->localPosition().y, 50.0f);
}

TEST_F(AnimatorTest, UnknownParametersAndStatesWarnWithoutEffect) {
    LogCapture capture;
    animator->SetTrigger("Open");
    EXPECT_FALSE(animator->Play("Nowhere"));
    EXPECT_EQ(capture.Count(LogType::Warning, "Parameter 'Open' does not exist."), 1);
    EXPECT_EQ(capture.Count(LogType::Warning, "State 'Nowhere' could not be found."), 1);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Idle"));
}

// Controllers read from content files in a temporary content folder.
class AnimatorContentTest : public AnimatorTest {
protected:
    void SetUp() override {
        AnimatorTest::SetUp();
        savedRoot = Resources::ContentRoot();
        Resources::SetContentRoot(folder.Path());
        // Entries cached under the former root could otherwise answer for the temporary one.
        Resources::ClearCache();
    }
    void TearDown() override {
        // The root is restored while the folder still exists: the member is destroyed only after
        // TearDown.
        Resources::SetContentRoot(savedRoot);
        Resources::ClearCache();
        AnimatorTest::TearDown();
    }
    void WriteContent(const std::string& path, const std::string& text) {
        // The content name "UI/Popup" becomes Resources/UI/Popup.json under the temporary root.
        auto file = folder.Path() / "Resources" / (path + ".json");
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }
    TempFolder folder;
    std::filesystem::path savedRoot;
};

TEST_F(AnimatorContentTest, PopupControllerFromContentOpensClosesAndCallsItsEvent) {
    WriteContent("UI/Popup", R"({
      "name": "Popup",
      "parameters": [{"name": "Open", "type": "Trigger"}, {"name": "Close", "type": "Trigger"},
                     {"name": "Speed", "type": "Float", "default": 2}],
      "clips": [
        {"name": "Hidden", "length": 0},
        {"name": "Open", "length": 0.25, "bindings": [{"path": "", "property": "GroupAlpha", "keys": [[0, 0], [0.25, 1]]}]},
        {"name": "Close", "length": 0.5, "bindings": [{"path": "", "property": "GroupAlpha", "keys": [[0, 1], [0.5, 0]]}],
         "events": [{"time": 0.5, "function": "OnClosed", "parameter": "done"}]}],
      "states": [{"name": "Hidden", "clip": "Hidden"}, {"name": "Open", "clip": "Open"}, {"name": "Close", "clip": "Close"}],
      "defaultState": "Hidden",
      "transitions": [{"to": "Open", "conditions": [{"mode": "If", "parameter": "Open"}]},
                      {"from": "Open", "to": "Close", "conditions": [{"mode": "If", "parameter": "Close"}]}]
    })");
    auto controller = AnimatorContentLoader::LoadController("UI/Popup");
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->FindParameter("Speed")->defaultFloat, 2.0f);
    animator->SetController(controller);
    EngineLoop::RunFrame();
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Hidden"));

    animator->SetTrigger("Open");
    // The frames must outlast the 0.25 s clip. No transition leaves Open by itself, so the state
    // stays and the alpha holds its last key.
    EngineLoop::RunFrames(30);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Open"));
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo().length, 0.25f);
    EXPECT_NEAR(group->alpha, 1.0f, 1e-4f);

    // This transition is tied to Open as its source, so the earlier step into Open is needed.
    animator->SetTrigger("Close");
    EngineLoop::RunFrames(60);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Close"));
    EXPECT_NEAR(group->alpha, 0.0f, 1e-4f);
    EXPECT_EQ(sink->calls, (std::vector<std::string>{"OnClosed(done)"}));
}

TEST_F(AnimatorContentTest, UnreadableEntriesAreLeftOutWithALineAndTheRestLoads) {
    WriteContent("UI/Broken", R"({
      "parameters": [{"name": "Close", "type": "Trigger"}, {"name": "Odd", "type": "Colour"}],
      "clips": [{"name": "Close", "length": 0.5,
                 "bindings": [{"property": "Wobble", "keys": [[0, 1]]}, {"property": "ColorA", "keys": [[0, 1], [0.5, 0]]}]},
                {"length": 1}],
      "states": [{"name": "Idle", "clip": "Gone"}, {"name": "Close", "clip": "Close"}],
      "transitions": [{"to": "Nowhere"}, {"to": "Close", "conditions": [{"mode": "Sometimes", "parameter": "Close"}]},
                      {"to": "Close", "conditions": [{"mode": "If", "parameter": "Close"}]}]
    })");
    LogCapture logs;
    auto controller = AnimatorContentLoader::LoadController("UI/Broken");
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->parameters.size(), 1u);
    ASSERT_EQ(controller->states.size(), 2u);
    // A state whose clip is unknown is kept with a null clip rather than dropped, so code that
    // reads states must allow for null.
    EXPECT_EQ(controller->states[0].clip, nullptr);
    ASSERT_NE(controller->states[1].clip, nullptr);
    EXPECT_EQ(controller->states[1].clip->bindings.size(), 1u);
    // The entry with an unreadable condition is dropped whole; kept without the condition, it
    // would lead to Close unconditionally.
    EXPECT_EQ(controller->transitions.size(), 1u);
    // One line for each of the type "Colour", the property "Wobble", the nameless clip, the clip
    // "Gone", the target "Nowhere" and the mode "Sometimes".
    EXPECT_EQ(logs.Count(LogType::Error, "Animator content \"UI/Broken\""), 6);
    EXPECT_EQ(logs.Count(LogType::Error, "Wobble"), 1);

    WriteContent("UI/NotJson", "{ nope");
    EXPECT_EQ(AnimatorContentLoader::LoadController("UI/NotJson"), nullptr);
    EXPECT_EQ(AnimatorContentLoader::LoadController("UI/Missing"), nullptr);
    // One line for the file that does not parse and one for the file that does not exist; the same
    // capture is still counting.
    EXPECT_EQ(logs.Count(LogType::Error, "is missing or broken"), 2);
}
