/*
 * Checks how the editor comes up and what its outer parts do: whether a canvas is built, which
 * view opens, and how the open button, frame counter and safe area behave. Tests on EditorStart
 * run the engine in this process through the fixture and read the state of the canvas directly.
 * Anything that start-up reads, such as the staff switch, the safe area or an overlay file, is set
 * before Start. The last test uses no fixture: it runs the built program as a separate process and
 * examines its output and its bytes.
 */
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "ingame_editor/FPSCounter.h"
#include "tests/ingame_editor/EditorFixture.h"

namespace EditorTests {
namespace {

using namespace Zarvex::IngameEditor;

class EditorStart : public EditorFixture {
protected:
    // Reads the store itself and not the editor's copy. Passing -1 as fallback tells a key that
    // was never written from a stored 0 or 1.
    int Prefs(const char* key, int fallback) {
        return Engine::PreferenceStore::Instance()->GetInt(key, fallback);
    }
};

TEST_F(EditorStart, WithoutStaffNothingIsBuiltAndEditorObjectsRemoveThemselves) {
    // Has to come before Start, because SetUp has turned the switch on and the start-up hook acts
    // on it.
    Tests::StaffSwitch::Set(false);
    Start([](Engine::Scene&) { AddTuning("Alpha"); });
    EXPECT_TRUE(Engine::FindObjectsOfType<InGameEditorUI>(true).empty());
    EXPECT_EQ(Editor().EditorCanvas(), nullptr);
    // A canvas put in the scene anyway goes at the end of the frame.
    Engine::GameObject* copy = Editor().templateRefs.editorUITemplate.Instantiate(nullptr);
    ASSERT_NE(copy, nullptr);
    // One frame is enough: removal happens at the end of the frame in which the canvas first runs.
    Engine::EngineLoop::RunFrames(1);
    EXPECT_TRUE(Engine::FindObjectsOfType<InGameEditorUI>(true).empty());
    EXPECT_TRUE(Engine::FindObjectsOfType<UtilityFunctions>(true).empty());
}

TEST_F(EditorStart, StartUpBuildsOneClosedCanvasWithAnEventSystem) {
    Start([](Engine::Scene&) { AddTuning("Alpha"); });
    auto canvases = Engine::FindObjectsOfType<InGameEditorUI>(true);
    ASSERT_EQ(canvases.size(), 1u);
    EXPECT_EQ(canvases[0]->gameObject()->name(), "InGameEditor");
    EXPECT_EQ(canvases[0]->gameObject()->scene()->name(), "DontDestroyOnLoad");
    EXPECT_FALSE(canvases[0]->mainView->activeSelf());
    EXPECT_TRUE(canvases[0]->openButtonRefs.openButtonRectTransform->gameObject()->activeSelf());
    EXPECT_NE(Engine::FindObjectOfType<Engine::EventSystem>(true), nullptr);
    EXPECT_NE(canvases[0]->tree->GetGroup("Tuning"), nullptr);  // built once at start-up
}

TEST_F(EditorStart, AnInactiveCanvasInTheSceneIsUsedInsteadOfACopy) {
    // The scene is built before the start-up hook runs, so the hook finds this canvas already
    // there. The name shows which one was used, since a canvas the editor makes itself is called
    // "InGameEditor"; the hook also has to switch the placed one on.
    Start([](Engine::Scene&) {
        Engine::GameObject* placed =
            InGameEditor::Instance()->templateRefs.editorUITemplate.Instantiate(nullptr);
        placed->SetName("Placed");
        placed->SetActive(false);
    });
    auto canvases = Engine::FindObjectsOfType<InGameEditorUI>(true);
    ASSERT_EQ(canvases.size(), 1u);
    EXPECT_EQ(canvases[0]->gameObject()->name(), "Placed");
    EXPECT_TRUE(canvases[0]->gameObject()->activeSelf());
}

TEST_F(EditorStart, AFreshInstallOpensOnTheConsoleAndTheChosenViewSurvivesARestart) {
    Start();
    Editor().Show();
    // Nothing is stored in the new data folder, so this is the default. The button of the view on
    // display can't be pressed, and the other one can.
    EXPECT_TRUE(Editor().displayConsoleByDefault);
    EXPECT_TRUE(Canvas().logContainer->activeSelf());
    EXPECT_FALSE(Canvas().editor->activeSelf());
    EXPECT_TRUE(Canvas().parametersButton->interactable());
    EXPECT_FALSE(Canvas().logsButton->interactable());

    Editor().Switch();
    EXPECT_EQ(Prefs("displayConsoleByDefault", -1), 0);
    EXPECT_TRUE(Canvas().editor->activeSelf());
    // Closing and opening the panel within a run keeps the chosen view.
    Editor().Hide();
    EXPECT_FALSE(Canvas().mainView->activeSelf());
    Editor().Show();
    EXPECT_FALSE(Editor().displayConsoleByDefault);
    EXPECT_TRUE(Canvas().editor->activeSelf());
    EXPECT_TRUE(Canvas().parametersImage->activeSelf());

    // The new run knows the choice only through the stored 0; switching once more goes back to the
    // console and stores 1.
    Restart();
    Editor().Show();
    EXPECT_TRUE(Canvas().editor->activeSelf());
    EXPECT_FALSE(Canvas().consoleElements->activeSelf());
    Editor().Switch();
    EXPECT_EQ(Prefs("displayConsoleByDefault", -1), 1);
}

TEST_F(EditorStart, TheOpenButtonFollowsItsOptions) {
    Start();
    // One row for each position: `corner` is expected as pivot and as both anchors, which pins the
    // button to that point of the screen, and `square` says which of the two sprites is on.
    struct Case {
        EditorButtonPosition position;
        glm::vec2 corner;
        glm::vec2 size;
        bool square;
    } cases[] = {
        {EditorButtonPosition::BottomCenter, {0.5f, 0.0f}, {600.0f, 162.0f}, false},
        {EditorButtonPosition::TopRight, {1.0f, 1.0f}, {200.0f, 200.0f}, true},
        {EditorButtonPosition::TopLeft, {0.0f, 1.0f}, {200.0f, 200.0f}, true},
        {EditorButtonPosition::TopCenter, {0.5f, 1.0f}, {600.0f, 162.0f}, false},
    };
    InGameEditorUI& ui = Canvas();
    for (const Case& c : cases) {
        ui.SetupButton(OpenEditorButtonVariables{true, c.position, false});
        Engine::RectTransform* button = ui.openButtonRefs.openButtonRectTransform.Get();
        EXPECT_EQ(button->pivot(), c.corner);
        EXPECT_EQ(button->anchorMin(), c.corner);
        EXPECT_EQ(button->anchorMax(), c.corner);
        EXPECT_EQ(button->sizeDelta(), c.size);
        EXPECT_EQ(ui.openButtonRefs.squareSprite->activeSelf(), c.square);
        EXPECT_EQ(ui.openButtonRefs.rectSprite->activeSelf(), !c.square);
        EXPECT_FLOAT_EQ(ui.openButtonRefs.openButtonCanvasGroup->alpha, 1.0f);
    }
    // Invisible and disabled are different things: an invisible button has alpha 0 but its object
    // stays active, while a disabled one has its object switched off.
    ui.SetupButton(OpenEditorButtonVariables{true, EditorButtonPosition::TopLeft, true});
    EXPECT_FLOAT_EQ(ui.openButtonRefs.openButtonCanvasGroup->alpha, 0.0f);
    EXPECT_TRUE(ui.openButtonRefs.openButtonRectTransform->gameObject()->activeSelf());
    ui.SetupButton(OpenEditorButtonVariables{false, EditorButtonPosition::TopLeft, true});
    EXPECT_FALSE(ui.openButtonRefs.openButtonRectTransform->gameObject()->activeSelf());
}

TEST_F(EditorStart, UtilityApplyMakesTheButtonTransparentForTheRun) {
    Start();
    auto* utility = Engine::FindObjectOfType<UtilityFunctions>(true);
    ASSERT_NE(utility, nullptr);
    EXPECT_FALSE(utility->showConsole);  // the button starts invisible
    EXPECT_TRUE(utility->showFPS);
    // Setting the field does nothing until Apply carries it over, inverted, to `isInvisible` and
    // on to the button's alpha.
    utility->showConsole = true;
    utility->Apply();
    EXPECT_FALSE(Editor().openEditorButtonVariables.isInvisible);
    EXPECT_FLOAT_EQ(Canvas().openButtonRefs.openButtonCanvasGroup->alpha, 1.0f);
    utility->showConsole = false;
    utility->Apply();
    EXPECT_TRUE(Editor().openEditorButtonVariables.isInvisible);
    EXPECT_FLOAT_EQ(Canvas().openButtonRefs.openButtonCanvasGroup->alpha, 0.0f);
    EXPECT_FALSE(utility->console->activeSelf());
}

TEST_F(EditorStart, TheFrameCounterShowsFramesPerRealSecondInItsColour) {
    EXPECT_EQ(FPSCounter::FramesPerSecond(60, 0.5), 120);
    EXPECT_EQ(FPSCounter::FramesPerSecond(29, 1.0), 29);
    EXPECT_EQ(FPSCounter::FramesPerSecond(61, 2.0), 30);  // 30.5: a half to the even one
    // The samples fix the lower edge of yellow: 30 is still yellow and 29 is red. Green is checked
    // at 120 here and at 60 further down.
    EXPECT_EQ(FPSCounter::ColorFor(120), Engine::Color(0.0f, 1.0f, 0.0f, 1.0f));
    EXPECT_EQ(FPSCounter::ColorFor(30), Engine::Color(1.0f, 0.92156863f, 0.015686275f, 1.0f));
    EXPECT_EQ(FPSCounter::ColorFor(29), Engine::Color(1.0f, 0.0f, 0.0f, 1.0f));

    Start();
    auto* counter = Engine::FindObjectOfType<FPSCounter>(true);
    ASSERT_NE(counter, nullptr);
    // 70 frames are a little more than one simulated second, so a full second has been counted by
    // the time the text is read.
    Engine::EngineLoop::RunFrames(70);  // the simulated clock runs 60 frames a second
    EXPECT_EQ(counter->_text->text(), "60");
    EXPECT_EQ(counter->_text->color, Engine::Color(0.0f, 1.0f, 0.0f, 1.0f));

    counter->_frequency = 0.0f;  // readings in one instant show nothing and divide by nothing
    counter->gameObject()->SetActive(false);
    counter->gameObject()->SetActive(true);
    // No expectation follows; the test passes if these frames run through.
    Engine::EngineLoop::RunFrames(5);
}

TEST_F(EditorStart, TheSafeAreaFitsTheCanvasAndAZeroSizedCanvasIsLeftAlone) {
    // Set before Start so that the first layout already uses it. The area begins at 108 and is
    // 1704 high, so it ends at 1812 and leaves 108 free at both ends of the 1920. As anchors that
    // is 0.05625 and 0.94375.
    Engine::Screen::SetSafeArea(Engine::Rect(0.0f, 108.0f, 1080.0f, 1704.0f));
    Start();
    Engine::EngineLoop::RunFrames(2);
    auto* helper = Engine::FindObjectOfType<CanvasHelper>(true);
    ASSERT_NE(helper, nullptr);
    ASSERT_NE(helper->safeAreaTransform, nullptr);
    EXPECT_NEAR(helper->safeAreaTransform->anchorMin().y, 108.0f / 1920.0f, 1e-5);
    EXPECT_NEAR(helper->safeAreaTransform->anchorMax().y, 1812.0f / 1920.0f, 1e-5);

    // Both calls are needed for a size of zero: with the anchors apart, a size delta of 0 would
    // still leave the rectangle as large as the space between them.
    helper->rectTransform->SetSizeDelta({0.0f, 0.0f});
    helper->rectTransform->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    glm::vec2 before = helper->safeAreaTransform->anchorMin();
    helper->ApplySafeArea();
    EXPECT_EQ(helper->safeAreaTransform->anchorMin(), before);
    // The fixture doesn't reset the safe area, so it is cleared here before the next test.
    Engine::Screen::ClearSafeArea();
}

// The shipped program: no staff, so a headless run builds no editor, and no test switch is in it.
TEST_F(EditorStart, SettingsNamingAMissingTemplateSayItAndBuildTheRestOfThePanel) {
    // Written before Start, under the path the settings are loaded from. The file names the
    // working templates again, so the member row is the only one that can't be found.
    std::filesystem::create_directories(overlay.Path() / "InGameEditor");
    std::ofstream(overlay.Path() / "InGameEditor" / "InGameEditor.json") << R"({"templateRefs": {
        "genericCellTemplate": {"template": "InGameEditor/NoSuchRow"},
        "groupCellTemplate": {"template": "InGameEditor/GroupCell"},
        "instanceCellTemplate": {"template": "InGameEditor/InstanceCell"},
        "methodCellTemplate": {"template": "InGameEditor/MethodCell"},
        "editorUITemplate": {"template": "InGameEditor/InGameEditorUI"}}})";
    Start([](Engine::Scene&) { AddTuning("Alpha"); });
    // Counted as at least one, since the number of times the message is repeated doesn't matter
    // here.
    EXPECT_GE(logs.Count(Engine::LogType::Warning, "template 'InGameEditor/NoSuchRow' could not be loaded"),
              1);
    ShowExpanded();
    EXPECT_NE(Group("Tuning"), nullptr);
    // The group is still built, but a field has no row without the template.
    EXPECT_EQ(Row("Tuning", "Alpha", "lives"), nullptr);
    EXPECT_NE(Row("Actions", "Alpha", "Reset"), nullptr);  // a method row has its own template
    EXPECT_GE(logs.Count(Engine::LogType::Error, "The settings have no member row template"), 1);
}

TEST(ShippedProgram, RunsWithoutTheEditorAndCarriesNoTestSwitch) {
    TempFolder dataDir;
    // The variable in front of the program is shell syntax, which works because std::system hands
    // the line to a shell. Standard output is sent to the file first and standard error joined to
    // it after, so both end up in out.txt.
    std::string command = "TRAVOR_CONTENT_DIR=" + std::string(TRAVOR_CONTENT_DIR) + " " + TRAVOR_APP_BINARY +
                          " --headless --sim-clock --frames 300 --log-level info --data-dir " +
                          dataDir.Path().string() + " >" + (dataDir.Path() / "out.txt").string() + " 2>&1";
    // A crash or an error code from the program ends the test here, before its output is read.
    ASSERT_EQ(std::system(command.c_str()), 0);
    std::ifstream out(dataDir.Path() / "out.txt");
    std::string text((std::istreambuf_iterator<char>(out)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text.find("InGame Editor"), std::string::npos) << text;
    EXPECT_EQ(text.find("Could not find instances of"), std::string::npos);

    std::ifstream binary(TRAVOR_APP_BINARY, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(binary)), std::istreambuf_iterator<char>());
    // An unreadable file would give an empty string, and the search for "StaffSwitch" would then
    // succeed without having looked at anything.
    ASSERT_GT(bytes.size(), 0u);
    EXPECT_EQ(bytes.find("StaffSwitch"), std::string::npos);
    EXPECT_NE(bytes.find("InGameEditorUI"), std::string::npos);  // the editor itself is linked in
}

}  // namespace
}  // namespace EditorTests
