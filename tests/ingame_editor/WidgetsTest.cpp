/*
 * Exercises the value widgets of the editor rows against a live Tuning component. Input is fed in
 * as typed text, step buttons, slider moves or toggles, and the tests check both the member that
 * was written and what the widget shows. They cover parsing, clamping, wrap-around, overflow and
 * refused input, with the captured logs showing which input was reported. The last test goes the
 * other way, from a changed member to the widget, by running frames.
 */
#include "ingame_editor/BoolSerialization.h"
#include "ingame_editor/ByteSerialization.h"
#include "ingame_editor/DecimalSerialization.h"
#include "ingame_editor/EnumSerialization.h"
#include "ingame_editor/FloatSerialization.h"
#include "ingame_editor/IntSerialization.h"
#include "ingame_editor/NumericsSerializationBridge.h"
#include "ingame_editor/StringSerialization.h"
#include "ingame_editor/UintSerialization.h"
#include "ingame_editor/Vector3Serialization.h"
#include "tests/ingame_editor/EditorFixture.h"

namespace EditorTests {
namespace {

using namespace Zarvex::IngameEditor;

class Widgets : public EditorFixture {
protected:
    void SetUp() override {
        EditorFixture::SetUp();
        Start([this](Engine::Scene&) { tuning = AddTuning("Alpha"); });
        ShowExpanded();
    }
    InGameEditorCell* Member(const std::string& name) { return Row("Tuning", "Alpha", name); }
    // Goes through the shared numeric base, so one helper serves int, uint, byte, float and
    // decimal rows. It gives a usable pointer for members with a numeric widget, and Shown relies
    // on that.
    BaseNumericsSerialization* Numeric(const std::string& name) {
        return Widget<BaseNumericsSerialization>(Member(name));
    }
    std::string Shown(const std::string& name) { return Numeric(name)->vars->inputField->text(); }

    Tuning* tuning = nullptr;
};

TEST_F(Widgets, TypedNumbersAreParsedClampedAndWritten) {
    // One row per input: the member, the text typed, the value expected in the member and the text
    // expected in the field. A null `shown` skips the check of the field.
    struct Case {
        const char* member;
        const char* typed;
        std::int64_t written;
        const char* shown;
    } cases[] = {
        {"lives", "12", 10, "10"},  // Max 10
        {"lives", "-4", 0, "0"},    // Min 0
        {"lives", "7", 7, "7"},
        {"lives", "99999999999", 10, "10"},  // saturates, then the limit
        {"lives", "", 0, "0"},               // emptied: 0
        {"volume", "300", 255, "255"},       // slider 0..255: saturates
        {"volume", "-5", 0, "0"},
        {"counter", "1e3", 0, nullptr},  // no number of the type: unchanged, error logged
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.member) + " <- \"" + c.typed + "\"");
        // Each case starts from the same values, so an earlier result cannot pass for a later one.
        // 5 and 10 also differ from most expected results, which makes an ignored edit visible.
        tuning->lives = 5;
        tuning->volume = 10;
        tuning->counter = 0;
        Numeric(c.member)->OnInputChanged(c.typed);
        std::int64_t value = std::string(c.member) == "lives"    ? tuning->lives
                             : std::string(c.member) == "volume" ? tuning->volume
                                                                 : tuning->counter;
        EXPECT_EQ(value, c.written);
        if (c.shown) {
            EXPECT_EQ(Shown(c.member), c.shown);
        }
    }
    EXPECT_EQ(logs.Count(Engine::LogType::Error, "Couldn't parse '1e3' to uint"), 1);
}

TEST_F(Widgets, UnfinishedTextChangesNothing) {
    tuning->lives = 5;
    // Both could be the start of a longer number, such as "-4" or "3.5". They are left alone until
    // they can be read, so "3." does not count as 3.
    for (const char* typed : {"-", "3."}) {
        Numeric("lives")->OnInputChanged(typed);
        EXPECT_EQ(tuning->lives, 5) << typed;
    }
}

TEST_F(Widgets, StepButtonsWrapAtTheTypesWidthBeforeTheLimits) {
    auto* level = Numeric("level");  // ubyte, step 10
    level->IncreaseShifter();
    // 250 + 10 = 260, which a byte holds as 260 - 256 = 4.
    EXPECT_EQ(tuning->level, 4);
    EXPECT_EQ(Shown("level"), "4");

    auto* counter = Numeric("counter");  // uint at 0, Min 0
    counter->DecreaseShifter();
    // 0 - 1 wraps to the largest uint. The wrap comes before the limit check, and the result is
    // above Min 0, so the minimum does not stop it.
    EXPECT_EQ(tuning->counter, 4294967295u);

    auto* capped = Numeric("capped");  // uint at 0, Max 100
    capped->DecreaseShifter();
    // The same wrap gives a value far above 100, and this time the maximum brings it down.
    EXPECT_EQ(tuning->capped, 100u);

    tuning->step = 1.0f;  // float, step 0.5, no limits
    // The member was set directly, so the widget is told the same value before the buttons are
    // used: 1.0 goes up to 1.5, then down twice to 0.5.
    Numeric("step")->DisplayValue(1.0f);
    Numeric("step")->IncreaseShifter();
    EXPECT_FLOAT_EQ(tuning->step, 1.5f);
    Numeric("step")->DecreaseShifter();
    Numeric("step")->DecreaseShifter();
    EXPECT_FLOAT_EQ(tuning->step, 0.5f);
}

TEST_F(Widgets, SliderResultsAreClampedAndAFractionalIntegerStepIsRefused) {
    auto* speed = Numeric("speed");  // float slider 0..1, step 0.5, at 0.2
    ASSERT_TRUE(speed->vars->useSlider);
    EXPECT_FLOAT_EQ(speed->vars->slider->minValue(), 0.0f);
    EXPECT_FLOAT_EQ(speed->vars->slider->maxValue(), 1.0f);
    // 0.2 - 0.5 = -0.3, which is clamped to the slider's lower end.
    speed->DecreaseShifter();
    EXPECT_FLOAT_EQ(tuning->speed, 0.0f);
    speed->OnSliderInputChanged(1.7f);
    EXPECT_FLOAT_EQ(tuning->speed, 1.0f);
    // Typed values are not snapped to the 0.5 step, and the slider follows them.
    speed->OnInputChanged("0.25");
    EXPECT_FLOAT_EQ(tuning->speed, 0.25f);
    EXPECT_FLOAT_EQ(speed->vars->slider->value(), 0.25f);

    // An 8-bit slider moves in whole steps over the type's range.
    EXPECT_TRUE(Numeric("volume")->vars->slider->wholeNumbers);
    EXPECT_FLOAT_EQ(Numeric("volume")->vars->slider->maxValue(), 255.0f);

    // "0.5" is no int: the set-up logged it and both buttons add 0.
    EXPECT_GE(logs.Count(Engine::LogType::Error, "Couldn't parse '0.5' to int"), 1);
    Numeric("halfStep")->IncreaseShifter();
    Numeric("halfStep")->DecreaseShifter();
    EXPECT_EQ(tuning->halfStep, 4);
}

TEST_F(Widgets, ADecimalStepThatOverflowsIsReportedAndTheValueStays) {
    auto* money = Numeric("money");
    // The member starts at the largest decimal, so one step up cannot be represented. The step
    // down then gives exactly one less, which shows that the failed step left the widget usable.
    money->IncreaseShifter();
    EXPECT_TRUE(tuning->money == Engine::Decimal::MaxValue());
    EXPECT_EQ(logs.Count(Engine::LogType::Error, "overflows the decimal range"), 1);
    money->DecreaseShifter();
    EXPECT_EQ(tuning->money.ToString(), "79228162514264337593543950334");
}

TEST_F(Widgets, VectorTextThatIsNoNumberIsIgnored) {
    auto* vector = Widget<Vector3Serialization>(Member("offset"));
    ASSERT_NE(vector, nullptr);
    vector->OnInputXChanged("abc");
    EXPECT_EQ(tuning->offset, glm::vec3(1.0f, 2.0f, 3.0f));
    vector->OnInputXChanged("2.5");
    EXPECT_EQ(tuning->offset, glm::vec3(2.5f, 2.0f, 3.0f));
    // DisplayValue accepts a value of any type; one that is no vector is logged as a warning and
    // not thrown.
    vector->DisplayValue(std::string("not a vector"));
    EXPECT_EQ(logs.Count(Engine::LogType::Warning, "Unable to cast `not a vector` to Vector3"), 1);
}

TEST_F(Widgets, BoolEnumAndReadOnlyTextRows) {
    auto* flag = Widget<BoolSerialization>(Member("flag"));
    flag->toggle->SetIsOn(true);
    EXPECT_TRUE(tuning->flag);

    auto* mode = Widget<EnumSerialization>(Member("mode"));
    ASSERT_NE(mode, nullptr);
    EXPECT_EQ(mode->names, (std::vector<std::string>{"Off", "Slow", "Fast"}));
    // The dropdown value is an index into `names`, so 1 is "Slow" and the 2 sent below is "Fast".
    EXPECT_EQ(mode->dropdown->value(), 1);
    mode->OnInputChanged(2);
    EXPECT_EQ(tuning->mode, Mode::Fast);
    mode->DisplayValue(EnumValueBox{Engine::TypeOf<Mode>(), 3});  // no single name
    // -1 means no entry is selected, so the dropdown does not show a wrong name.
    EXPECT_EQ(mode->dropdown->value(), -1);

    auto* title = Widget<StringSerialization>(Member("title"));
    EXPECT_EQ(title->inputField->text(), "Tuned");
    EXPECT_FALSE(title->inputField->interactable());
    EXPECT_EQ(title->inputField->textComponent->color, title->readOnlyTextcolor);
    EXPECT_EQ(title->inputField->targetGraphic->color, title->readOnlyBgColor);
}

TEST_F(Widgets, FrameRefreshRunsOnlyWhileTheRowIsVisible) {
    auto* flag = Widget<BoolSerialization>(Member("flag"));
    tuning->flag = true;
    // 12 frames are enough for one refresh, while the 5 frames used further down are not.
    Engine::EngineLoop::RunFrames(12);
    EXPECT_TRUE(flag->toggle->isOn());

    Canvas().SetGroupVisibility("Tuning", false, false);
    tuning->flag = false;
    // Well over the 12 frames that sufficed above, so a refresh that was still running would have
    // shown up.
    Engine::EngineLoop::RunFrames(30);
    EXPECT_TRUE(flag->toggle->isOn());  // hidden: not refreshed

    Canvas().SetGroupVisibility("Tuning", true, false);
    // This refresh picks up the false set while hidden. The toggle must be off before the flag is
    // set again, or the check after 5 frames could not tell a waiting refresh from a finished one.
    Engine::EngineLoop::RunFrames(1);  // showing it refreshes once
    tuning->flag = true;
    Engine::EngineLoop::RunFrames(5);
    EXPECT_FALSE(flag->toggle->isOn());
    Engine::EngineLoop::RunFrames(7);
    EXPECT_TRUE(flag->toggle->isOn());
}

}  // namespace
}  // namespace EditorTests
