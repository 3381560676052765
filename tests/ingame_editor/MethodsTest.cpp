/*
 * Exercises the editor's method rows from the cell inward. A scene with one Tuning component is
 * started and the editor is opened expanded, so that the rows exist before a test looks them up by
 * method name. Tests then edit argument widgets or call InvokeMethod on a row, and judge the
 * outcome by the calls the component recorded, the captured logs and the state of the popup and
 * main view.
 */
#include "ingame_editor/FloatSerialization.h"
#include "ingame_editor/IntSerialization.h"
#include "ingame_editor/Vector2Serialization.h"
#include "tests/ingame_editor/EditorFixture.h"

namespace EditorTests {
namespace {

using namespace Zarvex::IngameEditor;

class Methods : public EditorFixture {
protected:
    void SetUp() override {
        EditorFixture::SetUp();
        Start([this](Engine::Scene&) { tuning = AddTuning("Alpha"); });
        ShowExpanded();
    }
    InGameEditorCell* Method(const std::string& name) { return Row("Actions", "Alpha", name); }
    // Gives null for an unknown method, a row without a child list or an index past its end.
    // Children follow the argument order, so index 0 of "Add" is `a`.
    InGameEditorCell* Parameter(const std::string& method, std::size_t index) {
        InGameEditorCell* row = Method(method);
        return row && row->childrenCells && index < row->childrenCells->size()
                   ? (*row->childrenCells)[index].Get()
                   : nullptr;
    }
    bool PopupShown() { return Canvas().invokeMethodPopup->activeSelf(); }

    // Filled in by the Start callback and not owned by the fixture.
    Tuning* tuning = nullptr;
};

TEST_F(Methods, ATwoParameterMethodRunsWithItsArgs) {
    InGameEditorCell* add = Method("Add");
    ASSERT_NE(add, nullptr);
    EXPECT_EQ(add->refs.text->text(), "Add()");
    ASSERT_EQ(add->childrenCells->size(), 2u);
    // any_cast throws when the held type is not exactly int, so this checks the type as well as
    // the value.
    EXPECT_EQ(std::any_cast<int>(Parameter("Add", 0)->parameterValue), 2);
    EXPECT_FLOAT_EQ(std::any_cast<float>(Parameter("Add", 1)->parameterValue), 1.5f);
    EXPECT_EQ(Parameter("Add", 0)->gameObject()->name(), "a");
    add->InvokeMethod();
    // Comparing the whole list also proves that the method ran once.
    EXPECT_EQ(tuning->calls, std::vector<std::string>{"Add(2,1.500000)"});
}

TEST_F(Methods, AnEditedArgumentIsRememberedAcrossHideAndShow) {
    auto* first = Widget<IntSerialization>(Parameter("Add", 0));
    ASSERT_NE(first, nullptr);
    first->OnInputChanged("abc");  // no int: logged, the argument stays
    EXPECT_EQ(std::any_cast<int>(Parameter("Add", 0)->parameterValue), 2);
    EXPECT_GE(logs.Count(Engine::LogType::Error, "Cannot convert 'abc'"), 1);
    first->OnInputChanged("40");
    Widget<FloatSerialization>(Parameter("Add", 1))->OnInputChanged("0.25");

    // The rows are looked up again after reopening instead of reusing `first`, which belongs to
    // the earlier showing.
    Editor().Hide();
    ShowExpanded();
    EXPECT_EQ(std::any_cast<int>(Parameter("Add", 0)->parameterValue), 40);
    EXPECT_FLOAT_EQ(std::any_cast<float>(Parameter("Add", 1)->parameterValue), 0.25f);
    EXPECT_EQ(InGameEditorUI::exposedParameterRepresentations.size(), 2u);
    // The remembered value is keyed by the full signature, parameter types included.
    EXPECT_EQ(InGameEditorUI::exposedParameterRepresentations[0].methodName,
              "EditorTests.Tuning.Add(int, float)");
    Method("Add")->InvokeMethod();
    EXPECT_EQ(tuning->calls, std::vector<std::string>{"Add(40,0.250000)"});
}

TEST_F(Methods, ParametersWithoutArgsStartAtTheirTypesDefault) {
    EXPECT_EQ(std::any_cast<glm::vec2>(Parameter("Move", 0)->parameterValue), glm::vec2(0.0f));
    EXPECT_NE(Widget<Vector2Serialization>(Parameter("Move", 0)), nullptr);
    // An argument that does not convert gives the default; an enumeration has none, and the row
    // still builds.
    InGameEditorCell* pick = Parameter("Pick", 0);
    ASSERT_NE(pick, nullptr);
    EXPECT_FALSE(pick->parameterValue.has_value());
    EXPECT_GE(logs.Count(Engine::LogType::Warning, "The argument `nonsense` of 'Pick' does not convert"), 1);
    Method("Pick")->InvokeMethod();  // refused by the registry: logged, not thrown
    EXPECT_TRUE(tuning->calls.empty());
    EXPECT_GE(logs.Count(Engine::LogType::Exception, "Pick failed"), 1);
}

TEST_F(Methods, AnInvokedMethodShowsThePopupForTwoSecondsOfGameTime) {
    Method("Reset")->InvokeMethod();
    EXPECT_TRUE(PopupShown());
    Engine::EngineLoop::RunFrames(60);  // 1 s
    EXPECT_TRUE(PopupShown());
    // 130 frames in all, about 2.17 s, which is just past the two seconds.
    Engine::EngineLoop::RunFrames(70);
    EXPECT_FALSE(PopupShown());
    EXPECT_TRUE(Canvas().mainView->activeSelf());
}

TEST_F(Methods, AFailingMethodIsLoggedAndNeitherClosesNorShowsThePopup) {
    Method("Fail")->InvokeMethod();
    EXPECT_EQ(logs.Count(Engine::LogType::Exception, "Fail failed: boom"), 1);
    EXPECT_FALSE(PopupShown());
    EXPECT_TRUE(Canvas().mainView->activeSelf());
    Engine::EngineLoop::RunFrames(3);  // nothing reaches the frame loop
}

TEST_F(Methods, ClosingAfterInvokingHidesTheEditor) {
    Method("Close")->InvokeMethod();  // AutoCloseEditor
    EXPECT_FALSE(Canvas().mainView->activeSelf());
    // Close has hidden the editor, so it is opened again before the second way of closing, the
    // static flag, is tried with a method that otherwise leaves it open.
    ShowExpanded();
    UtilityFunctions::closeAfterInvokingMethod = true;
    Method("Reset")->InvokeMethod();
    EXPECT_FALSE(Canvas().mainView->activeSelf());
    EXPECT_FALSE(PopupShown());
    EXPECT_EQ(tuning->calls, (std::vector<std::string>{"Close", "Reset"}));
}

}  // namespace
}  // namespace EditorTests
