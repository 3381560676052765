/*
 * Checks how taps, drags and pointer moves reach buttons, toggles, sliders and scroll lists, and
 * which callbacks follow. The tests queue pointer input in canvas coordinates, run frames so that
 * the event system handles it, then compare counters or lists filled by listeners. Positions carry
 * the meaning: a control reacts to a press inside its rectangle, and where rectangles overlap the
 * one created later is expected on top. Listeners capture test locals by reference, so the frames
 * must run while those locals are alive.
 */
#include <gtest/gtest.h>

#include "engine/core/LogCapture.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/IOperationTarget.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "tests/engine/UiFixture.h"

using namespace Engine;

class UiEventsTest : public UiFixture {
protected:
    // Without a parent the button goes on the canvas root. It is 200 by 100, so one centred at
    // (540, 960) covers x 440 to 640 and y 910 to 1010.
    Button* MakeButton(const std::string& name, glm::vec2 center, RectTransform* parent = nullptr) {
        auto* rt = MakeImage(name, {200, 100}, center, parent);
        return rt->gameObject()->AddComponent<Button>();
    }
};

// Answers "Open" from content-bound calls.
class Opener : public Component, public IOperationTarget {
public:
    std::vector<std::string> calls;
    // False reports that the operation is unknown here. A handled one records its argument, so a
    // test can see both that it ran and with what.
    bool InvokeOperation(const std::string& op, const std::string& arg) override {
        if (op != "Open") return false;
        calls.push_back(arg);
        return true;
    }
};

TEST_F(UiEventsTest, TapClicksTheTopmostButtonOnly) {
    int below = 0, above = 0;
    MakeButton("below", {540, 960})->onClick.AddListener([&] { ++below; });
    MakeButton("above", {540, 960})->onClick.AddListener([&] { ++above; });
    Tap({540, 960});
    EXPECT_EQ(above, 1);
    EXPECT_EQ(below, 0);
    Tap({10, 10});  // nothing there
    EXPECT_EQ(above, 1);
}

TEST_F(UiEventsTest, ReleaseAwayFromThePressedButtonDoesNotClick) {
    int clicks = 0;
    MakeButton("b", {540, 960})->onClick.AddListener([&] { ++clicks; });
    Input::QueuePointerDown({540, 960});
    // The release is 610 units below the button's lower edge at y 910, so it does not land on the
    // object that was pressed.
    Input::QueuePointerUp({540, 300});
    EngineLoop::RunFrames(2);
    EXPECT_EQ(clicks, 0);
}

TEST_F(UiEventsTest, DisabledOrLockedButtonsIgnoreTaps) {
    int clicks = 0;
    auto* b = MakeButton("b", {540, 960});
    b->onClick.AddListener([&] { ++clicks; });
    b->SetInteractable(false);
    Tap({540, 960});
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(b->currentSelectionState(), Selectable::SelectionState::Disabled);

    b->SetInteractable(true);
    // The group sits on the canvas root, so the lock reaches the button from an ancestor while the
    // button's own flag is on again. Lifting it must let taps through without touching the button.
    auto* group = root()->gameObject()->AddComponent<CanvasGroup>();
    group->interactable = false;
    Tap({540, 960});
    EXPECT_EQ(clicks, 0);
    group->interactable = true;
    Tap({540, 960});
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiEventsTest, GroupThatBlocksNoRaycastsLetsThePointerThrough) {
    int under = 0, over = 0;
    MakeButton("under", {540, 960})->onClick.AddListener([&] { ++under; });
    auto* overlay = MakeRect("overlay", root(), {1080, 1920}, {540, 960});
    overlay->gameObject()->AddComponent<CanvasGroup>()->blocksRaycasts = false;
    MakeButton("over", {100, 100}, overlay)->onClick.AddListener([&] { ++over; });
    // This image spans the whole screen and comes after the lower button, so it would take the tap
    // if the group's blocksRaycasts did not apply to its children.
    MakeImage("shade", {1080, 1920}, {540, 960}, overlay);
    Tap({540, 960});
    EXPECT_EQ(under, 1);
    EXPECT_EQ(over, 0);
}

TEST_F(UiEventsTest, ContentBoundOperationsRunBeforeCodeListeners) {
    auto* target = GameObject::Create("Popup");
    auto* opener = target->AddComponent<Opener>();
    auto* b = MakeButton("b", {540, 960});
    std::vector<std::string> order;
    b->onClick.persistentCalls.push_back({target, "Open", "shop"});
    // The entry records how many content calls had already run: "code:1" means one came first,
    // while the reverse order would give "code:0".
    b->onClick.AddListener([&] { order.push_back("code:" + std::to_string(opener->calls.size())); });
    Tap({540, 960});
    EXPECT_EQ(opener->calls, std::vector<std::string>{"shop"});
    EXPECT_EQ(order, std::vector<std::string>{"code:1"});
}

TEST_F(UiEventsTest, UnknownOrOrphanedOperationsWarnAndGoOn) {
    LogCapture capture;
    auto* target = GameObject::Create("Popup");
    auto* b = MakeButton("b", {540, 960});
    int clicks = 0;
    b->onClick.persistentCalls.push_back({target, "Missing", ""});
    // Both bad entries stand ahead of the listener, so a click count of 1 shows that a failed call
    // does not stop the rest.
    b->onClick.persistentCalls.push_back({nullptr, "Open", ""});
    b->onClick.AddListener([&] { ++clicks; });
    Tap({540, 960});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(capture.Count(LogType::Warning, "No operation \"Missing\" on \"Popup\""), 1);
    EXPECT_EQ(capture.Count(LogType::Warning, "Operation \"Open\" not run: its target is gone"), 1);
}

TEST_F(UiEventsTest, ToggleFiresOnlyForUserChangesAndRealChanges) {
    auto* t = MakeImage("t", {100, 100}, {540, 960})->gameObject()->AddComponent<Toggle>();
    std::vector<bool> changes;
    t->onValueChanged.AddListener([&](bool v) { changes.push_back(v); });

    // The silent setter turns the toggle on without an event, so the SetIsOn(true) that follows is
    // no change. The tap then turns true into false and leaves one entry in the list.
    t->SetIsOnWithoutNotify(true);
    EXPECT_TRUE(t->isOn());
    EXPECT_TRUE(changes.empty());
    t->SetIsOn(true);  // unchanged
    EXPECT_TRUE(changes.empty());
    Tap({540, 960});
    EXPECT_FALSE(t->isOn());
    EXPECT_EQ(changes, std::vector<bool>{false});
}

TEST_F(UiEventsTest, ToggleGroupKeepsOneOn) {
    auto* groupObject = MakeRect("group", root(), {1080, 200}, {540, 100});
    auto* group = groupObject->gameObject()->AddComponent<ToggleGroup>();
    Toggle* t[3];
    for (int i = 0; i < 3; ++i) {
        // The group object starts at the canvas's bottom-left corner, so local and canvas
        // positions agree. The centres are at x 150, 450 and 750, and a tap at (450, 100) hits
        // t[1].
        t[i] = MakeImage("t" + std::to_string(i), {100, 100}, {150.0f + 300.0f * i, 100}, groupObject)
                   ->gameObject()
                   ->AddComponent<Toggle>();
        t[i]->SetGroup(group);
    }
    t[0]->SetIsOn(true);
    Tap({450, 100});
    EXPECT_FALSE(t[0]->isOn());
    EXPECT_TRUE(t[1]->isOn());
    Tap({450, 100});  // the last one on stays on
    EXPECT_TRUE(t[1]->isOn());
    EXPECT_EQ(group->ActiveToggleCount(), 1);
}

TEST_F(UiEventsTest, SliderFollowsThePointerAndCodeChangesAreSilent) {
    auto* rt = MakeImage("slider", {1000, 40}, {540, 500});
    auto* s = rt->gameObject()->AddComponent<Slider>();
    s->SetMinValue(0.0f);
    s->SetMaxValue(10.0f);
    s->wholeNumbers = true;
    std::vector<float> changes;
    s->onValueChanged.AddListener([&](float v) { changes.push_back(v); });
    s->SetValueWithoutNotify(3.0f);
    s->SetValue(42.0f);  // clamped to the maximum
    EXPECT_EQ(s->value(), 10.0f);
    // The bar spans x 40 to 1040, so x 140 is (140 - 40) / 1000 = 0.1 of it, and 0.1 of the range
    // 0 to 10 is 1.
    Drag({540, 500}, {140, 500});  // to 10% of the bar
    EXPECT_EQ(s->value(), 1.0f);
    ASSERT_FALSE(changes.empty());
    // The first entry is 10 and not 3 because SetValueWithoutNotify reports nothing while SetValue
    // does. The drag may report values in between, so just the two ends of the list are checked.
    EXPECT_EQ(changes.front(), 10.0f);
    EXPECT_EQ(changes.back(), 1.0f);
}

TEST_F(UiEventsTest, DraggingAListDoesNotClickTheButtonUnderTheFinger) {
    auto* view = MakeImage("view", {1080, 800}, {540, 960});
    // In canvas units the view spans y 560 to 1360 and the content y -40 to 1960. That leaves 600
    // units to scroll either way, so a drag of 300 stays within the limits.
    auto* content = MakeRect("content", view, {1080, 2000}, {540, 400});
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    scroll->content = content;
    scroll->horizontal = false;
    int clicks = 0;
    MakeButton("row", {540, 1000}, content)->onClick.AddListener([&] { ++clicks; });
    Drag({540, 900}, {540, 1200});
    EXPECT_EQ(clicks, 0);
    EXPECT_GT(content->anchoredPosition().y, 400.0f);
}

TEST_F(UiEventsTest, PointerOverTheInterfaceFollowsHits) {
    auto* es = EventSystem::current();
    ASSERT_NE(es, nullptr);
    MakeImage("panel", {200, 200}, {540, 960});
    Input::QueuePointerMove({540, 960});
    // The hover state is read after a frame, since a queued move counts once the event system has
    // processed it. The panel covers x 440 to 640 and y 860 to 1060; (5, 5) lies outside it.
    EngineLoop::RunFrame();
    EXPECT_TRUE(es->IsPointerOverGameObject());
    Input::QueuePointerMove({5, 5});
    EngineLoop::RunFrame();
    EXPECT_FALSE(es->IsPointerOverGameObject());
}

namespace {

// An image that counts the ray casts that reach it and the pointer's entries.
class CountingImage : public Image, public IPointerEnterHandler {
public:
    mutable int casts = 0;
    int entries = 0;
    // Counts before asking the base class, so a cast that misses counts too. The counter is
    // mutable because Raycast is const.
    bool Raycast(glm::vec2 p) const override {
        ++casts;
        return Image::Raycast(p);
    }
    void OnPointerEnter(PointerEventData&) override { ++entries; }
};

}  // namespace

// The event system casts the pointer's ray only when it could hit something new: never without
// a pointer, and with a still one only after an object tree changed or a button or wheel is used.
TEST_F(UiEventsTest, ThePointerIsCastOnlyWhenItIsThereAndSomethingChanged) {
    // MakeRect is used in place of MakeImage, which would put a plain Image on the object as well.
    auto* below =
        MakeRect("below", root(), {200, 100}, {540, 960})->gameObject()->AddComponent<CountingImage>();
    EngineLoop::RunFrames(10);
    EXPECT_EQ(below->casts, 0) << "no pointer yet";

    Input::QueuePointerMove({540, 960});
    EngineLoop::RunFrames(10);
    // Ten frames after one move give one cast, so the frames with a still pointer add none.
    EXPECT_EQ(below->casts, 1);
    EXPECT_EQ(below->entries, 1);

    // A new image under the still pointer is found at the next frame.
    auto* above =
        MakeRect("above", root(), {200, 100}, {540, 960})->gameObject()->AddComponent<CountingImage>();
    EngineLoop::RunFrames(10);
    EXPECT_EQ(above->casts, 1);
    EXPECT_EQ(above->entries, 1);

    int clicks = 0;
    above->gameObject()->AddComponent<Button>()->onClick.AddListener([&] { ++clicks; });
    Tap({540, 960});
    EXPECT_EQ(clicks, 1) << "a press and a release on the spot are cast";
    // The number of casts a tap takes is left open, so the total after it is the base for the two
    // checks below.
    const int afterTap = above->casts;
    EngineLoop::RunFrames(10);
    EXPECT_EQ(above->casts, afterTap);
    Input::QueuePointerMove({541, 960});
    EngineLoop::RunFrames(1);
    EXPECT_EQ(above->casts, afterTap + 1);
}
